// The emulator program on a pseudo-terminal and under POSIX signals.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "protocol/codes.h"
#include "protocol/decoder.h"
#include "tests/devicelib/abi_client.h"
#include "tests/support/timing.h"

namespace {

using namespace std::chrono_literals;
using torvak_client::EmulatorTest;
using Bytes = std::vector<std::uint8_t>;

// Where the symlink at path leads; empty when there is none.
std::string LinkTarget(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw, so a missing path or a regular file both come back as
  // the empty string.
  const auto target = std::filesystem::read_symlink(path, ec);
  return ec ? std::string() : target.string();
}

std::int32_t OpenPty(const std::string& link) {
  // The tests take a handle of 0 as a failed open.
  return TORVAK_INIT("camoret.dll", link.c_str(), 1, 115200, 0, 0);
}

TEST_F(EmulatorTest, RestartOverAPtyHappensWhenTheClientCloses) {
  StartEmulator({"--pty", PtyPath()});
  const int h = OpenPty(PtyPath());
  ASSERT_NE(h, 0);
  EXPECT_EQ(torvak_client::Command(h, 1004), TORVAK_REPLY_OK);
  // The restart is awaited only after the close, since the test expects it to wait for the client
  // to go.
  TORVAK_CLOSE(h);
  EXPECT_TRUE(emulator_.WaitForOutput("restart: done", test_support::Latest()))
      << emulator_.Output();
  // A second open over the same link shows that the line still serves clients after the restart.
  const int again = OpenPty(PtyPath());
  EXPECT_NE(again, 0) << "the line serves the next client";
  TORVAK_CLOSE(again);
}

TEST_F(EmulatorTest, NextClientsFrameRightAfterAnEndOfSessionIsAnswered) {
  StartEmulator({"--pty", PtyPath()});
  // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
  const int fd = open(PtyPath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  termios tio{};
  tcgetattr(fd, &tio);
  // Raw mode stops the line discipline from echoing or translating bytes, which would alter binary
  // frames.
  cfmakeraw(&tio);
  tcsetattr(fd, TCSANOW, &tio);
  protocol::Frame bye, hello;
  bye.code = protocol::kBye;
  bye.device = hello.device = 1;
  hello.code = protocol::kHello;
  hello.sequence = 7;
  Bytes both = protocol::Encode(bye);
  const Bytes second = protocol::Encode(hello);
  // One write puts the hello right behind the end-of-session frame, so the emulator may get both
  // in a single read.
  both.insert(both.end(), second.begin(), second.end());
  ASSERT_EQ(write(fd, both.data(), both.size()), static_cast<ssize_t>(both.size()));
  protocol::FrameDecoder decoder;
  std::optional<protocol::Frame> reply;
  // This is at most 20 polls of 100 ms, about 2 s in all. The decoder keeps partial frames between
  // reads, and Next yields only a whole one.
  for (int i = 0; i < 20 && !reply; ++i) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    std::uint8_t buf[256];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) decoder.Feed(buf, static_cast<std::size_t>(n));
    reply = decoder.Next();
  }
  close(fd);
  ASSERT_TRUE(reply) << emulator_.Output();
  // Sequence 7 ties the reply to the hello and not to the end-of-session frame.
  EXPECT_EQ(reply->sequence, 7);
}

TEST_F(EmulatorTest, TermSignalEndsItNormally) {
  StartEmulator();
  // Its exit code, 128 + the signal had the signal ended it.
  EXPECT_EQ(emulator_.Stop(SIGTERM), 0);
  // The log line shows the program went through its own shutdown.
  EXPECT_TRUE(emulator_.WaitForOutput("stopped", test_support::Latest())) << emulator_.Output();
}

TEST_F(EmulatorTest, PtyPathTakenByAFileIsRefusedAtStart) {
  { std::ofstream(PtyPath()) << "a regular file"; }
  harness::EmulatorProcess bad;
  std::string error;
  EXPECT_FALSE(bad.Start({"--store", StorePath(), "--pty", PtyPath()}, &error));
  EXPECT_NE(error.find("not a symlink"), std::string::npos) << error;
}

TEST_F(EmulatorTest, SecondEmulatorOnALinkInUseRefusesAndLeavesTheLinkAlone) {
  StartEmulator({"--pty", PtyPath()});
  const std::string first = LinkTarget(PtyPath());
  ASSERT_FALSE(first.empty());
  harness::EmulatorProcess second;
  std::string error;
  // A store of its own leaves the link as the one thing the two emulators share.
  EXPECT_FALSE(second.Start({"--pty", PtyPath(), "--store", dir_.Path() + "/second.txt"}, &error));
  // The message names the lock file kept beside the link, at the link's path plus ".lock".
  EXPECT_NE(error.find(PtyPath() + ": in use by another emulator (" + PtyPath() + ".lock)"),
            std::string::npos)
      << error;
  EXPECT_EQ(LinkTarget(PtyPath()), first) << "the link still leads to the first emulator";
  const std::int32_t h = OpenPty(PtyPath());
  ASSERT_NE(h, 0) << "the first emulator is still reachable";
  EXPECT_EQ(torvak_client::Write(h, "APN=first"), TORVAK_REPLY_OK);
  TORVAK_CLOSE(h);
}

// A link left by a killed emulator is replaced; a stopping emulator removes
// its own link, not one somebody else put in its place.
TEST_F(EmulatorTest, StaleLinkIsReplacedAndOnlyTheEmulatorsOwnLinkIsRemoved) {
  StartEmulator({"--pty", PtyPath()});
  // SIGKILL gives the process no chance to clean up, so its link stays behind.
  emulator_.Stop(SIGKILL);
  ASSERT_FALSE(LinkTarget(PtyPath()).empty()) << "a killed emulator leaves its link";
  StartEmulator({"--pty", PtyPath()});
  const std::int32_t h = OpenPty(PtyPath());
  EXPECT_NE(h, 0) << "the stale link leads to the new emulator";
  TORVAK_CLOSE(h);
  emulator_.Stop(SIGTERM);
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // existing.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(PtyPath())))
      << "its own link goes with it";

  StartEmulator({"--pty", PtyPath()});
  const std::string other = dir_.Path() + "/other-device";
  std::filesystem::remove(PtyPath());
  // The link now leads to a path that no emulator made.
  std::filesystem::create_symlink(other, PtyPath());
  emulator_.Stop(SIGTERM);
  EXPECT_EQ(LinkTarget(PtyPath()), other) << "somebody else's link stays";
}

}  // namespace
