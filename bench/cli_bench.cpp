// Figures of pellmora-cli apply: 64 emulated devices on 127.0.0.x, five
// lines each, with --jobs 1, 8 and 32, against the ideal of every device's
// pauses divided among the jobs. The emulators and the cli (with its
// workers) can be placed on given CPUs.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/compare.h"
#include "bench/emulated_fleet.h"
#include "tests/cli/cli_process.h"

namespace {

constexpr int kDevices = 64;
constexpr int kLines = 5;
constexpr double kPauseSeconds = 0.1;  // after every line of an upload

}  // namespace

int main(int argc, char** argv) {
  std::string emulatorCpus, cliCpus;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--emulator-cpus") emulatorCpus = argv[i + 1];
    if (flag == "--cli-cpus") cliCpus = argv[i + 1];
  }

  test_support::TempDir dir;
  bench::EmulatedFleet fleet;
  if (!fleet.Start(kDevices, dir, [&](int pid) {
        if (!bench::PlaceOn(pid, emulatorCpus)) std::perror("sched_setaffinity (emulator)");
      }))
    return 1;
  // The cli and its workers inherit this placement.
  if (!bench::PlaceOn(0, cliCpus)) std::perror("sched_setaffinity (cli)");

  std::printf("apply to %d devices, %d lines each; emulators on CPUs %s, cli on CPUs %s\n",
              kDevices, kLines, emulatorCpus.empty() ? "any" : emulatorCpus.c_str(),
              cliCpus.empty() ? "any" : cliCpus.c_str());
  // A device's cost beyond its pauses: the time over the ideal, times the
  // jobs sharing it, per device.
  std::printf("%6s %10s %10s %8s %18s %6s\n", "jobs", "wall s", "ideal s", "ratio",
              "beyond pauses ms", "ok");
  int run = 0;
  for (int jobs : {1, 8, 32}) {
    // New values every run, so that every line is really written.
    std::ofstream profile(dir.Path() + "/profile.txt");
    profile << "~MODEM=2\nAPN=bench" << run << "\nModemUserName=user" << run
            << "\nModemPassword=secret" << run << "\nModemDialNumber=*99#" << run << "\n";
    profile.close();
    ++run;
    const auto start = std::chrono::steady_clock::now();
    cli_tests::CliProcess apply({"apply", dir.Path() + "/profile.txt", "--devices",
                                 fleet.DeviceList(), "--jobs", std::to_string(jobs)});
    const int status = apply.Wait(std::chrono::seconds(600));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double ideal = kDevices * kLines * kPauseSeconds / jobs;
    const std::string out = apply.Out();
    int ok = 0;
    for (auto at = out.find(": ok, "); at != std::string::npos; at = out.find(": ok, ", at + 1))
      ++ok;
    std::printf("%6d %10.2f %10.2f %8.2f %18.1f %6d%s\n", jobs, wall, ideal, wall / ideal,
                (wall - ideal) * jobs / kDevices * 1000.0, ok,
                status == 0 ? "" : "  (exit status not 0)");
    std::fflush(stdout);
  }
  return 0;
}
