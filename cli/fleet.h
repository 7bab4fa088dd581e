#pragma once
// Runs one worker process per device, at most N at a time, until every
// device is done or a stop request (Ctrl-C) arrives.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/device_session.h"
#include "cli/workers.h"

namespace cli {

struct FleetJob {
  std::uint64_t id = 0;                    // the caller's, handed back with the outcome
  std::vector<std::string> argv;           // the worker's command line
  std::chrono::milliseconds timeLimit{0};  // ended by its id after this long
  // Jobs with the same non-empty key never run at once (devices sharing a
  // serial port, which the library opens exclusively).
  std::string exclusive;
};

// Where a run takes its jobs from: each is made when a worker is free for
// it, so a run holds only the jobs in flight, whatever their number.
class FleetJobs {
 public:
  virtual ~FleetJobs() = default;
  // The next job; false when none is left.
  virtual bool Next(FleetJob* job) = 0;
  // Jobs not handed out yet.
  virtual std::uint64_t Left() const = 0;
};

// count jobs, the i-th (from 0) made by make(i) when it is asked for.
class MadeJobs : public FleetJobs {
 public:
  MadeJobs(std::uint64_t count, std::function<FleetJob(std::uint64_t)> make)
      : count_(count), make_(std::move(make)) {}
  bool Next(FleetJob* job) override {
    if (next_ == count_) return false;
    *job = make_(next_++);
    return true;
  }
  std::uint64_t Left() const override { return count_ - next_; }

 private:
  std::uint64_t count_;
  std::uint64_t next_ = 0;
  std::function<FleetJob(std::uint64_t)> make_;
};

struct FleetOutcome {
  bool finished = false;  // the worker handed over a complete result
  DeviceResult result;
  std::string failure;  // why there is no result
  double seconds = 0;

  bool Succeeded() const { return finished && result.Succeeded(); }
};

// Every job of a run is in exactly one of these.
struct FleetCounts {
  std::uint64_t ok = 0, failed = 0, running = 0, remaining = 0;
  double secondsLeft = -1;  // estimate; negative while unknown
};

// The time the runner goes by: the steady clock, or a test's own that its
// scripted pool moves.
using FleetClock = std::function<std::chrono::steady_clock::time_point()>;

class Fleet {
 public:
  Fleet(WorkerPool& pool, int parallel, FleetClock now = std::chrono::steady_clock::now)
      : pool_(pool), parallel_(parallel), now_(std::move(now)) {}

  // Runs the jobs. onDone(job, outcome) runs as each ends (the run keeps
  // neither); onTick(counts) about five times a second. Returns false when
  // a stop request ended the handing out: the running workers were waited
  // for, the rest never started. A second stop request is passed on to the
  // running workers.
  bool Run(FleetJobs& jobs, const std::function<void(const FleetJob&, const FleetOutcome&)>& onDone,
           const std::function<void(const FleetCounts&)>& onTick);

 private:
  WorkerPool& pool_;
  int parallel_;
  FleetClock now_;
};

// Seconds left, from the mean time of the finished jobs: the jobs not
// started take that long each, the running ones what is left of it, shared
// among the workers that will run at once (but no less than the longest
// rest of a running one). Negative (unknown) while none finished, or when
// only jobs already past the mean are left.
double SecondsLeft(const std::vector<double>& runningFor, std::uint64_t remaining,
                   double meanSeconds, std::uint64_t finished, int parallel);

}  // namespace cli
