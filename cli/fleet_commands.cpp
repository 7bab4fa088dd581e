// apply: one profile to every device of a list, in worker processes.
#include <cstdio>

#include "cli/apply_rounds.h"
#include "cli/apply_rows.h"
#include "cli/apply_summary.h"
#include "cli/bad_lines.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/fleet_setup.h"
#include "cli/progress.h"
#include "cli/report.h"
#include "cli/report_path.h"
#include "cli/result_json.h"
#include "platform/file_io.h"

namespace cli {
namespace {

// The profile and the device list, every bad line of both reported at once;
// a report that would overwrite an input is refused before either is used.
ApplyInput ReadInput(const CommonOptions& common, const ApplyOptions& apply) {
  CheckNoDevice(common, "apply");
  CheckJobs(apply.jobs);
  ApplyInput input;
  ReadAll([&] { input.profile = ReadOptionFile(apply.profile); },
          [&] { input.devices = ReadDeviceList(apply.devices); });
  if (!apply.report.empty())
    CheckReportPath(apply.report, {{"profile", apply.profile},
                                   {"device list", apply.devices},
                                   {"device library", common.library}});
  return input;
}

std::string Document(const std::vector<ReportRow>& rows, const ChangeOptions& change) {
  std::vector<Json> entries;
  for (const auto& row : rows) entries.push_back(AppliedDevice(row, change.showing));
  return DumpDocument(ResultDocument("apply", entries, &change.check));
}

// Written whole, at the end: an interrupted run leaves the previous report.
bool WriteReport(const std::string& path, const std::string& text, Progress& progress) {
  std::string reason;
  if (platform::ReplaceFileAtomically(path, text, platform::FileAccess::kKeep, &reason))
    return true;
  progress.Line(stderr, "pellmora-cli: cannot write the report " + path + ": " + reason);
  return false;
}

}  // namespace

int RunApply(const CommonOptions& common, const ApplyOptions& apply) {
  const ApplyInput input = ReadInput(common, apply);
  if (!LibraryLoads(common)) return kExitLibrary;

  const ChangeOptions& change = common.change;
  std::vector<ReportRow> rows = StartingRows(input, change.check);
  // With --json and no report the document takes the standard output; the
  // lines a person reads go to the error output then.
  FILE* const lineOutput = change.json && apply.report.empty() ? stderr : stdout;
  Progress progress(ErrorOutputIsTerminal());
  RunRounds(common, apply.jobs, input, lineOutput, progress, &rows);
  progress.Clear();

  const ApplyTally tally = Tally(rows, StopRequests() > 0, change.check);
  const std::string document = change.json ? Document(rows, change) : std::string();
  const bool reportWritten =
      apply.report.empty() ||
      WriteReport(apply.report, change.json ? document : ReportCsv(rows), progress);
  progress.Line(lineOutput, Summary(tally, apply.report, reportWritten));
  if (change.json && apply.report.empty()) std::fputs(document.c_str(), stdout);
  return ApplyExitStatus(tally, reportWritten);
}

}  // namespace cli
