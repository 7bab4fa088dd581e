/*
 * Runs apply's writes through a worker pool in at most two rounds. Each round makes one job per
 * device as a worker frees, records every outcome into that device's row and prints its lines. On
 * each tick it shows progress and announces a stop request once. A second round retries only
 * devices that were attempted and did not end ok, and only when no stop was requested. rows must
 * already hold one row per device, since a job's id is its row index.
 */
#include "cli/apply_rounds.h"

#include "cli/fleet.h"
#include "cli/fleet_setup.h"
#include "cli/text.h"

namespace cli {
namespace {

// The jobs of the devices in which, made as workers are free for them.
MadeJobs JobsOf(const CommonOptions& common, const ApplyInput& input,
                const std::vector<std::size_t>& which) {
  // which is captured by copy so the indices outlive this call. common and input are taken by
  // reference, so they must live until the fleet has made every job.
  return MadeJobs(which.size(), [&, which](std::uint64_t i) {
    const DeviceEntry& device = input.devices[which[i]];
    const auto lines = ApplyOverrides(input.profile, device.overrides);
    FleetJob job{which[i], WorkerArguments(common, "write", device.target),
                 TimeLimit(common, lines.size()),
                 device.target.serial ? device.target.address : std::string()};
    // Before the "--" that ends the worker's options.
    if (common.change.check) job.argv.insert(job.argv.end() - 1, "--check");
    // The option texts follow the "--", so the worker takes them as lines rather than options.
    for (const auto& text : Texts(lines)) job.argv.push_back(text);
    return job;
  });
}

// The wording follows running: exactly 1 gives "its exchange", any other count "their exchanges".
std::string StoppingLine(std::uint64_t running) {
  return "stopping: no more devices are started; waiting for " +
         Counted(running, "running device", "running devices") +
         (running == 1 ? " to end its exchange" : " to end their exchanges") +
         " (Ctrl-C again to skip the remaining lines)";
}

}  // namespace

void RunRounds(const CommonOptions& common, int parallel, const ApplyInput& input,
               std::FILE* lineOutput, Progress& progress, std::vector<ReportRow>* rows) {
  const ChangeOptions& change = common.change;
  CatchStopRequests();
  auto pool = MakeWorkerPool();
  Fleet fleet(*pool, parallel);
  const auto onDone = [&](const FleetJob& job, const FleetOutcome& outcome) {
    ReportRow& row = (*rows)[job.id];
    Record(outcome, change.json, &row);
    // With --diff each line that changed, and its values, above the device's line.
    if (change.showing.diff && outcome.finished && outcome.result.connected)
      for (const auto& text : DescribeLines(row.device, outcome.result, change.showing, true))
        progress.Line(lineOutput, text);
    progress.Line(lineOutput, DeviceLine(row));
  };
  bool toldStopping = false;
  std::uint64_t okBefore = 0;  // devices of the first round that the retry leaves alone
  // Told once per run, however many ticks see the stop request.
  const auto onTick = [&](FleetCounts counts) {
    if (StopRequests() > 0 && !toldStopping) {
      toldStopping = true;
      progress.Line(stderr, StoppingLine(counts.running));
    }
    // In the retry round the fleet counts only the retried devices. Adding the first round's
    // untouched ones keeps the shown ok total over the whole fleet: 10 devices with 3 retried
    // start the retry at 7 ok.
    counts.ok += okBefore;
    progress.Show(counts);
  };

  std::vector<std::size_t> all(rows->size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  auto firstRound = JobsOf(common, input, all);
  fleet.Run(firstRound, onDone, onTick);

  std::vector<std::size_t> failed;
  for (std::size_t i = 0; i < rows->size(); ++i)
    if ((*rows)[i].attempts > 0 && (*rows)[i].result != kResultOk) failed.push_back(i);
  if (StopRequests() == 0 && !failed.empty()) {
    progress.Line(lineOutput,
                  "retrying " + Counted(failed.size(), "failed device", "failed devices"));
    // Set only now, so the first round's ticks add nothing.
    okBefore = rows->size() - failed.size();
    auto retries = JobsOf(common, input, failed);
    fleet.Run(retries, onDone, onTick);
  }
}

}  // namespace cli
