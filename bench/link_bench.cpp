// bench_link: the device library's connection against plain programs doing
// the same exchange with blocking system calls, all on the same CPUs:
//   connect to close over TCP (TORVAK_INIT + TORVAK_CLOSE against a quiet
//   emulator, against socket, connect, hello, reply, bye, close);
//   an option read over TCP and over a pty (TORVAK_SENDCMD against the
//   emulator, against a ping-pong of the same frames between two plain
//   processes), and the plain client against the emulator, which tells the
//   library's share from the emulator's.
// "--loop NAME COUNT" runs one side alone COUNT times (for strace -c): init,
// tcp, pty (the library) or plain-tcp, plain-pty (the plain client against
// the emulator).
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/compare.h"
#include "emulator/harness/emulator_process.h"
#include "protocol/codes.h"
#include "protocol/frame.h"
#include "tests/support/temp_dir.h"
#include "vandrel/torvak.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kConnectsPerRound = 50;
constexpr int kReadsPerRound = 500;
constexpr int kRounds = 20;
constexpr std::uint16_t kPtyDevice = 1;

Bytes Request(std::uint16_t code, std::uint16_t sequence, std::uint16_t device,
              const std::string& payload) {
  protocol::Frame frame;
  frame.code = code;
  frame.sequence = sequence;
  frame.device = device;
  frame.payload = payload;
  return protocol::Encode(frame);
}

// The library's own first and last frames, and an option read.
Bytes Hello(std::uint16_t device) {
  return Request(protocol::kHello, 1, device, protocol::kHelloText);
}
Bytes Bye(std::uint16_t device) { return Request(protocol::kBye, 2, device, ""); }
Bytes ReadApn(std::uint16_t device) {
  return Request(TORVAK_CMD_READ_OPTION, 2, device, std::string("APN", 4));
}

