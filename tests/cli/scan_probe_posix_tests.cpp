// The scan's probe where only POSIX can set the scene or look: a port that
// drops every connect, a lowered descriptor limit, and what the probe's
// sockets leave to the workers started while they are open.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "cli/probe.h"
#include "cli/probe_system.h"
#include "tests/cli/scan_probe.h"
#include "tests/support/posix/dropping_port.h"

namespace {

using namespace std::chrono_literals;

// This process's open descriptors.
std::set<int> OpenDescriptors() {
  std::set<int> open;
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return open;
  const int own = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir))
    if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != own)
      open.insert(std::atoi(entry->d_name));
  ::closedir(dir);
  return open;
}

// A connect still in flight while a worker starts must not be inherited:
// the address would see it end only with the worker.
TEST(ScanProbe, ItsSocketsAreClosedOnExec) {
  test_support::DroppingPort silent;
  ASSERT_NE(silent.port, 0);
  const std::set<int> before = OpenDescriptors();
  cli::Probe probe(0x7f000a01, 2, silent.port, cli::kConnectTimeout, 4);
  probe.RunUntil(cli::Probe::Clock::now());
  ASSERT_EQ(probe.InFlight(), 2u);

  int sockets = 0;
  for (const int fd : OpenDescriptors()) {
    if (before.count(fd)) continue;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
    ++sockets;
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << "descriptor " << fd;
  }
  EXPECT_EQ(sockets, 2);
}

TEST(ScanProbe, AnAddressThatNeverAnswersIsGivenUpAtTheTimeOut) {
  test_support::DroppingPort silent;
  ASSERT_NE(silent.port, 0);
  // More addresses than may be in flight: the later ones wait for the
  // earlier ones' time-outs.
  cli::Probe probe(0x7f000a01, 6, silent.port, 50ms, 4);
  EXPECT_TRUE(cli_tests::HandedOn(probe).empty());
  EXPECT_TRUE(probe.Done());
  EXPECT_EQ(probe.Refused(), 6u);
}

TEST(ScanProbe, RaisesTheSoftDescriptorLimitToTheHardOne) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  if (before.rlim_max < 512) GTEST_SKIP() << "hard limit too low to lower the soft one under it";
  rlimit lowered = before;
  lowered.rlim_cur = 256;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);

  const std::uint64_t got = cli::RaiseDescriptorLimit();
  rlimit after{};
  getrlimit(RLIMIT_NOFILE, &after);
  setrlimit(RLIMIT_NOFILE, &before);
  EXPECT_EQ(after.rlim_cur, before.rlim_max);
  EXPECT_EQ(got, before.rlim_max == RLIM_INFINITY ? UINT64_MAX : before.rlim_max);
}

}  // namespace
