/*
 * Holds the checks and pieces the fleet commands share: the --jobs range, the ban on --tcp and
 * --serial, each worker's command line and time limit, and whether the device library loads.
 */
#include "cli/fleet_setup.h"

#include <cstdio>

#include "cli/exit_codes.h"
#include "cli/library_setup.h"
#include "cli/workers.h"
#include "platform/error.h"

namespace cli {
namespace {

constexpr int kMaxJobs = 256;

}  // namespace

// Accepts 1 to 256; anything else is an InputError naming that range.
void CheckJobs(int jobs) {
  if (jobs < 1 || jobs > kMaxJobs)
    throw InputError("bad --jobs " + std::to_string(jobs) + ": not a number from 1 to " +
                     std::to_string(kMaxJobs));
}

void CheckNoDevice(const CommonOptions& common, const char* command) {
  if (!common.tcp.empty() || !common.serial.empty())
    throw InputError(std::string(command) +
                     ": the devices come from the command's own arguments, not --tcp or --serial");
}

std::vector<std::string> WorkerArguments(const CommonOptions& common, const char* command,
                                         const Target& target) {
  // The worker runs this executable with the command and --worker, then the target's arguments,
  // then only the settings that were given, ending in --.
  std::vector<std::string> argv{SelfExecutable(), command, "--worker"};
  for (const auto& a : target.Arguments()) argv.push_back(a);
  if (!common.library.empty()) argv.insert(argv.end(), {"--library", common.library});
  if (common.timeoutMs > 0)
    argv.insert(argv.end(), {"--timeout", std::to_string(common.timeoutMs)});
  if (common.prepare) argv.push_back("--prepare");
  argv.push_back("--");
  return argv;
}

std::chrono::milliseconds TimeLimit(const CommonOptions& common, std::size_t lines) {
  // Example: 3 lines at the default 2000 ms per command give 10000 + (9 + 15) * 2000 = 58000 ms.
  const long perCommandMs = common.timeoutMs > 0 ? common.timeoutMs : 2000;
  return std::chrono::milliseconds(10000 + (9 + 5 * static_cast<long>(lines)) * perCommandMs);
}

bool LibraryLoads(const CommonOptions& common) {
  try {
    UseDeviceLibrary(common.library, common.timeoutMs);
    return true;
  } catch (const platform::Error& e) {
    std::fprintf(stderr, "pellmora-cli: %s\n", e.what());
    return false;
  }
}

}  // namespace cli
