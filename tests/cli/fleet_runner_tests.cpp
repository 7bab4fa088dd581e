// The fleet runner with a scripted worker pool: how many run at once, devices
// sharing a serial port, workers that hang or cannot start.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "cli/fleet.h"
#include "cli/worker_format.h"

namespace {

using namespace cli;
using namespace std::chrono_literals;

// Every worker ends at the next Wait with a verified one-line result, except
// the hanging ones, which end only when killed.
class ScriptedPool : public WorkerPool {
 public:
  std::set<int> hanging, unstartable;
  std::vector<int> killed;
  std::size_t mostAtOnce = 0;
  std::vector<std::vector<int>> overlaps;  // the jobs running at each Wait

  bool Start(int job, const std::vector<std::string>&, std::string* error) override {
    if (unstartable.count(job)) {
      *error = "cannot start worker";
      return false;
    }
    running_.insert(job);
    mostAtOnce = std::max(mostAtOnce, running_.size());
    return true;
  }
  std::vector<FinishedWorker> Wait(int) override {
    overlaps.emplace_back(running_.begin(), running_.end());
    std::this_thread::sleep_for(5ms);
    std::vector<FinishedWorker> done;
    for (auto it = running_.begin(); it != running_.end();) {
      const bool wasKilled = std::count(killed.begin(), killed.end(), *it) > 0;
      if (hanging.count(*it) && !wasKilled) {
        ++it;
        continue;
      }
      DeviceResult result;
      result.connected = true;
      result.lines = {{"A", "1", true, std::string("1")}};
      done.push_back(
          {*it, wasKilled ? "" : FormatWorkerResult(result), !wasKilled, wasKilled ? 9 : 0});
      it = running_.erase(it);
    }
    return done;
  }
  std::size_t Running() const override { return running_.size(); }
  void Kill(int job) override { killed.push_back(job); }
  void Interrupt() override {}

 private:
  std::set<int> running_;
};

std::vector<std::size_t> All(std::size_t n) {
  std::vector<std::size_t> all(n);
  for (std::size_t i = 0; i < n; ++i) all[i] = i;
  return all;
}

TEST(Fleet, RunsAtMostNAtOnceAndEveryJobOnce) {
  ScriptedPool pool;
  std::vector<FleetJob> jobs(10);
  std::vector<FleetOutcome> outcomes(jobs.size());
  std::vector<std::size_t> order;
  EXPECT_TRUE(Fleet(pool, 3).Run(
      jobs, All(jobs.size()), outcomes, [&](std::size_t i) { order.push_back(i); }, nullptr));
  EXPECT_EQ(pool.mostAtOnce, 3u);
  EXPECT_EQ(order.size(), 10u);
  for (const auto& o : outcomes) EXPECT_TRUE(o.finished && o.result.Succeeded());
}

TEST(Fleet, DevicesOnOneSerialPortNeverRunTogether) {
  ScriptedPool pool;
  std::vector<FleetJob> jobs(6);
  for (std::size_t i = 0; i < 4; ++i) jobs[i].exclusive = "/dev/ttyUSB0";
  std::vector<FleetOutcome> outcomes(jobs.size());
  EXPECT_TRUE(Fleet(pool, 4).Run(jobs, All(jobs.size()), outcomes, nullptr, nullptr));
  for (const auto& running : pool.overlaps)
    EXPECT_LE(std::count_if(running.begin(), running.end(), [](int j) { return j < 4; }), 1);
  for (const auto& o : outcomes) EXPECT_TRUE(o.finished);
}

TEST(Fleet, HangingWorkerIsEndedAfterItsTimeLimitAndOthersGoOn) {
  ScriptedPool pool;
  pool.hanging = {1};
  pool.unstartable = {2};
  std::vector<FleetJob> jobs(4);
  for (auto& job : jobs) job.timeLimit = 50ms;
  std::vector<FleetOutcome> outcomes(jobs.size());
  EXPECT_TRUE(Fleet(pool, 2).Run(jobs, All(jobs.size()), outcomes, nullptr, nullptr));
  EXPECT_EQ(pool.killed, std::vector<int>{1});
  EXPECT_FALSE(outcomes[1].finished);
  EXPECT_EQ(outcomes[1].failure, "no result within 0 s; worker ended");
  EXPECT_GE(outcomes[1].seconds, 0.05);
  EXPECT_FALSE(outcomes[2].finished);
  EXPECT_EQ(outcomes[2].failure, "cannot start worker");
  EXPECT_TRUE(outcomes[0].finished && outcomes[3].finished);
}

}  // namespace
