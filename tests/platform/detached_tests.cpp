// Detached launches, as used for the ARP flush.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/posix/detached.h"
#include "tests/support/temp_dir.h"
#include "tests/support/timing.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using test_support::TempDir;

bool NoChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

// What a writer puts into the FIFO at path, once it opens it: waits at
// most timeoutMs for it. Opened without blocking, so a program that never
// runs cannot hang the test; until a first writer comes, poll reports no
// hang-up on a FIFO.
std::string ReadFifo(const std::string& path, int timeoutMs) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return {};
  std::string text;
  pollfd wait{fd, POLLIN, 0};
  while (::poll(&wait, 1, timeoutMs) > 0) {
    char buffer[64];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

TEST(LaunchDetached, RunsOnItsOwnWithOutputDiscardedAndLeavesNoChild) {
  TempDir dir;
  const std::string report = dir / "report", ready = dir / "pid";
  ASSERT_EQ(::mkfifo(ready.c_str(), 0600), 0);
  // The shell records where its own input and output go, then tells its pid
  // through the FIFO and becomes a long sleeper that the call must not wait for.
  const std::string script =
      "r=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2); echo \"$r\" > '" + report +
      "'; echo $$ > '" + ready + "'; echo noise; echo noise >&2; exec sleep 30";
  const auto started = test_support::Clock::now();
  LaunchDetached({"sh", "-c", script});
  EXPECT_LT(test_support::MsSince(started), test_support::LatestMs(0));
  EXPECT_TRUE(NoChildLeft());

  const pid_t pid = static_cast<pid_t>(std::stol("0" + ReadFifo(ready, 10000)));
  ASSERT_GT(pid, 0) << "the program did not run";
  EXPECT_EQ(::getsid(pid), pid);

  std::ifstream in(report);
  std::string target;
  for (int fd = 0; fd < 3; ++fd) {
    std::getline(in, target);
    EXPECT_EQ(target, "/dev/null") << "descriptor " << fd;
  }
  ::kill(pid, SIGKILL);  // the sleeper started above, by its id
}

TEST(LaunchDetached, ProgramThatCannotStartGoesUnnoticed) {
  LaunchDetached({});
  LaunchDetached({"pellmora-no-such-program"});
  LaunchDetached({"/nonexistent/program", "-d"});
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
}  // namespace platform
