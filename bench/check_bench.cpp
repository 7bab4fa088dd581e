// Figures of pellmora-cli apply --check beside apply: 64 emulated devices on
// 127.0.0.x, five lines each, 8 jobs. In order: the check while every line
// would change, the apply that writes them, the second apply that finds
// every line held, and the check after it.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/emulated_fleet.h"
#include "tests/cli/cli_process.h"

namespace {

constexpr int kDevices = 64;
constexpr int kJobs = 8;

// The last line of text without its line end.
std::string LastLine(const std::string& text) {
  const std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
  return trimmed.substr(trimmed.rfind('\n') + 1);
}

}  // namespace

int main() {
  test_support::TempDir dir;
  bench::EmulatedFleet fleet;
  if (!fleet.Start(kDevices, dir)) return 1;
  const std::string profile = dir.Path() + "/profile.txt";
  std::ofstream(profile) << "~MODEM=2\nAPN=bench\nModemUserName=user\nModemPassword=secret\n"
                            "ModemDialNumber=*99#\n";

  std::printf("apply to %d devices, 5 lines each, --jobs %d\n", kDevices, kJobs);
  std::printf("%-28s %8s %6s  %s\n", "run", "wall s", "status", "summary");
  const struct {
    const char* label;
    bool check;
  } runs[] = {{"check (all would change)", true},
              {"apply (writes every line)", false},
              {"apply again (all held)", false},
              {"check again (all held)", true}};
  for (const auto& run : runs) {
    std::vector<std::string> args{
        "apply", profile, "--devices", fleet.DeviceList(), "--jobs", std::to_string(kJobs)};
    if (run.check) args.push_back("--check");
    const auto start = std::chrono::steady_clock::now();
    cli_tests::CliProcess apply(args);
    const int status = apply.Wait(std::chrono::seconds(600));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-28s %8.2f %6d  %s\n", run.label, wall, status, LastLine(apply.Out()).c_str());
    std::fflush(stdout);
  }
  return 0;
}
