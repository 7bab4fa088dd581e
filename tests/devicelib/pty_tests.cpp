// The library's serial transport against the emulator on a pseudo-terminal.
#include <chrono>
#include <thread>

#include "tests/devicelib/abi_client.h"
#include "tests/support/timing.h"

namespace {

using test_support::Clock;
using test_support::LatestMs;
using test_support::MsSince;

// Each test starts the emulator on the pseudo-terminal as device number 3, and Open's defaults
// match it, so a bare Open() reaches that device at 115200 baud.
class PtyTest : public torvak_client::EmulatorTest {
 protected:
  void SetUp() override { StartEmulator({"--pty", PtyPath(), "--device-number", "3"}); }
  int Open(int number = 3, int baud = 115200) {
    return TORVAK_INIT("camoret.dll", PtyPath().c_str(), number, baud, 0, 0);
  }
};

TEST_F(PtyTest, HandshakeReadAndWrite) {
  const int h = Open();
  ASSERT_NE(h, 0);
  EXPECT_EQ(torvak_client::Command(h, 1003, 2000), TORVAK_REPLY_OK);
  EXPECT_EQ(torvak_client::Write(h, "ModemDialNumber=*99***1#"), TORVAK_REPLY_OK);
  EXPECT_EQ(torvak_client::Read(h, "ModemDialNumber").value, "*99***1#");
  // The hidden option is written encoded and must then read back plainly as "2" under its own
  // name.
  EXPECT_EQ(torvak_client::Write(h, torvak_client::EncodeHidden("~MODEM=2", 192)), TORVAK_REPLY_OK);
  EXPECT_EQ(torvak_client::Read(h, "~MODEM").value, "2");
  TORVAK_CLOSE(h);
}

TEST_F(PtyTest, OtherDeviceNumberOrUnsupportedRateGivesNoHandle) {
  const auto start = Clock::now();
  // Device number 4 gets no answer on this line, so the open must give up within the handshake's
  // 1500 ms time-out instead of hanging.
  EXPECT_EQ(Open(4), 0) << "another device on the line does not answer";
  EXPECT_LT(MsSince(start), LatestMs(1500)) << "the handshake's time-out";
  EXPECT_EQ(Open(3, 12345), 0);
  EXPECT_EQ(Open(3, 0), 0);
  EXPECT_EQ(Open(70000), 0);
  const int h = Open();
  EXPECT_NE(h, 0);
  TORVAK_CLOSE(h);
}

TEST_F(PtyTest, PortIsOpenedExclusively) {
  const int first = Open();
  ASSERT_NE(first, 0);
  EXPECT_EQ(Open(), 0) << "a second open of a port in use must fail";
  TORVAK_CLOSE(first);
  const int again = Open();
  EXPECT_NE(again, 0) << "free again after close\n" << emulator_.Output();
  // After a close, the next open of the same port gets a new handle value rather than the freed
  // one.
  EXPECT_NE(again, first);
  TORVAK_CLOSE(again);
}

TEST_F(PtyTest, TimeOutThenStaleReplyDiscarded) {
  // The emulator is restarted so that replies to code 11 come 400 ms late. The read of A times out
  // at 100 ms, and its late reply must not be taken as the answer to B.
  emulator_.Stop(SIGKILL);
  StartEmulator(
      {"--pty", PtyPath(), "--device-number", "3", "--delay", "400", "--delay-code", "11"});
  const int h = Open();
  ASSERT_NE(h, 0);
  ASSERT_EQ(torvak_client::Write(h, "A=alpha"), TORVAK_REPLY_OK);
  ASSERT_EQ(torvak_client::Write(h, "B=beta"), TORVAK_REPLY_OK);
  EXPECT_EQ(torvak_client::Read(h, "A", 100).code, TORVAK_FAIL_TIMEOUT);
  EXPECT_EQ(torvak_client::Read(h, "B", 3000).value, "beta");
  TORVAK_CLOSE(h);
}

TEST_F(PtyTest, DeviceGoneFailsFast) {
  const int h = Open();
  ASSERT_NE(h, 0);
  // With the emulator killed, each of two commands must fail within LatestMs(0) rather than
  // waiting out its 2000 ms. The second command checks that the failed state lasts.
  emulator_.Stop(SIGKILL);
  for (int i = 0; i < 2; ++i) {
    const auto start = Clock::now();
    EXPECT_NE(torvak_client::Command(h, 1003, 2000), TORVAK_REPLY_OK);
    EXPECT_LT(MsSince(start), LatestMs(0));
  }
  TORVAK_CLOSE(h);
}

TEST_F(PtyTest, CloseFromAnotherThreadCutsAWaitShort) {
  emulator_.Stop(SIGKILL);
  // The emulator never answers code 11, so an unanswered request stays pending until the handle is
  // closed from another thread.
  StartEmulator({"--pty", PtyPath(), "--device-number", "3", "--no-reply", "11"});
  const int h = Open();
  ASSERT_NE(h, 0);
  ExpectCloseCutsUnansweredReadShort(h);
}

}  // namespace
