/*
 * Adds up apply's rows into one tally, turns the tally into the summary line and picks the exit
 * status from it.
 */
#include "cli/apply_summary.h"

#include "cli/exit_codes.h"
#include "cli/text.h"

namespace cli {

ApplyTally Tally(const std::vector<ReportRow>& rows, bool stopped, bool check) {
  ApplyTally tally;
  tally.devices = rows.size();
  tally.stopped = stopped;
  tally.check = check;
  for (const auto& row : rows) {
    tally.ok += row.result == kResultOk;
    tally.changed += row.changed;
    tally.notStarted += row.attempts == 0;
    tally.connectionFailed |= row.result == kResultConnection;
  }
  return tally;
}

std::string Summary(const ApplyTally& tally, const std::string& report, bool reportWritten) {
  std::string summary = Counted(tally.devices, "device", "devices") + ": " +
                        std::to_string(tally.ok) + " ok, " +
                        std::to_string(tally.devices - tally.ok - tally.notStarted) + " failed";
  if (tally.notStarted > 0) summary += ", " + std::to_string(tally.notStarted) + " not started";
  if (tally.stopped) summary += " (stopped by request)";
  summary += "; " + std::to_string(tally.changed) + (tally.check ? " would change" : " changed");
  if (!report.empty()) summary += reportWritten ? "; report in " + report : "; report not written";
  return summary;
}

// Checked in order, so an unwritten report outranks everything else. A stop only counts as an
// interruption when some device is not ok. A connection failure outranks plain verification
// failures.
int ApplyExitStatus(const ApplyTally& tally, bool reportWritten) {
  if (!reportWritten) return kExitReport;
  if (tally.stopped && tally.ok < tally.devices) return kExitInterrupted;
  if (tally.connectionFailed) return kExitConnection;
  return tally.ok == tally.devices ? kExitOk : kExitVerification;
}

}  // namespace cli
