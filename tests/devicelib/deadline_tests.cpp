// The library's time-outs hold whatever a peer sends, and a link whose
// wake-up cannot be made is not handed out.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "tests/devicelib/abi_client.h"
#include "tests/support/fault_peer.h"

namespace {

using Clock = std::chrono::steady_clock;
using fault_peer::FaultPeer;
using fault_peer::Mode;
using fault_peer::Transport;
using torvak_client::EmulatorTest;

// Generous: the calls must end near their time-out, not seconds later.
constexpr long long kMarginMs = 400;

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::int32_t Open(const FaultPeer& peer, Transport transport) {
  return transport == Transport::kTcp
             ? TORVAK_INIT("brisel.dll", "127.0.0.1", peer.Port(), 0, 0, 0)
             : TORVAK_INIT("camoret.dll", peer.PtyPath().c_str(), 1, 115200, 0, 0);
}

struct Case {
  Transport transport;
  Mode mode;
};

const char* Name(Transport t) { return t == Transport::kTcp ? "tcp" : "pty"; }

TEST(Deadline, CommandEndsAtItsTimeOutWhateverThePeerSends) {
  const Case cases[] = {
      {Transport::kTcp, Mode::kOtherSequence}, {Transport::kTcp, Mode::kGarbage},
      {Transport::kTcp, Mode::kTrickle},       {Transport::kPty, Mode::kOtherDevice},
      {Transport::kPty, Mode::kOtherSequence}, {Transport::kPty, Mode::kTrickle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Name(c.transport)) + " " + fault_peer::Name(c.mode));
    FaultPeer peer(c.transport, c.mode, true);
    const std::int32_t h = Open(peer, c.transport);
    ASSERT_NE(h, 0);
    for (int i = 0; i < 2; ++i) {  // the second call meets what the first left behind
      const auto start = Clock::now();
      const std::uint16_t code = torvak_client::Read(h, "APN", 500).code;
      const long long took = MsSince(start);
      EXPECT_TRUE(code == TORVAK_FAIL_TIMEOUT || code == TORVAK_FAIL_CORRUPT) << code;
      EXPECT_GE(took, 490);
      EXPECT_LT(took, 500 + kMarginMs);
    }
    const auto start = Clock::now();
    TORVAK_CLOSE(h);
    EXPECT_LT(MsSince(start), 200 + kMarginMs);
  }
}

TEST(Deadline, HandshakeEndsAtItsTimeOutWhateverThePeerSends) {
  const Case cases[] = {
      {Transport::kTcp, Mode::kOtherSequence},
      {Transport::kTcp, Mode::kGarbage},
      {Transport::kTcp, Mode::kTrickle},
      {Transport::kPty, Mode::kOtherDevice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Name(c.transport)) + " " + fault_peer::Name(c.mode));
    FaultPeer peer(c.transport, c.mode, false);
    const auto start = Clock::now();
    EXPECT_EQ(Open(peer, c.transport), 0);
    EXPECT_LT(MsSince(start), 1500 + kMarginMs);
  }
}

int OpenDescriptors() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator{}));
}

// With room for the socket but not for the link's wake-up (the descriptors
// of its I/O context), no handle comes back: a close from another thread
// could not cut its waits short.
TEST_F(EmulatorTest, NoHandleWithoutAWakeUpPipe) {
  StartEmulator({"--quiet"});
  // One connection first: the sanitizer checks a type the first time it meets
  // it and needs a descriptor of its own for that, which would be missing
  // below.
  TORVAK_CLOSE(torvak_client::ConnectTcp(Port()));
  const int before = OpenDescriptors();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  const int lowest = dup(0);
  ASSERT_GE(lowest, 0);
  close(lowest);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowest) + 1;  // exactly one descriptor free
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  const std::int32_t h = torvak_client::ConnectTcp(Port());
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(h, 0);
  if (h != 0) TORVAK_CLOSE(h);
  EXPECT_EQ(OpenDescriptors(), before) << "the socket is closed again";
  const std::int32_t again = torvak_client::ConnectTcp(Port());
  EXPECT_NE(again, 0);
  TORVAK_CLOSE(again);
}

}  // namespace