bool WriteAll(int fd, const Bytes& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads exactly size bytes.
bool ReadExactly(int fd, std::uint8_t* into, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = read(fd, into + done, size - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads one whole frame by the length in its header; empty on failure.
Bytes ReadFrame(int fd) {
  std::uint8_t buf[protocol::kMaxFrameSize];
  std::size_t have = 0, need = protocol::kHeaderSize;
  while (have < need) {
    const ssize_t n = read(fd, buf + have, sizeof buf - have);
    if (n <= 0) return {};
    have += static_cast<std::size_t>(n);
    if (have >= protocol::kHeaderSize)
      need = protocol::kHeaderSize + (buf[10] << 8 | buf[11]) + protocol::kTrailerSize;
  }
  return Bytes(buf, buf + have);
}

int ConnectTcp(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(static_cast<std::uint16_t>(port));
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int one = 1;
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0 ||
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  return fd;
}

bool MakeRaw(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  cfmakeraw(&t);
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

// A plain client of the emulator: the handshake done, the option read ready.
struct PlainClient {
  int fd = -1;
  Bytes read;
  std::uint16_t device = 0;

  bool Open(int fd_, std::uint16_t device_) {
    fd = fd_;
    device = device_;
    read = ReadApn(device);
    return fd >= 0 && WriteAll(fd, Hello(device)) && !ReadFrame(fd).empty();
  }
  bool RoundTrip() const { return WriteAll(fd, read) && !ReadFrame(fd).empty(); }
  void Close() {
    if (fd < 0) return;
    WriteAll(fd, Bye(device));
    close(fd);
    fd = -1;
  }
};

// A plain peer in a process of its own: reads a request of the known size and
// answers the reply bytes, until the other end closes. It drops its copy of
// the client's end, so that the client's close ends it.
pid_t StartPlainPeer(int fd, int client, std::size_t requestSize, const Bytes& reply) {
  const pid_t pid = fork();
  if (pid == 0) {
    close(client);
    std::uint8_t buf[protocol::kMaxFrameSize];
    while (ReadExactly(fd, buf, requestSize) && WriteAll(fd, reply)) {
    }
    _exit(0);
  }
  return pid;
}

// A connected loopback TCP pair, or a pty pair in raw mode: {client, peer}.
bool TcpPair(int fds[2]) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bool ok = listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            listen(listener, 1) == 0 &&
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  if (ok) {
    fds[0] = ConnectTcp(ntohs(address.sin_port));
    fds[1] = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    const int one = 1;
    ok = fds[0] >= 0 && fds[1] >= 0 &&
         setsockopt(fds[1], IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) == 0;
  }
  if (listener >= 0) close(listener);
  return ok;
}

bool PtyPair(int fds[2]) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0 || !MakeRaw(slave) || !MakeRaw(master)) return false;
  fds[0] = slave;  // the client's side, as the library's
  fds[1] = master;
  return true;
}

// The floor of a read round trip: a plain ping-pong of the same frames.
class PingPong {
 public:
  PingPong(bool (*pair)(int[2]), const Bytes& request, const Bytes& reply)
      : request_(request), replySize_(reply.size()) {
    int fds[2];
    if (!pair(fds)) return;
    peer_ = StartPlainPeer(fds[1], fds[0], request.size(), reply);
    close(fds[1]);
    fd_ = fds[0];
  }
  ~PingPong() {
    if (fd_ >= 0) close(fd_);
    if (peer_ > 0) waitpid(peer_, nullptr, 0);
  }
  bool Ready() const { return fd_ >= 0 && peer_ > 0; }
  bool RoundTrip() {
    std::uint8_t buf[protocol::kMaxFrameSize];
    return WriteAll(fd_, request_) && ReadExactly(fd_, buf, replySize_);
  }

 private:
  Bytes request_;
  std::size_t replySize_;
  int fd_ = -1;
  pid_t peer_ = -1;
};

// Microseconds per operation over count operations; failures are counted.
int failures = 0;
double PerOperation(int count, const std::function<bool()>& operation) {
  const auto start = bench::Clock::now();
  for (int i = 0; i < count; ++i)
    if (!operation()) ++failures;
  return bench::MicrosecondsSince(start) / count;
}

bool LibraryRead(int handle) {
  char buffer[200] = "APN";
  std::uint16_t code = TORVAK_CMD_READ_OPTION;
  return TORVAK_SENDCMD(handle, &code, buffer, sizeof buffer, 4, 1000) == 1 &&
         code == TORVAK_REPLY_OK;
}

bool LibraryConnectClose(int port) {
  const int handle = TORVAK_INIT("brisel.dll", "127.0.0.1", port, 0, 0, 0);
  return handle != 0 && TORVAK_CLOSE(handle) == 1;
}

bool PlainConnectClose(int port, const Bytes& hello, const Bytes& bye) {
  const int fd = ConnectTcp(port);
  const bool ok = fd >= 0 && WriteAll(fd, hello) && !ReadFrame(fd).empty() && WriteAll(fd, bye);
  if (fd >= 0) close(fd);
  return ok;
}

int OpenPty(const std::string& link) {
  const int fd = open(link.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0 && !MakeRaw(fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

// The reply the emulator gives to the option read, for the floor's peer.
Bytes EmulatorReply(int fd, std::uint16_t device) {
  PlainClient client;
  if (!client.Open(fd, device) || !WriteAll(fd, client.read)) return {};
  Bytes reply = ReadFrame(fd);
  client.Close();
  return reply;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchArguments args = bench::ParseBenchArguments(argc, argv);
  if (!bench::PlaceOn(0, args.cpus)) {
    std::fprintf(stderr, "bench_link: cannot place on CPUs %s\n", args.cpus.c_str());
    return 1;
  }
  test_support::TempDir dir;
  const std::string link = dir.Path() + "/ttyLINK";
  harness::EmulatorProcess emulator;
  std::string error;
  if (!emulator.Start(
          {"--quiet", "--store", dir.Path() + "/store.txt", "--tcp", "127.0.0.1:0", "--pty", link},
          &error)) {
    std::fprintf(stderr, "bench_link: %s\n", error.c_str());
    return 1;
  }
  bench::PlaceOn(static_cast<pid_t>(emulator.Pid()), args.cpus);
  const int port = emulator.Port();

  const int tcp = TORVAK_INIT("brisel.dll", "127.0.0.1", port, 0, 0, 0);
  PlainClient tcpClient;
  if (tcp == 0 || !tcpClient.Open(ConnectTcp(port), 0)) {
    std::fprintf(stderr, "bench_link: cannot connect to the emulator\n");
    return 1;
  }
  // The option every read asks for.
  char line[] = "APN=internet";
  std::uint16_t code = TORVAK_CMD_WRITE_OPTION;
  if (TORVAK_SENDCMD(tcp, &code, line, sizeof line, sizeof line, 2000) != 1 ||
      code != TORVAK_REPLY_OK) {
    std::fprintf(stderr, "bench_link: cannot set the option to read\n");
    return 1;
  }
  const auto ptyLibrary = [&](int count) {
    const int handle = TORVAK_INIT("camoret.dll", link.c_str(), kPtyDevice, 115200, 0, 0);
    if (handle == 0) return ++failures, 0.0;
    const double us = PerOperation(count, [&] { return LibraryRead(handle); });
    TORVAK_CLOSE(handle);
    return us;
  };
  const auto ptyPlain = [&](int count) {
    PlainClient client;
    if (!client.Open(OpenPty(link), kPtyDevice)) return ++failures, 0.0;
    const double us = PerOperation(count, [&] { return client.RoundTrip(); });
    client.Close();
    return us;
  };
  const Bytes hello = Hello(0), bye = Bye(0);

  if (args.rest.size() == 3 && args.rest[0] == "--loop") {
    const int count = std::max(1, std::atoi(args.rest[2].c_str()));
    const std::map<std::string, std::function<void()>> loops = {
        {"init", [&] { PerOperation(count, [&] { return LibraryConnectClose(port); }); }},
        {"tcp", [&] { PerOperation(count, [&] { return LibraryRead(tcp); }); }},
        {"pty", [&] { ptyLibrary(count); }},
        {"plain-tcp", [&] { PerOperation(count, [&] { return tcpClient.RoundTrip(); }); }},
        {"plain-pty", [&] { ptyPlain(count); }},
    };
    const auto loop = loops.find(args.rest[1]);
    if (loop == loops.end()) {
      std::fprintf(stderr, "bench_link: --loop init|tcp|pty|plain-tcp|plain-pty COUNT\n");
      return 2;
    }
    loop->second();
  } else {
    const Bytes tcpReply = EmulatorReply(ConnectTcp(port), 0);
    const Bytes ptyReply = EmulatorReply(OpenPty(link), kPtyDevice);
    PingPong tcpFloor(TcpPair, ReadApn(0), tcpReply);
    PingPong ptyFloor(PtyPair, ReadApn(kPtyDevice), ptyReply);
    if (tcpReply.empty() || ptyReply.empty() || !tcpFloor.Ready() || !ptyFloor.Ready()) {
      std::fprintf(stderr, "bench_link: cannot set up the plain peers\n");
      return 1;
    }
    bench::Comparison comparison("bench_link", args.runs);
    const int n = kReadsPerRound;
    for (int run = 0; run < args.runs; ++run) {
      comparison.Measure(
          "connect to close, TCP", "us", kRounds,
          [&] {
            return PerOperation(kConnectsPerRound, [&] { return LibraryConnectClose(port); });
          },
          [&] {
            return PerOperation(kConnectsPerRound,
                                [&] { return PlainConnectClose(port, hello, bye); });
          });
      comparison.Measure(
          "read round trip, TCP", "us", kRounds,
          [&] { return PerOperation(n, [&] { return LibraryRead(tcp); }); },
          [&] { return PerOperation(n, [&] { return tcpFloor.RoundTrip(); }); });
      comparison.Measure(
          "read round trip, TCP, plain client+emulator", "us", kRounds,
          [&] { return PerOperation(n, [&] { return tcpClient.RoundTrip(); }); },
          [&] { return PerOperation(n, [&] { return tcpFloor.RoundTrip(); }); });
      comparison.Measure(
          "read round trip, pty", "us", kRounds, [&] { return ptyLibrary(n); },
          [&] { return PerOperation(n, [&] { return ptyFloor.RoundTrip(); }); });
      comparison.Measure(
          "read round trip, pty, plain client+emulator", "us", kRounds, [&] { return ptyPlain(n); },
          [&] { return PerOperation(n, [&] { return ptyFloor.RoundTrip(); }); });
    }
    comparison.PrintMedians();
  }
  tcpClient.Close();
  TORVAK_CLOSE(tcp);
  if (failures > 0) {
    std::fprintf(stderr, "bench_link: %d operations failed\n", failures);
    return 1;
  }
  return 0;
}
