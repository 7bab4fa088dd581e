// apply: one profile to every device of a list, in worker processes.
#include <cstdio>

#include "cli/bad_lines.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/fleet.h"
#include "cli/fleet_setup.h"
#include "cli/progress.h"
#include "cli/report.h"
#include "cli/report_path.h"
#include "cli/result_json.h"
#include "cli/text.h"
#include "platform/file_io.h"

namespace cli {
namespace {

// A retry finds the lines an earlier attempt wrote held and sends nothing for
// them: they changed all the same, from what the device held before then.
DeviceResult SinceFirstAttempt(const DeviceResult& earlier, DeviceResult attempt) {
  for (auto& line : attempt.lines)
    for (const auto& was : earlier.lines)
      if (was.name == line.name && was.Written() && !line.sent) {
        line.sent = true;
        line.before = was.before;
        line.beforeKnown = was.beforeKnown;
      }
  return attempt;
}

// keepLines: the attempt's lines are kept for the JSON document.
void Record(const FleetOutcome& outcome, bool keepLines, ReportRow* row) {
  ++row->attempts;
  row->seconds += outcome.seconds;
  if (outcome.finished) {
    Summarize(outcome.result, row);
    if (keepLines) row->last = SinceFirstAttempt(row->last, outcome.result);
  } else {
    // Whether the worker wrote anything before it ended is unknown; an
    // earlier attempt's change stands.
    row->result = kResultWorker;
    row->accepted = row->verified = row->mismatches = row->changedLines = 0;
    row->error = outcome.failure;
    row->last = DeviceResult{};
  }
}

// "changed" or "no change"; a check's "2 of 5 lines would change".
std::string Change(const ReportRow& row) {
  if (row.check && row.changedLines > 0)
    return std::to_string(row.changedLines) + " of " + Counted(row.lines, "line", "lines") +
           " would change";
  return row.changed ? "changed" : "no change";
}

std::string DeviceLine(const ReportRow& row) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", row.seconds);
  const std::string counts =
      std::to_string(row.accepted) + " accepted, " + std::to_string(row.verified) + " verified";
  if (row.result == kResultOk)
    return row.device + ": ok, " + (row.check ? "" : counts + ", ") + Change(row) + " (" + seconds +
           ")";
  return row.device + ": " + row.result + ": " + row.error + " (" +
         (row.check ? ""
                    : counts + ", " + Counted(row.mismatches, "mismatch", "mismatches") + ", ") +
         Change(row) + ", " + seconds + ")";
}

}  // namespace

