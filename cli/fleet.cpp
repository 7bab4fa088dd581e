#include "cli/fleet.h"

#include <list>
#include <map>
#include <set>

#include "cli/worker_format.h"

namespace cli {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string FirstLine(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  return line.size() > 200 ? line.substr(0, 200) : line;
}

}  // namespace

bool Fleet::Run(const std::vector<FleetJob>& jobs, const std::vector<std::size_t>& which,
                std::vector<FleetOutcome>& outcomes, const std::function<void(std::size_t)>& onDone,
                const std::function<void(const FleetCounts&)>& onTick) {
  const auto runStart = Clock::now();
  std::map<std::size_t, Clock::time_point> started;
  std::map<std::size_t, bool> killed;
  std::list<std::size_t> pending(which.begin(), which.end());
  std::set<std::string> busy;
  std::size_t done = 0, failed = 0;
  auto lastTick = Clock::now() - std::chrono::seconds(1);
  const int stopsAtStart = StopRequests();

  const auto finish = [&](std::size_t index) {
    ++done;
    if (!outcomes[index].finished || !outcomes[index].result.Succeeded()) ++failed;
    if (onDone) onDone(index);
  };

  bool interrupted = false;
  for (;;) {
    const bool stopping = StopRequests() != stopsAtStart;
    // A second stop request reaches the running workers too.
    if (!interrupted && StopRequests() - stopsAtStart >= 2) {
      pool_.Interrupt();
      interrupted = true;
    }
    for (auto it = pending.begin(); !stopping && it != pending.end() &&
                                    pool_.Running() < static_cast<std::size_t>(parallel_);) {
      const std::size_t index = *it;
      const std::string& key = jobs[index].exclusive;
      if (!key.empty() && busy.count(key)) {
        ++it;
        continue;
      }
      it = pending.erase(it);
      FleetOutcome& outcome = outcomes[index];
      outcome = FleetOutcome{};
      outcome.started = true;
      std::string error;
      if (!pool_.Start(static_cast<int>(index), jobs[index].argv, &error)) {
        outcome.failure = error;
        finish(index);
        continue;
      }
      started[index] = Clock::now();
      if (!key.empty()) busy.insert(key);
    }
    if (pool_.Running() == 0 && (stopping || pending.empty())) break;

    for (const FinishedWorker& worker : pool_.Wait(200)) {
      const auto index = static_cast<std::size_t>(worker.job);
      FleetOutcome& outcome = outcomes[index];
      outcome.seconds = Since(started[index]);
      started.erase(index);
      busy.erase(jobs[index].exclusive);
      outcome.finished = ParseWorkerResult(worker.output, &outcome.result);
      if (!outcome.finished) {
        outcome.failure =
            killed[index]
                ? "no result within " + std::to_string(jobs[index].timeLimit.count() / 1000) +
                      " s; worker ended"
                : "worker ended without a result (" +
                      std::string(worker.exitedNormally ? "exit status " : "signal ") +
                      std::to_string(worker.status) + ")";
        if (const std::string said = FirstLine(worker.output); !said.empty())
          outcome.failure += ": " + said;
      }
      finish(index);
    }
    for (const auto& [index, when] : started)
      if (!killed[index] && jobs[index].timeLimit.count() > 0 &&
          Clock::now() - when > jobs[index].timeLimit) {
        killed[index] = true;
        pool_.Kill(static_cast<int>(index));
      }

    if (onTick && Clock::now() - lastTick > std::chrono::milliseconds(200)) {
      lastTick = Clock::now();
      FleetCounts counts;
      counts.done = done;
      counts.failed = failed;
      counts.running = pool_.Running();
      counts.remaining = which.size() - done - counts.running;
      if (done > 0)
        counts.secondsLeft =
            Since(runStart) / static_cast<double>(done) * static_cast<double>(which.size() - done);
      onTick(counts);
    }
  }
  return pending.empty();
}

}  // namespace cli
