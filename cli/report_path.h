#pragma once
// Where apply's report goes, checked before any device is touched: the
// report is written whole at the end, and a run should not end in a report
// that cannot be written or that overwrites one of the run's own inputs.
#include <string>
#include <vector>

namespace cli {

struct RunInput {
  std::string what;  // "profile", "device list", ...
  std::string path;  // empty when the run has no such input
};

// Raises InputError naming the report, and the input it is, when report is
// the same file as one of inputs (by the file, not its name), or a path that
// cannot take the report.
void CheckReportPath(const std::string& report, const std::vector<RunInput>& inputs);

}  // namespace cli