int RunApply(const CommonOptions& common, const ApplyOptions& apply) {
  CheckNoDevice(common, "apply");
  CheckJobs(apply.jobs);
  std::vector<OptionLine> profile;
  std::vector<DeviceEntry> devices;
  ReadAll([&] { profile = ReadOptionFile(apply.profile); },
          [&] { devices = ReadDeviceList(apply.devices); });
  if (!apply.report.empty())
    CheckReportPath(apply.report, {{"profile", apply.profile},
                                   {"device list", apply.devices},
                                   {"device library", common.library}});
  if (!LibraryLoads(common)) return kExitLibrary;

  const ChangeOptions& change = common.change;
  std::vector<ReportRow> rows;
  for (const auto& device : devices) {
    ReportRow row;
    row.device = device.target.Describe();
    row.check = change.check;
    row.lines = static_cast<int>(ApplyOverrides(profile, device.overrides).size());
    rows.push_back(row);
  }
  // The jobs of the devices in which, made as workers are free for them.
  const auto jobsOf = [&](const std::vector<std::size_t>& which) {
    return MadeJobs(which.size(), [&, which](std::uint64_t i) {
      const DeviceEntry& device = devices[which[i]];
      const auto lines = ApplyOverrides(profile, device.overrides);
      FleetJob job{which[i], WorkerArguments(common, "write", device.target),
                   TimeLimit(common, lines.size()),
                   device.target.serial ? device.target.address : std::string()};
      // Before the "--" that ends the worker's options.
      if (change.check) job.argv.insert(job.argv.end() - 1, "--check");
      for (const auto& text : Texts(lines)) job.argv.push_back(text);
      return job;
    });
  };

  // With --json and no report the document takes the standard output; the
  // lines a person reads go to the error output then.
  FILE* const lineOutput = change.json && apply.report.empty() ? stderr : stdout;
  CatchStopRequests();
  auto pool = MakeWorkerPool();
  Fleet fleet(*pool, apply.jobs);
  Progress progress(ErrorOutputIsTerminal());
  const auto onDone = [&](const FleetJob& job, const FleetOutcome& outcome) {
    Record(outcome, change.json, &rows[job.id]);
    // With --diff each line that changed, and its values, above the device's line.
    if (change.showing.diff && outcome.finished && outcome.result.connected)
      for (const auto& text :
           DescribeLines(rows[job.id].device, outcome.result, change.showing, true))
        progress.Line(lineOutput, text);
    progress.Line(lineOutput, DeviceLine(rows[job.id]));
  };
  bool toldStopping = false;
  std::uint64_t okBefore = 0;  // devices of the first round that the retry leaves alone
  const auto onTick = [&](FleetCounts counts) {
    if (StopRequests() > 0 && !toldStopping) {
      toldStopping = true;
      progress.Line(stderr,
                    "stopping: no more devices are started; waiting for " +
                        Counted(counts.running, "running device", "running devices") +
                        (counts.running == 1 ? " to end its exchange" : " to end their exchanges") +
                        " (Ctrl-C again to skip the remaining lines)");
    }
    counts.ok += okBefore;
    progress.Show(counts);
  };

  std::vector<std::size_t> all(rows.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  auto firstRound = jobsOf(all);
  fleet.Run(firstRound, onDone, onTick);

  std::vector<std::size_t> failed;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].attempts > 0 && rows[i].result != kResultOk) failed.push_back(i);
  if (StopRequests() == 0 && !failed.empty()) {
    progress.Line(lineOutput,
                  "retrying " + Counted(failed.size(), "failed device", "failed devices"));
    okBefore = rows.size() - failed.size();
    auto retries = jobsOf(failed);
    fleet.Run(retries, onDone, onTick);
  }
  progress.Clear();

  const bool stopped = StopRequests() > 0;
  std::size_t ok = 0, notStarted = 0, changed = 0;
  bool connectionFailed = false;
  for (const auto& row : rows) {
    ok += row.result == kResultOk;
    changed += row.changed;
    notStarted += row.attempts == 0;
    connectionFailed |= row.result == kResultConnection;
  }
  // Written whole, at the end: an interrupted run leaves the previous report.
  std::string document;
  if (change.json) {
    std::vector<Json> entries;
    for (const auto& row : rows) entries.push_back(AppliedDevice(row, change.showing));
    document = DumpDocument(ResultDocument("apply", entries, &change.check));
  }
  bool reportWritten = true;
  if (!apply.report.empty()) {
    std::string reason;
    reportWritten =
        platform::ReplaceFileAtomically(apply.report, change.json ? document : ReportCsv(rows),
                                        platform::FileAccess::kKeep, &reason);
    if (!reportWritten)
      progress.Line(stderr,
                    "pellmora-cli: cannot write the report " + apply.report + ": " + reason);
  }
  std::string summary = Counted(rows.size(), "device", "devices") + ": " + std::to_string(ok) +
                        " ok, " + std::to_string(rows.size() - ok - notStarted) + " failed";
  if (notStarted > 0) summary += ", " + std::to_string(notStarted) + " not started";
  if (stopped) summary += " (stopped by request)";
  summary += "; " + std::to_string(changed) + (change.check ? " would change" : " changed");
  if (!apply.report.empty())
    summary += reportWritten ? "; report in " + apply.report : "; report not written";
  progress.Line(lineOutput, summary);
  if (change.json && apply.report.empty()) std::fputs(document.c_str(), stdout);

  if (!reportWritten) return kExitReport;
  if (stopped && ok < rows.size()) return kExitInterrupted;
  if (connectionFailed) return kExitConnection;
  return ok == rows.size() ? kExitOk : kExitVerification;
}

}  // namespace cli
