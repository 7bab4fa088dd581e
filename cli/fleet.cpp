/*
 * Fleet::Run turns a stream of jobs into worker processes. Each pass starts jobs until parallel_
 * are running, and parks a job whose exclusive key is busy in a queue that is tried first when a
 * slot frees. It then waits up to 200 ms for finished workers, parses each one's output into an
 * outcome, kills workers past their time limit and reports counts. The lambdas share the running
 * map, the busy keys and the ok/failed totals. Stop requests are counted against the number seen
 * when the run began, and SecondsLeft turns the totals into the estimate each tick carries.
 */
#include "cli/fleet.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "cli/worker_format.h"

namespace cli {
namespace {

using Clock = std::chrono::steady_clock;

// Without a newline, find gives npos and substr takes the whole text; the cut to 200 characters
// keeps a failure message one short line.
std::string FirstLine(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  return line.size() > 200 ? line.substr(0, 200) : line;
}

struct RunningJob {
  FleetJob job;
  Clock::time_point start;
  bool killed = false;
};

// killed is set only by the time-limit pass in Run, so a killed worker reports the limit in whole
// seconds (integer division: 2500 ms shows as 2 s) instead of its exit status.
std::string Failure(const RunningJob& running, const FinishedWorker& worker) {
  std::string failure =
      running.killed ? "no result within " + std::to_string(running.job.timeLimit.count() / 1000) +
                           " s; worker ended"
                     : "worker ended without a result (" +
                           std::string(worker.exitedNormally ? "exit status " : "signal ") +
                           std::to_string(worker.status) + ")";
  if (const std::string said = FirstLine(worker.output); !said.empty()) failure += ": " + said;
  return failure;
}

}  // namespace

double SecondsLeft(const std::vector<double>& runningFor, std::uint64_t remaining,
                   double meanSeconds, std::uint64_t finished, int parallel) {
  if (finished == 0) return -1;
  // Example: mean 10 s, 3 jobs not started, two running for 4 s and 12 s: work is 30 + 6 + 0 = 36
  // and longest is 6; with parallel 4, lanes is min(4, 5) = 4, so the result is max(6, 9) = 9 s.
  double work = static_cast<double>(remaining) * meanSeconds;
  double longest = 0;  // a running job's rest stays on its own worker
  for (const double seconds : runningFor) {
    const double rest = std::max(0.0, meanSeconds - seconds);
    work += rest;
    longest = std::max(longest, rest);
  }
  // Only jobs already past the mean are left: how long they take is unknown.
  if (work <= 0 && !runningFor.empty()) return -1;
  // lanes is zero only when nothing remains and nothing runs, which gives 0 seconds.
  const std::uint64_t lanes =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(parallel), remaining + runningFor.size());
  return lanes == 0 ? 0 : std::max(longest, work / static_cast<double>(lanes));
}

