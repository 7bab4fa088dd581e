// KillProcessByName against sleeping processes this test starts itself.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "device/Vandrel.h"
#include "tests/support/exec_finished.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A copy of sleep, started with the given argv[0].
pid_t StartSleeper(const fs::path& program, const std::string& argv0) {
  // argv needs writable char pointers, so both arguments live in local strings that outlast the
  // posix_spawn call; 30 seconds keeps each sleeper running well past the test.
  std::string arg0 = argv0, seconds = "30";
  char* argv[] = {arg0.data(), seconds.data(), nullptr};
  pid_t pid = 0;
  // A failed spawn gives 0, which the caller's ASSERT rejects, since no child has pid 0.
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return 0;
  return pid;
}

// True when the child ended within a bounded wait (2 s), then reaped: its
// process descriptor turns readable when it ends.
bool Ended(pid_t pid) {
  // A pid that can no longer be opened, such as one already reaped, counts as not ended.
  const int descriptor = pidfd_open(pid, 0);
  if (descriptor < 0) return false;
  pollfd ending{descriptor, POLLIN, 0};
  // poll gives 1 once the descriptor turns readable and 0 after the 2000 ms timeout.
  const bool ended = poll(&ending, 1, 2000) == 1;
  close(descriptor);
  // The && skips waitpid for a child still running, so this call never blocks.
  return ended && waitpid(pid, nullptr, 0) == pid;
}

TEST(KillProcessByName, EndsEveryMatchAndSparesLongerNames) {
  const fs::path dir = fs::temp_directory_path() / ("pellmora-kill-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path program = dir / "dulvane.dll";
  // Every sleeper runs this one file, so only argv[0] tells them apart.
  fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);

  const pid_t plain = StartSleeper(program, "dulvane.dll");
  const pid_t capitals = StartSleeper(program, "DULVANE.DLL");
  const pid_t fullPath = StartSleeper(program, program.string());
  const pid_t longer = StartSleeper(program, "xdulvane.dll");
  ASSERT_TRUE(plain && capitals && fullPath && longer);
  ASSERT_TRUE(test_support::ExecFinished(plain, "dulvane.dll") &&
              test_support::ExecFinished(capitals, "DULVANE.DLL") &&
              test_support::ExecFinished(fullPath, program.string()) &&
              test_support::ExecFinished(longer, "xdulvane.dll"));

  // Three sleepers match: exact name, other case, and a full path ending in the name. One call is
  // expected to return 1, where no match gives 0.
  EXPECT_EQ(Vandrel::KillProcessByName("dulvane.dll"), 1);
  EXPECT_TRUE(Ended(plain));
  EXPECT_TRUE(Ended(capitals));
  EXPECT_TRUE(Ended(fullPath));
  // With WNOHANG, waitpid gives 0 while the child still runs, so a name that merely ends in the
  // target must not match.
  EXPECT_EQ(waitpid(longer, nullptr, WNOHANG), 0) << "xdulvane.dll must survive";

  for (pid_t pid : {plain, capitals, fullPath, longer}) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, WNOHANG);
  }
  // Waits up to 2 s for the killed survivor and reaps it.
  Ended(longer);
  fs::remove_all(dir);
}

TEST(KillProcessByName, NothingMatchingGivesZero) {
  EXPECT_EQ(Vandrel::KillProcessByName("no-such-program-pellmora.exe"), 0);
}

}  // namespace
