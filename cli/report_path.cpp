/*
 * Checks the report path before a run. It first makes sure the path is not the same file as any
 * named input, then that it is not a directory or another kind of non-regular file, and last that
 * the platform can replace it. Each failure throws InputError naming the report.
 */
#include "cli/report_path.h"

#include <filesystem>
#include <system_error>

#include "cli/exit_codes.h"
#include "platform/file_io.h"

namespace cli {

void CheckReportPath(const std::string& report, const std::vector<RunInput>& inputs) {
  namespace fs = std::filesystem;
  for (const auto& input : inputs) {
    std::error_code ec;  // false for a file that does not exist (yet)
    if (!input.path.empty() && fs::equivalent(report, input.path, ec))
      throw InputError("the report " + report + " is the " + input.what + " " + input.path +
                       ": give the report a file of its own");
  }
  const std::string cannot = "cannot write the report " + report + ": ";
  std::error_code ec;
  // When status fails, neither the directory test nor the exists test is true, so the path goes on
  // to the replace check.
  const fs::file_status status = fs::status(report, ec);
  if (fs::is_directory(status)) throw InputError(cannot + "it is a directory");
  if (fs::exists(status) && !fs::is_regular_file(status))
    throw InputError(cannot + "it is not a regular file");
  std::string reason;
  if (!platform::CanReplaceFile(report, &reason)) throw InputError(cannot + reason);
}

}  // namespace cli
