#pragma once
// The fleet report: one row per device, as CSV (the JSON document is
// result_json's); and the lines a person reads of one device's result.
#include <string>
#include <vector>

#include "cli/device_session.h"
#include "cli/showing.h"

namespace cli {

// Result words of a row.
constexpr char kResultOk[] = "ok";
constexpr char kResultConnection[] = "connection-failed";
constexpr char kResultVerification[] = "verification-failed";
constexpr char kResultWorker[] = "worker-failed";
constexpr char kResultStopped[] = "stopped";
constexpr char kResultNotStarted[] = "not-started";
constexpr char kResultReadFailed[] = "read-failed";  // read: an option not read whole

struct ReportRow {
  std::string device;
  std::string result = kResultNotStarted;
  int lines = 0;
  int accepted = 0;
  int verified = 0;
  int mismatches = 0;
  std::string error;  // names the options, never their values
  double seconds = 0;
  int attempts = 0;
  bool check = false;    // read and compared, not written
  bool changed = false;  // a line was written (a check: would be), in any attempt
  int changedLines = 0;  // in the last attempt
  DeviceResult last;     // the last attempt's result, kept for the JSON document only
};

// Fills result, counts, changed and error from one attempt's result; changed
// stays true once an attempt changed the device.
void Summarize(const DeviceResult& result, ReportRow* row);

std::string ReportCsv(const std::vector<ReportRow>& rows);

// One line per option for a person, each naming the device and the option:
// accepted, verified, or what failed and what was read, and whether the line
// was written now ("(changed)") or already held ("(unchanged)"); a check's
// "unchanged", "would change" or why it was not read. With showing.diff the
// lines that change are followed by their value before and after. Secret
// values are masked unless showing.secrets. changedOnly: only the lines that
// changed (would change).
std::vector<std::string> DescribeLines(const std::string& device, const DeviceResult& result,
                                       const Showing& showing = {}, bool changedOnly = false);

// The closing line of one device: "DEVICE: changed (2 of 3 lines written)",
// "DEVICE: would change 2 of 3 lines", "DEVICE: no change".
std::string ChangeLine(const std::string& device, const DeviceResult& result);

}  // namespace cli
