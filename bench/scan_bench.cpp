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
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/compare.h"
#include "bench/emulated_fleet.h"
#include "tests/cli/cli_process.h"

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

// A port on which the kernel drops every SYN to any 127.x address: a
// listener on 0.0.0.0 with no backlog, filled by one connection that is
// never accepted.
class SilentPort {
 public:
  SilentPort() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in any = Address(INADDR_ANY, 0);
    socklen_t size = sizeof any;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&any), size) != 0 ||
        ::listen(listener_, 0) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&any), &size) != 0)
      return;
    port = ntohs(any.sin_port);
    filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local = Address(INADDR_LOOPBACK, port);
    if (::connect(filler_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) port = 0;
  }
  ~SilentPort() {
    ::close(filler_);
    ::close(listener_);
  }

  // Whether a connect to another address on the port goes unanswered for
  // waitMs (a check of the set-up, not of the program).
  bool Drops(std::uint32_t host, int waitMs) const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Address(host, port);
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    bool dropped = false;
    if (rc != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      dropped = ::poll(&p, 1, waitMs) == 0;
    }
    ::close(fd);
    return dropped;
  }

  int port = 0;

 private:
  int listener_ = -1;
  int filler_ = -1;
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
  const std::string port = list.substr(list.find(':') + 1);

  SilentPort quiet;
  const std::uint32_t silentFirst = (127u << 24) | (4u << 8);  // 127.0.4.0/22, no emulator
  if (silent && (quiet.port == 0 || !quiet.Drops(silentFirst + 1, 300))) {
    std::fprintf(stderr, "bench_scan: no port that drops connects could be set up\n");
    return 1;
  }

  std::printf("scan on CPUs %s; %d emulators on 127.0.0.100 and up, port %s\n", args.cpus.c_str(),
              kDevices, port.c_str());
  bench::Comparison comparison("bench_scan", args.runs);
  for (int run = 0; run < args.runs; ++run) {
    comparison.Measure(
        "scan /24, 4 devices", "ms", 5,
        [&] {
          const auto start = bench::Clock::now();
          cli_tests::CliProcess scan({"scan", "127.0.0.0/24", "--port", port});
          const int status = scan.Wait(600s);
          const double ms = bench::MicrosecondsSince(start) / 1000;
          if (status != 0 || CountLines(scan.Out()) != kDevices)
            std::fprintf(stderr, "bench_scan: scan gave %d:\n%s%s", status, scan.Out().c_str(),
                         scan.Err().c_str());
          return ms;
        },
        [&] {
          const auto start = bench::Clock::now();
          const int found = PlainConnectScan((127u << 24) + 1, 254, std::stoi(port));
          const double ms = bench::MicrosecondsSince(start) / 1000;
          if (found != kDevices) std::fprintf(stderr, "bench_scan: plain scan found %d\n", found);
          return ms;
        });
    comparison.Measure(
        "scan /24, no device", "ms", 5,
        [&] {
          const auto start = bench::Clock::now();
          cli_tests::CliProcess scan({"scan", "127.0.1.0/24", "--port", port});
          const int status = scan.Wait(600s);
          const double ms = bench::MicrosecondsSince(start) / 1000;
          if (status != 3) std::fprintf(stderr, "bench_scan: scan gave %d\n", status);
          return ms;
        },
        [&] {
          const auto start = bench::Clock::now();
          const int found = PlainConnectScan((127u << 24) + (1u << 8) + 1, 254, std::stoi(port));
          const double ms = bench::MicrosecondsSince(start) / 1000;
          if (found != 0) std::fprintf(stderr, "bench_scan: plain scan found %d\n", found);
          return ms;
        });
    if (!silent) continue;
    comparison.Measure(
        "silent /22, default jobs", "ms", 1,
        [&] {
          const auto start = bench::Clock::now();
          cli_tests::CliProcess scan(
              {"scan", "127.0.4.0/22", "--port", std::to_string(quiet.port)});
          const int status = scan.Wait(600s);
          const double ms = bench::MicrosecondsSince(start) / 1000;
          if (status != 3 || !scan.Out().empty())
            std::fprintf(stderr, "bench_scan: silent scan gave %d:\n%s%s", status,
                         scan.Out().c_str(), scan.Err().c_str());
          return ms;
        },
        [] { return kConnectTimeoutMs; });
  }
  comparison.PrintMedians();
  return 0;
}
