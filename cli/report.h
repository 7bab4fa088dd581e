#pragma once
// The fleet report: one row per device, as CSV or JSON.
#include <string>
#include <vector>

#include "cli/device_session.h"

namespace cli {

// Result words of a row.
constexpr char kResultOk[] = "ok";
constexpr char kResultConnection[] = "connection-failed";
constexpr char kResultVerification[] = "verification-failed";
constexpr char kResultWorker[] = "worker-failed";
constexpr char kResultStopped[] = "stopped";
constexpr char kResultNotStarted[] = "not-started";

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
};

// Fills result, counts and error from one attempt's result.
void Summarize(const DeviceResult& result, ReportRow* row);

std::string ReportCsv(const std::vector<ReportRow>& rows);
std::string ReportJson(const std::vector<ReportRow>& rows);

// One line per option for a person: accepted, verified, or what failed and
// what was read, each naming the device and the option.
std::vector<std::string> DescribeLines(const std::string& device, const DeviceResult& result);

}  // namespace cli
