// Figures of the emulator's store: one acknowledged option write (command 12)
// with 10 and with 100,000 options in the store, against the floor of one
// small append to a file in the same folder and its fsync. The emulator
// inherits this program's CPU placement.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/compare.h"
#include "emulator/harness/emulator_process.h"
#include "tests/support/temp_dir.h"
#include "vandrel/torvak.h"

namespace {

// A store in the single-file format: one escaped name=value line per option.
bool Prefill(const std::string& path, int options) {
  std::ofstream file(path, std::ios::binary);
  file << "# device-emulator option store: name=value, \\\\ and \\xHH escapes\n";
  for (int i = 0; i < options; ++i) file << "Option" << i << "=value of option " << i << "\n";
  return static_cast<bool>(file.flush());
}

class Figure {
 public:
  explicit Figure(const std::string& folder) : folder_(folder) {}
  ~Figure() {
    if (handle_ != 0) TORVAK_CLOSE(handle_);
    if (floor_ >= 0) ::close(floor_);
    if (emulator_.Pid() > 0) emulator_.Stop(SIGTERM);
  }

  bool Start(int options) {
    const std::string store = folder_ + "/store-" + std::to_string(options) + ".txt";
    std::string error;
    if (!Prefill(store, options) ||
        !emulator_.Start({"--quiet", "--store", store, "--tcp", "127.0.0.1:0"}, &error)) {
      std::fprintf(stderr, "bench_store: %s\n", error.c_str());
      return false;
    }
    handle_ = TORVAK_INIT("brisel.dll", "127.0.0.1", emulator_.Port(), 0, 0, 0);
    floor_ = ::open((folder_ + "/floor-" + std::to_string(options)).c_str(),
                    O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return handle_ != 0 && floor_ >= 0;
  }

  // One write of a value that differs from the last, in microseconds.
  double Write() {
    char line[100];
    const int length = std::snprintf(line, sizeof line, "APN=internet%d", n_++) + 1;
    std::uint16_t code = 12;
    const auto start = bench::Clock::now();
    TORVAK_SENDCMD(handle_, &code, line, sizeof line, length, 10000);
    const double us = bench::MicrosecondsSince(start);
    if (code != TORVAK_REPLY_OK) std::fprintf(stderr, "bench_store: write answered %d\n", code);
    return us;
  }

  // The same line appended and flushed to disk.
  double Append() {
    char line[100];
    const int length = std::snprintf(line, sizeof line, "APN=internet%d\n", n_++);
    const auto start = bench::Clock::now();
    if (::write(floor_, line, length) != length || ::fsync(floor_) != 0)
      std::perror("bench_store: floor");
    return bench::MicrosecondsSince(start);
  }

 private:
  std::string folder_;
  harness::EmulatorProcess emulator_;
  int handle_ = 0;
  int floor_ = -1;
  int n_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchArguments args = bench::ParseBenchArguments(argc, argv);
  // The emulators started below inherit the placement.
  if (!bench::PlaceOn(0, args.cpus)) std::perror("sched_setaffinity");
  test_support::TempDir dir;
  struct Size {
    int options, rounds;
  };
  const Size sizes[] = {{10, 200}, {100000, 60}};
  bench::Comparison comparison("bench_store", args.runs);
  for (const Size& size : sizes) {
    Figure figure(dir.Path());
    if (!figure.Start(size.options)) return 1;
    for (int run = 0; run < args.runs; ++run)
      comparison.Measure(
          "write, " + std::to_string(size.options) + " options", "us", size.rounds,
          [&] { return figure.Write(); }, [&] { return figure.Append(); });
  }
  comparison.PrintMedians();
  return 0;
}
