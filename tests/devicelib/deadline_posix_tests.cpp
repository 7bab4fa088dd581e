// The library's time-outs hold whatever a peer on a serial line sends, and a
// link whose wake-up cannot be made is not handed out: POSIX, with a
// pseudo-terminal and descriptor limits.
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "tests/devicelib/deadline_check.h"
#include "tests/support/posix/fault_peer_pty.h"

namespace {

using deadline_check::ExpectCommandsEndAtTheirTimeOut;
using deadline_check::ExpectHandshakeEndsAtItsTimeOut;
using test_support::fault_peer::Mode;
using test_support::fault_peer::PtyEndpoint;
using torvak_client::EmulatorTest;

std::int32_t OpenPty(const PtyEndpoint& peer) {
  return TORVAK_INIT("camoret.dll", peer.Path().c_str(), 1, 115200, 0, 0);
}

TEST(Deadline, CommandOverSerialEndsAtItsTimeOutWhateverThePeerSends) {
  for (Mode mode : {Mode::kOtherDevice, Mode::kOtherSequence, Mode::kTrickle})
    ExpectCommandsEndAtTheirTimeOut(mode, OpenPty);
}

TEST(Deadline, HandshakeOverSerialEndsAtItsTimeOutWhenAnotherDeviceAnswers) {
  ExpectHandshakeEndsAtItsTimeOut(Mode::kOtherDevice, OpenPty);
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
