// The emulator out of descriptors, a store that is a FIFO, and a store whose
// permissions must be honoured.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "protocol/codes.h"
#include "tests/devicelib/abi_client.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/text.h"
#include "tests/support/timing.h"

namespace {

using namespace std::chrono_literals;
using test_support::Count;
using test_support::Latest;
using test_support::LatestMs;
using test_support::MsSince;
using test_support::Slurp;
using torvak_client::EmulatorTest;

// Keeps the setuid, setgid and sticky bits as well as the permissions; a path that cannot be
// stat'ed reads as 0, which no case in this file expects after a write.
unsigned Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// User and system CPU time of a process, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in /proc/PID/stat is in parentheses and may itself hold spaces or ')', so
  // parsing starts two characters past the last ')', at the state field; the counter starts at 3
  // so that i matches the field numbers of proc(5), where 14 is utime and 15 is stime.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

int ConnectRaw(int port) {
  // A bare socket outside the device library, so each one is just a connection the emulator must
  // accept; SOCK_CLOEXEC keeps it from being inherited by processes started later.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return fd;
}

TEST_F(EmulatorTest, OutOfDescriptorsItPausesAcceptingAndServesAgainLater) {
  if (!test_support::ordinary_user::OnPath("prlimit"))
    GTEST_SKIP() << "prlimit (util-linux) is not installed";
  // Soft and hard descriptor limits of 32 for the emulator, so the 48 connections below must
  // exhaust them.
  prefix_ = {"prlimit", "--nofile=32:32"};
  StartEmulator({"--quiet"});
  std::vector<int> clients;
  for (int i = 0; i < 48; ++i) clients.push_back(ConnectRaw(Port()));
  ASSERT_TRUE(emulator_.WaitForOutput("cannot accept", Latest())) << emulator_.Output();

  // Over the one-second window the emulator must use under half a second of CPU; with 100 ticks a
  // second, that is fewer than 50 ticks.
  const long before = CpuTicks(emulator_.Pid());
  std::this_thread::sleep_for(1s);  // a measuring window, not a synchronisation
  const long used = CpuTicks(emulator_.Pid()) - before;
  EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 2) << "no busy retrying while descriptors are out";
  EXPECT_EQ(Count(emulator_.Output(), "cannot accept"), 1) << "logged once while it lasts";

  for (int fd : clients) close(fd);
  std::int32_t h = 0;
  // Up to five attempts, because the emulator may take a moment to notice that descriptors are
  // free again; ConnectTcp returns 0 on failure.
  for (int attempt = 0; attempt < 5 && h == 0; ++attempt) h = torvak_client::ConnectTcp(Port());
  EXPECT_NE(h, 0) << emulator_.Output();
  EXPECT_EQ(torvak_client::Write(h, "APN=again"), TORVAK_REPLY_OK);
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, StoreThatIsAFifoIsRefusedAtStart) {
  const std::string fifo = dir_.Path() + "/fifo.txt";
  // Opening a FIFO for reading blocks until a writer appears, so the time limit below shows that
  // the file type is rejected before any open hangs.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  harness::EmulatorProcess bad;
  std::string error;
  const auto start = test_support::Clock::now();
  EXPECT_FALSE(bad.Start({"--store", fifo, "--tcp", "127.0.0.1:0"}, &error));
  EXPECT_NE(error.find(fifo + ": not a regular file"), std::string::npos) << error;
  EXPECT_LT(MsSince(start), LatestMs(0)) << "refused, not stuck";
}

// As an ordinary user: a store it may not write is not written, a replaced
// store keeps its mode and a new one is for its owner only.
TEST_F(EmulatorTest, StoreHonoursItsPermissions) {
  // Unavailable returns an empty string when an ordinary user can execute the emulator binary, and
  // the reason otherwise.
  if (const auto why =
          test_support::ordinary_user::Unavailable(harness::EmulatorProcess::BinaryPath(), X_OK);
      !why.empty())
    GTEST_SKIP() << why;
  if (test_support::ordinary_user::IsRoot() && !test_support::ordinary_user::OnPath("setpriv"))
    GTEST_SKIP() << "setpriv (util-linux) is not installed";
  prefix_ = test_support::ordinary_user::CommandPrefix();
  // World-writable, so the ordinary user can create or replace the store inside it.
  test_support::ordinary_user::GiveTo(dir_.Path(), 0777);
  struct Case {
    const char* content;  // nullptr: no store yet
    unsigned mode;
    bool writable;
    unsigned modeAfter;
  } cases[] = {
      {"A=old\n", 0444, false, 0444}, {"A=old\n", 0640, true, 0640}, {nullptr, 0, true, 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    std::filesystem::remove(StorePath());
    if (c.content) {
      { std::ofstream(StorePath()) << c.content; }
      test_support::ordinary_user::GiveTo(StorePath(), c.mode);
    }
    StartEmulator();
    const std::int32_t h = torvak_client::ConnectTcp(Port());
    ASSERT_NE(h, 0);
    const std::uint16_t code = torvak_client::Write(h, "A=new");
    if (c.writable) {
      EXPECT_EQ(code, TORVAK_REPLY_OK);
    } else {
      EXPECT_EQ(code, TORVAK_REPLY_STORE_FAILED);
      EXPECT_EQ(Slurp(StorePath()), c.content);
      EXPECT_EQ(torvak_client::Read(h, "A").value, "old") << "nothing changed";
    }
    EXPECT_EQ(Mode(StorePath()), c.modeAfter);
    TORVAK_CLOSE(h);
    // Each case needs a fresh emulator that loads the store prepared for that case.
    emulator_.Stop(SIGTERM);
  }
}

}  // namespace
