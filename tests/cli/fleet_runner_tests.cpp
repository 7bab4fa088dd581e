// The fleet runner with a scripted worker pool: how many run at once, devices
// sharing a serial port, workers that hang or cannot start, jobs made only as
// workers are free for them, and the progress counts and estimate.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cli/fleet.h"
#include "cli/worker_format.h"

namespace {

using namespace cli;
using namespace std::chrono_literals;

// A job's behaviour in the pool is its argv[0]: "hang" ends only when
// killed, "nostart" cannot start; any other ends kJobTime after its start
// with a verified one-line result. The pool keeps the clock the fleet goes
// by and moves it as a real pool's Wait takes time: to the next end within
// the time-out, or by the whole time-out; a killed worker ends at once. The
// pool knows its workers by number only.
constexpr std::chrono::milliseconds kJobTime = 100ms;

class ScriptedPool : public WorkerPool {
 public:
  std::chrono::steady_clock::time_point now;
  std::vector<std::string> killed;  // argv[0] of each
  std::size_t mostAtOnce = 0;
  std::vector<std::vector<std::string>> overlaps;  // argv[0] of those running at each Wait

  FleetClock Clock() {
    return [this] { return now; };
  }
  bool Start(int number, const std::vector<std::string>& argv, std::string* error) override {
    EXPECT_EQ(running_.count(number), 0u) << "worker number in use";
    if (argv.at(0) == "nostart") {
      *error = "cannot start worker";
      return false;
    }
    running_[number] = {argv.at(0), now + kJobTime};
    mostAtOnce = std::max(mostAtOnce, running_.size());
    return true;
  }
  std::vector<FinishedWorker> Wait(int timeoutMs) override {
    std::vector<std::string> names;
    for (const auto& [number, job] : running_) names.push_back(job.name);
    overlaps.push_back(names);
    if (killedNumbers_.empty()) {
      auto next = now + std::chrono::milliseconds(timeoutMs);
      for (const auto& [number, job] : running_)
        if (job.name != "hang") next = std::min(next, job.end);
      now = next;
    }
    std::vector<FinishedWorker> done;
    for (auto it = running_.begin(); it != running_.end();) {
      const bool wasKilled = killedNumbers_.count(it->first) > 0;
      if (!wasKilled && (it->second.name == "hang" || it->second.end > now)) {
        ++it;
        continue;
      }
      DeviceResult result;
      result.connected = true;
      result.lines = {{"A", "1", true, std::string("1")}};
      done.push_back(
          {it->first, wasKilled ? "" : FormatWorkerResult(result), !wasKilled, wasKilled ? 9 : 0});
      killedNumbers_.erase(it->first);
      it = running_.erase(it);
    }
    return done;
  }
  std::size_t Running() const override { return running_.size(); }
  void Kill(int number) override {
    killedNumbers_.insert(number);
    killed.push_back(running_.at(number).name);
  }
  void Interrupt() override {}

