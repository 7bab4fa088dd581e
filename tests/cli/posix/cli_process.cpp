// POSIX: pellmora-cli started with posix_spawn, its outputs read through
// pipes, ended with SIGKILL.
#include "tests/cli/cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Declared by hand for the posix_spawnp call below, which passes the test's own environment on to
// the child.
extern char** environ;

namespace cli_tests {

CliProcess::CliProcess(const std::vector<std::string>& args, const std::string& cwd,
                       const std::vector<std::string>& prefix, const std::string& input) {
  std::vector<std::string> all = prefix;
  all.push_back(CliBinaryPath());
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers point into the strings of all, so all must not grow or be destroyed before
  // posix_spawnp has returned.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2], err[2];
  // O_CLOEXEC keeps the original pipe ends out of the child; it holds only the copies placed on 1
  // and 2, so a reader sees end of file once the child and the parent's write ends are gone.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // An empty input gives the child /dev/null, so a program that reads the standard input gets end
  // of file instead of waiting on the test's own input.
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(),
                                   O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = -1;
  // posix_spawnp looks the first word up in PATH, so a prefix such as "prlimit" is found by name.
  if (posix_spawnp(&pid, all.front().c_str(), &actions, nullptr, argv.data(), environ) == 0)
    pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  // Until the parent closes its write ends, read in Drain never returns 0 and the reader threads
  // never end.
  close(out[1]);
  close(err[1]);
  outReader_ = std::thread([this, fd = out[0]] { Drain(fd, &stdout_); });
  errReader_ = std::thread([this, fd = err[0]] { Drain(fd, &stderr_); });
}

CliProcess::~CliProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
  JoinReaders();
}

void CliProcess::Interrupt() const {
  if (pid_ > 0) kill(pid_, SIGINT);
}

int CliProcess::Wait(std::chrono::seconds bound) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  int status = 0;
  // Polls every 10 ms until the child ends; past the bound it is killed and reaped, and -1 is
  // returned with the readers left for the destructor to join.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  // Joining after reaping lets Out and Err hold everything the child wrote.
  JoinReaders();
  // An end by signal gives 128 plus its number, e.g. SIGKILL (9) gives 137, as a shell would
  // report it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void CliProcess::Drain(std::intptr_t pipe, std::string* text) {
  const int fd = static_cast<int>(pipe);
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is tried again; only an error or end of file ends the loop.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text->append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
}

}  // namespace cli_tests
