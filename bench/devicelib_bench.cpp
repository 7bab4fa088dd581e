// Figures of the device library against the emulator: read round trips over
// loopback TCP and a pty, commands per second, and how long a failing
// TORVAK_INIT takes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "emulator/harness/emulator_process.h"
#include "emulator/harness/local_socket.h"
#include "tests/support/temp_dir.h"
#include "vandrel/torvak.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Sends the option read as "APN" plus its terminating NUL (4 bytes) with a 1000 ms time-out;
// success is judged only by the reply code left in code.
bool Read(int handle) {
  char buffer[200] = "APN";
  std::uint16_t code = 11;
  TORVAK_SENDCMD(handle, &code, buffer, 200, 4, 1000);
  return code == TORVAK_REPLY_OK;
}

// Each write makes the emulator save its store (temporary file, fsync, rename).
bool Write(int handle) {
  // The counter alternates the value between internet0 and internet1, so each write changes the
  // stored option; the +1 counts the NUL.
  static int n = 0;
  char line[100];
  const int length = std::snprintf(line, sizeof line, "APN=internet%d", n++ % 2) + 1;
  std::uint16_t code = 12;
  TORVAK_SENDCMD(handle, &code, line, 100, length, 2000);
  return code == TORVAK_REPLY_OK;
}

// Times each command separately in microseconds, and the whole loop for the commands-per-second
// figure.
void Measure(const char* label, int handle, int count, bool (*command)(int) = Read) {
  std::vector<double> us;
  us.reserve(count);
  int failures = 0;
  const auto begin = Clock::now();
  for (int i = 0; i < count; ++i) {
    const auto t = Clock::now();
    if (!command(handle)) ++failures;
    us.push_back(MsBetween(t, Clock::now()) * 1000.0);
  }
  const double seconds = MsBetween(begin, Clock::now()) / 1000.0;
  std::sort(us.begin(), us.end());
  // After sorting, us[size/2] is the median and us[size*99/100] the 99th percentile, e.g. 5000
  // reads give indexes 2500 and 4950; count is at least 50 here, so both indexes exist.
  std::printf("%-28s %s %d  median %.1f us  p99 %.1f us  %.0f commands/s  failures %d\n", label,
              command == Read ? "reads" : "writes", count, us[us.size() / 2],
              us[us.size() * 99 / 100], count / seconds, failures);
}

void TimeFailingInit(const char* label, int port) {
  const auto t = Clock::now();
  const int h = TORVAK_INIT("brisel.dll", "127.0.0.1", port, 0, 0, 0);
  // h is the handle TORVAK_INIT returned, 0 when it failed, as main's check treats it.
  std::printf("%-28s TORVAK_INIT gave %d after %.1f ms\n", label, h, MsBetween(t, Clock::now()));
}

}  // namespace

int main(int argc, char** argv) {
  // At least 100 reads; 5000 when no count is given.
  const int count = argc > 1 ? std::max(100, std::atoi(argv[1])) : 5000;
  test_support::TempDir dir;
  const std::string store = dir.Path() + "/bench-store.txt";
  const std::string link = dir.Path() + "/ttyBENCH";
  harness::EmulatorProcess emulator;
  std::string error;
  // Port 0 lets the emulator pick a free TCP port, which Port() gives back.
  if (!emulator.Start({"--quiet", "--store", store, "--tcp", "127.0.0.1:0", "--pty", link},
                      &error)) {
    std::fprintf(stderr, "bench_devicelib: %s\n", error.c_str());
    return 1;
  }
  const int tcp = TORVAK_INIT("brisel.dll", "127.0.0.1", emulator.Port(), 0, 0, 0);
  const int pty = TORVAK_INIT("camoret.dll", link.c_str(), 1, 115200, 0, 0);
  if (tcp == 0 || pty == 0) {
    std::fprintf(stderr, "bench_devicelib: cannot connect (tcp %d, pty %d)\n", tcp, pty);
    return 1;
  }
  // Sets the option first so every timed read finds a value.
  char line[] = "APN=internet";
  std::uint16_t code = 12;
  TORVAK_SENDCMD(tcp, &code, line, 100, sizeof line, 2000);

  Measure("loopback TCP", tcp, count);
  Measure("pty", pty, count);
  // Writes are slower, so they run a twentieth as often with a floor of 50, e.g. 5000 reads give
  // 250 writes.
  Measure("loopback TCP", tcp, std::max(50, count / 20), Write);
  TORVAK_CLOSE(tcp);
  TORVAK_CLOSE(pty);

  {
    // The block ends this socket's lifetime before the second one is made.
    harness::LocalSocket closed(false);
    TimeFailingInit("closed port", closed.port);
  }
  harness::LocalSocket silent(true);
  TimeFailingInit("listener without handshake", silent.port);
  return 0;
}
