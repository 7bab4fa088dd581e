// Figures of pellmora-cli scan against a floor. "scan /24, 4 devices": four
// emulators on one /24 of 127/8, the other addresses closed, against a plain
// sequential blocking connect scan of the same 254 addresses; "scan /24, no
// device" the same on a /24 where every address is closed. With --silent
// also "silent /22, default jobs": a /22 of 127/8 whose port drops every SYN,
// against the library's connect time-out, the least such a scan can take.
// The benchmark, its emulators and the cli (with its workers) run on the
// CPUs of --cpus.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/compare.h"
#include "bench/emulated_fleet.h"
#include "tests/cli/cli_process.h"
#include "tests/support/posix/dropping_port.h"

namespace {

using namespace std::chrono_literals;

constexpr int kDevices = 4;
constexpr double kConnectTimeoutMs = 3000;  // the device library's

sockaddr_in Address(std::uint32_t host, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(host);
  return address;
}

// The floor: connect to each address in turn, blocking; the devices are the
// addresses that accepted.
int PlainConnectScan(std::uint32_t first, int count, int port) {
  int accepted = 0;
  for (int i = 0; i < count; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Address(first + static_cast<std::uint32_t>(i), port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) ++accepted;
    ::close(fd);
  }
  return accepted;
}

int CountLines(const std::string& text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

// One scan by the program, in ms; a scan that lists other than devices (and
// with none, exits 3) is reported.
double TimeScan(const std::string& range, int port, int devices) {
  const auto start = bench::Clock::now();
  cli_tests::CliProcess scan({"scan", range, "--port", std::to_string(port)});
  const int status = scan.Wait(600s);
  const double ms = bench::MicrosecondsSince(start) / 1000;
  if (status != (devices > 0 ? 0 : 3) || CountLines(scan.Out()) != devices)
    std::fprintf(stderr, "bench_scan: scan of %s gave %d:\n%s%s", range.c_str(), status,
                 scan.Out().c_str(), scan.Err().c_str());
  return ms;
}

// The floor over the 254 addresses of a /24 from first, in ms.
double TimePlainScan(std::uint32_t first, int port, int devices) {
  const auto start = bench::Clock::now();
  const int found = PlainConnectScan(first, 254, port);
  const double ms = bench::MicrosecondsSince(start) / 1000;
  if (found != devices) std::fprintf(stderr, "bench_scan: plain scan found %d\n", found);
  return ms;
}

struct Figure {
  const char* name;
  const char* range;
  std::uint32_t first;  // its first address, host order
  int devices;
};
constexpr Figure kFigures[] = {
    {"scan /24, 4 devices", "127.0.0.0/24", (127u << 24) + 1, kDevices},
    {"scan /24, no device", "127.0.1.0/24", (127u << 24) + (1u << 8) + 1, 0},
};

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchArguments args = bench::ParseBenchArguments(argc, argv);
  bool silent = false;
  for (const auto& arg : args.rest) silent = silent || arg == "--silent";

  if (!bench::PlaceOn(0, args.cpus)) std::perror("sched_setaffinity");
  test_support::TempDir dir;
  bench::EmulatedFleet fleet;  // on 127.0.0.100 and up
  if (!fleet.Start(kDevices, dir)) return 1;
  std::ifstream devices(fleet.DeviceList());
  std::string list;
  std::getline(devices, list);  // the first device, ADDRESS:PORT
  const int port = std::stoi(list.substr(list.find(':') + 1));

  test_support::DroppingPort quiet;
  const std::uint32_t silentFirst = (127u << 24) | (4u << 8);  // 127.0.4.0/22, no emulator
  if (silent && (quiet.port == 0 || !quiet.Drops(silentFirst + 1, 300))) {
    std::fprintf(stderr, "bench_scan: no port that drops connects could be set up\n");
    return 1;
  }

  std::printf("scan on CPUs %s; %d emulators on 127.0.0.100 and up, port %d\n", args.cpus.c_str(),
              kDevices, port);
  bench::Comparison comparison("bench_scan", args.runs);
  for (int run = 0; run < args.runs; ++run) {
    for (const Figure& figure : kFigures)
      comparison.Measure(
          figure.name, "ms", 5, [&] { return TimeScan(figure.range, port, figure.devices); },
          [&] { return TimePlainScan(figure.first, port, figure.devices); });
    if (!silent) continue;
    comparison.Measure(
        "silent /22, default jobs", "ms", 1,
        [&] { return TimeScan("127.0.4.0/22", quiet.port, 0); }, [] { return kConnectTimeoutMs; });
  }
  comparison.PrintMedians();
  return 0;
}