bool Fleet::Run(FleetJobs& jobs,
                const std::function<void(const FleetJob&, const FleetOutcome&)>& onDone,
                const std::function<void(const FleetCounts&)>& onTick) {
  // By the worker's number in the pool: the lowest free one, so numbers stay
  // small however many jobs a run has.
  std::map<int, RunningJob> running;
  std::deque<FleetJob> waiting;  // taken while their exclusive key was busy
  std::set<std::string> busy;
  std::uint64_t ok = 0, failed = 0;
  double finishedSeconds = 0;
  const auto since = [this](Clock::time_point start) {
    return std::chrono::duration<double>(now_() - start).count();
  };
  // Starting a second in the past lets the first pass send a tick at once.
  auto lastTick = now_() - std::chrono::seconds(1);
  // Only requests made after this point count, so a stop request seen before the run does not end
  // it.
  const int stopsAtStart = StopRequests();

  const auto finish = [&](const FleetJob& job, const FleetOutcome& outcome) {
    ++(outcome.Succeeded() ? ok : failed);
    finishedSeconds += outcome.seconds;
    if (onDone) onDone(job, outcome);
  };
  const auto start = [&](FleetJob job) {
    // The lowest number not in running; the map's keys are the pool's worker numbers, matched
    // against FinishedWorker::job when workers end.
    int number = 0;
    while (running.count(number)) ++number;
    std::string error;
    // A job the pool cannot start counts as failed at once, with the pool's error as its failure,
    // and never takes its exclusive key.
    if (!pool_.Start(number, job.argv, &error)) {
      FleetOutcome outcome;
      outcome.failure = error;
      finish(job, outcome);
      return;
    }
    if (!job.exclusive.empty()) busy.insert(job.exclusive);
    running.emplace(number, RunningJob{std::move(job), now_()});
  };
  const auto free = [&](const FleetJob& job) {
    return job.exclusive.empty() || busy.count(job.exclusive) == 0;
  };

  bool interrupted = false;
  for (;;) {
    // After any new stop request no job is started or taken from jobs, but the loop keeps waiting
    // until the running workers end.
    const bool stopping = StopRequests() != stopsAtStart;
    // A second stop request reaches the running workers too.
    if (!interrupted && StopRequests() - stopsAtStart >= 2) {
      pool_.Interrupt();
      interrupted = true;
    }
    while (!stopping && running.size() < static_cast<std::size_t>(parallel_)) {
      // Parked jobs go first, so one starts as soon as its key frees; a job from jobs whose key is
      // busy is parked and the loop asks for another.
      if (const auto it = std::find_if(waiting.begin(), waiting.end(), free); it != waiting.end()) {
        FleetJob job = std::move(*it);
        waiting.erase(it);
        start(std::move(job));
        continue;
      }
      FleetJob job;
      if (!jobs.Next(&job)) break;
      if (free(job))
        start(std::move(job));
      else
        waiting.push_back(std::move(job));
    }
    // Nothing running: every job was handed out, or a stop request came.
    if (running.empty()) break;

    for (const FinishedWorker& worker : pool_.Wait(200)) {
      const auto it = running.find(worker.job);
      // A finished worker whose number is not in running is skipped.
      if (it == running.end()) continue;
      const RunningJob done = std::move(it->second);
      running.erase(it);
      // Freeing the key here lets a parked job with the same key start on the next pass.
      busy.erase(done.job.exclusive);
      FleetOutcome outcome;
      outcome.seconds = since(done.start);
      // finished is true only when ParseWorkerResult accepts the output; otherwise the failure
      // text comes from the kill or the exit status.
      outcome.finished = ParseWorkerResult(worker.output, &outcome.result);
      if (!outcome.finished) outcome.failure = Failure(done, worker);
      finish(done.job, outcome);
    }
    for (auto& [number, job] : running)
      if (!job.killed && job.job.timeLimit.count() > 0 && now_() - job.start > job.job.timeLimit) {
        job.killed = true;
        pool_.Kill(number);
      }

    if (onTick && now_() - lastTick > std::chrono::milliseconds(200)) {
      lastTick = now_();
      FleetCounts counts;
      counts.ok = ok;
      counts.failed = failed;
      counts.running = running.size();
      // Parked jobs count as remaining, so ok + failed + running + remaining covers every job.
      counts.remaining = jobs.Left() + waiting.size();
      std::vector<double> runningFor;
      for (const auto& [number, job] : running) runningFor.push_back(since(job.start));
      const std::uint64_t finished = ok + failed;
      counts.secondsLeft = SecondsLeft(
          runningFor, counts.remaining,
          finished > 0 ? finishedSeconds / static_cast<double>(finished) : 0, finished, parallel_);
      onTick(counts);
    }
  }
  // True only when every job was handed out; after a stop, jobs left in the source or in the queue
  // make it false.
  return waiting.empty() && jobs.Left() == 0;
}

}  // namespace cli
