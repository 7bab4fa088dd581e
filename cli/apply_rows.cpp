#include "cli/apply_rows.h"

#include <cstdio>

#include "cli/text.h"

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

// "changed" or "no change"; a check's "2 of 5 lines would change".
std::string Change(const ReportRow& row) {
  if (row.check && row.changedLines > 0)
    return std::to_string(row.changedLines) + " of " + Counted(row.lines, "line", "lines") +
           " would change";
  return row.changed ? "changed" : "no change";
}

}  // namespace

std::vector<ReportRow> StartingRows(const ApplyInput& input, bool check) {
  std::vector<ReportRow> rows;
  for (const auto& device : input.devices) {
    ReportRow row;
    row.device = device.target.Describe();
    row.check = check;
    row.lines = static_cast<int>(ApplyOverrides(input.profile, device.overrides).size());
    rows.push_back(row);
  }
  return rows;
}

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

}  // namespace cli
