#pragma once
// Runs one worker process per device, at most N at a time, until every
// device is done or a stop request (Ctrl-C) arrives.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cli/device_session.h"
#include "cli/workers.h"

namespace cli {

struct FleetJob {
  std::vector<std::string> argv;           // the worker's command line
  std::chrono::milliseconds timeLimit{0};  // ended by its id after this long
  // Jobs with the same non-empty key never run at once (devices sharing a
  // serial port, which the library opens exclusively).
  std::string exclusive;
};

struct FleetOutcome {
  bool started = false;
  bool finished = false;  // the worker handed over a complete result
  DeviceResult result;
  std::string failure;  // why there is no result
  double seconds = 0;
};

struct FleetCounts {
  std::size_t done = 0, failed = 0, running = 0, remaining = 0;
  double secondsLeft = -1;  // estimate; negative while unknown
};

class Fleet {
 public:
  Fleet(WorkerPool& pool, int parallel) : pool_(pool), parallel_(parallel) {}

  // Runs the jobs with the given indices into outcomes (indexed as jobs).
  // onDone(index) runs as each ends; onTick(counts) about five times a
  // second. Returns false when a stop request ended the handing out: the
  // running workers were waited for, the rest never started. A second stop
  // request is passed on to the running workers.
  bool Run(const std::vector<FleetJob>& jobs, const std::vector<std::size_t>& which,
           std::vector<FleetOutcome>& outcomes, const std::function<void(std::size_t)>& onDone,
           const std::function<void(const FleetCounts&)>& onTick);

 private:
  WorkerPool& pool_;
  int parallel_;
};

}  // namespace cli
