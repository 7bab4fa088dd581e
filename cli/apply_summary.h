#pragma once
// The end of apply: what its rows add up to, the summary line and the exit
// status.
#include <cstddef>
#include <string>
#include <vector>

#include "cli/report.h"

namespace cli {

struct ApplyTally {
  std::size_t devices = 0, ok = 0, notStarted = 0, changed = 0;
  bool connectionFailed = false;
  bool stopped = false;  // by a stop request
  bool check = false;
};

ApplyTally Tally(const std::vector<ReportRow>& rows, bool stopped, bool check);

// "4 devices: 2 ok, 2 failed; 3 changed; report in FILE". report: empty
// when none was asked for.
std::string Summary(const ApplyTally& tally, const std::string& report, bool reportWritten);

int ApplyExitStatus(const ApplyTally& tally, bool reportWritten);

}  // namespace cli
