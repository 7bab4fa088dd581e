/*
 * Runs the emulator on POSIX. Start spawns it with stdout and stderr on one pipe, and a reader
 * thread appends that output to output_ under mutex_, notifying changed_ so that waits for output
 * wake. Stop kills and reaps the child, then joins the reader, which ends once the pipe closes.
 * TempDir comes from mkdtemp.
 */
#include "emulator/harness/emulator_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace harness {

std::string EmulatorProcess::BinaryPath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "device-emulator")
      .string();
}

EmulatorProcess::~EmulatorProcess() {
  if (pid_ > 0) Stop(SIGKILL);
  if (reader_.joinable()) reader_.join();
}

bool EmulatorProcess::Start(const std::vector<std::string>& args, std::string* error,
                            const std::vector<std::string>& prefix) {
  const std::string binary = BinaryPath();
  std::vector<std::string> all = prefix;
  all.push_back(binary);
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Stop joins the old reader first, so clearing output_ here cannot race with it.
  if (pid_ > 0) Stop(SIGKILL);
  {
    std::lock_guard lock(mutex_);
    output_.clear();
    eof_ = false;
    port_ = 0;
  }
  exitCode_ = -1;
  int fds[2];
  // dup2 gives the child fds 1 and 2 without close-on-exec, while the original pipe ends close at
  // exec.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    *error = "pipe failed";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  const int rc = posix_spawnp(&pid_, all.front().c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the write end, so the reader sees end of file once the child's copies close.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    pid_ = -1;
    *error = "cannot start " + binary;
    return false;
  }
  reader_ = std::thread([this, fd = fds[0]] { Drain(fd); });

  if (!AwaitReady(error)) {
    Stop(SIGKILL);
    return false;
  }
  return true;
}

void EmulatorProcess::Drain(std::intptr_t pipe) {
  const int fd = static_cast<int>(pipe);
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    // An interrupted read is retried; an error or end of file marks eof_ and wakes waiters.
    if (n < 0 && errno == EINTR) continue;
    std::lock_guard lock(mutex_);
    if (n <= 0) {
      eof_ = true;
      changed_.notify_all();
      break;
    }
    output_.append(buf, static_cast<std::size_t>(n));
    changed_.notify_all();
  }
  close(fd);
}

int EmulatorProcess::Stop(int signal) {
  int status = 0;
  if (pid_ <= 0) return status;
  kill(pid_, signal);
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  // A child ended by SIGKILL (9), for example, records 137; the raw wait status is what gets
  // returned.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (reader_.joinable()) reader_.join();
  return status;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pellmora-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace harness