 private:
  struct Job {
    std::string name;
    std::chrono::steady_clock::time_point end;
  };
  std::map<int, Job> running_;
  std::set<int> killedNumbers_;
};

// n jobs named by names (the rest "job"), each set up by adjust.
MadeJobs Jobs(std::size_t n, std::map<std::size_t, std::string> names = {},
              std::function<void(FleetJob&)> adjust = {}) {
  return MadeJobs(n, [names, adjust](std::uint64_t i) {
    FleetJob job;
    job.id = i;
    job.argv = {names.count(i) ? names.at(i) : "job"};
    if (adjust) adjust(job);
    return job;
  });
}

using Outcomes = std::map<std::uint64_t, FleetOutcome>;

std::function<void(const FleetJob&, const FleetOutcome&)> Into(Outcomes& outcomes) {
  return [&outcomes](const FleetJob& job, const FleetOutcome& outcome) {
    EXPECT_EQ(outcomes.count(job.id), 0u) << "job " << job.id << " ended twice";
    outcomes[job.id] = outcome;
  };
}

TEST(Fleet, RunsAtMostNAtOnceAndEveryJobOnce) {
  ScriptedPool pool;
  auto jobs = Jobs(10);
  Outcomes outcomes;
  EXPECT_TRUE(Fleet(pool, 3, pool.Clock()).Run(jobs, Into(outcomes), nullptr));
  EXPECT_EQ(pool.mostAtOnce, 3u);
  EXPECT_EQ(outcomes.size(), 10u);
  for (const auto& [id, o] : outcomes) EXPECT_TRUE(o.finished && o.result.Succeeded()) << id;
}

TEST(Fleet, DevicesOnOneSerialPortNeverRunTogether) {
  ScriptedPool pool;
  auto jobs = Jobs(6, {{0, "usb0"}, {1, "usb0"}, {2, "usb0"}, {3, "usb0"}}, [](FleetJob& job) {
    if (job.argv[0] == "usb0") job.exclusive = "/dev/ttyUSB0";
  });
  Outcomes outcomes;
  EXPECT_TRUE(Fleet(pool, 4, pool.Clock()).Run(jobs, Into(outcomes), nullptr));
  for (const auto& running : pool.overlaps)
    EXPECT_LE(std::count(running.begin(), running.end(), "usb0"), 1);
  EXPECT_EQ(outcomes.size(), 6u);
  for (const auto& [id, o] : outcomes) EXPECT_TRUE(o.finished) << id;
}

TEST(Fleet, HangingWorkerIsEndedAfterItsTimeLimitAndOthersGoOn) {
  ScriptedPool pool;
  auto jobs = Jobs(4, {{1, "hang"}, {2, "nostart"}}, [](FleetJob& job) { job.timeLimit = 50ms; });
  Outcomes outcomes;
  EXPECT_TRUE(Fleet(pool, 2, pool.Clock()).Run(jobs, Into(outcomes), nullptr));
  EXPECT_EQ(pool.killed, std::vector<std::string>{"hang"});
  EXPECT_FALSE(outcomes[1].finished);
  EXPECT_EQ(outcomes[1].failure, "no result within 0 s; worker ended");
  // Limits are looked at as Wait returns: the first time past 50 ms is when
  // job 0 ends.
  EXPECT_DOUBLE_EQ(outcomes[1].seconds, 0.1);
  EXPECT_DOUBLE_EQ(outcomes[0].seconds, 0.1);
  EXPECT_FALSE(outcomes[2].finished);
  EXPECT_EQ(outcomes[2].failure, "cannot start worker");
  EXPECT_TRUE(outcomes[0].finished && outcomes[3].finished);
}

// A scan of a /8 must not make its 16 million jobs up front.
TEST(Fleet, MakesJobsOnlyAsWorkersAreFreeForThem) {
  ScriptedPool pool;
  std::uint64_t made = 0, ended = 0, mostAhead = 0;
  MadeJobs jobs(200, [&](std::uint64_t i) {
    ++made;
    mostAhead = std::max(mostAhead, made - ended);
    return FleetJob{i, {"job"}, {}, {}};
  });
  EXPECT_TRUE(Fleet(pool, 4, pool.Clock())
                  .Run(
                      jobs, [&](const FleetJob&, const FleetOutcome&) { ++ended; }, nullptr));
  EXPECT_EQ(ended, 200u);
  EXPECT_EQ(mostAhead, 4u);  // never more made than workers to run them
  EXPECT_EQ(jobs.Left(), 0u);
}

// Every job is counted once: ok, failed, running or remaining. While no job
// ends, the estimate of the time left does not grow.
TEST(Fleet, ProgressCountsEveryJobOnceAndTheEstimateDoesNotRiseWhileWaiting) {
  ScriptedPool pool;
  auto jobs = Jobs(6, {{1, "hang"}, {3, "nostart"}}, [](FleetJob& job) { job.timeLimit = 900ms; });
  std::uint64_t ended = 0;
  std::vector<std::pair<std::uint64_t, double>> estimates;  // (jobs ended, estimate) per tick
  EXPECT_TRUE(Fleet(pool, 2, pool.Clock())
                  .Run(
                      jobs, [&](const FleetJob&, const FleetOutcome&) { ++ended; },
                      [&](const FleetCounts& counts) {
                        EXPECT_EQ(counts.ok + counts.failed + counts.running + counts.remaining,
                                  6u);
                        EXPECT_EQ(counts.ok + counts.failed, ended);
                        estimates.emplace_back(ended, counts.secondsLeft);
                      }));
  // Ticks at 100 ms (job 0 took 0.1 s: 4 more on 2 workers), at 400 ms and
  // at 800 ms, while the hanging job, past the mean, waits out its 900 ms.
  EXPECT_EQ(estimates, (std::vector<std::pair<std::uint64_t, double>>{{1, 0.2}, {5, -1}, {5, -1}}));
  for (std::size_t i = 1; i < estimates.size(); ++i) {
    if (estimates[i].first != estimates[i - 1].first) continue;
    EXPECT_LE(estimates[i].second, estimates[i - 1].second + 1e-9)
        << "tick " << i << " with " << estimates[i].first << " ended";
  }
}

struct EstimateCase {
  const char* label;
  std::vector<double> runningFor;
  std::uint64_t remaining;
  double mean;
  std::uint64_t finished;
  int parallel;
  double expected;
};

void PrintTo(const EstimateCase& c, std::ostream* os) { *os << c.label; }

class Estimates : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(Estimates, ComeFromTheFinishedJobsAndTheWorkers) {
  const auto& c = GetParam();
  EXPECT_DOUBLE_EQ(SecondsLeft(c.runningFor, c.remaining, c.mean, c.finished, c.parallel),
                   c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Estimates,
    ::testing::Values(
        EstimateCase{"NothingFinishedYet", {1.0}, 10, 0, 0, 4, -1},
        // 8 jobs of 2 s on 4 workers, and the running ones' rest: (16 + 1.5 + 0.5) / 4.
        EstimateCase{"SharedAmongTheWorkers", {0.5, 1.5}, 8, 2, 3, 4, 4.5},
        // A running job past the mean adds nothing, not negative time; the
        // other's second is not shared out, it runs on its own worker...
        EstimateCase{"OverdueJobsAddNothing", {5.0, 1.0}, 0, 2, 1, 4, 1},
        // ...and when only such jobs are left, the time is unknown, not 0.
        EstimateCase{"OnlyOverdueJobsLeft", {5.0}, 0, 2, 1, 4, -1},
        // Fewer jobs than workers: only they run at once.
        EstimateCase{"FewerJobsThanWorkers", {}, 2, 3, 5, 16, 3},
        EstimateCase{"AllDone", {}, 0, 2, 7, 4, 0}),
    [](const auto& info) { return info.param.label; });

}  // namespace
