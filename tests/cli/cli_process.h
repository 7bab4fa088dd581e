#pragma once
// Runs pellmora-cli (beside the test program) as a child process with its
// output collected; ended only by its own process id.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace cli_tests {

class CliProcess {
 public:
  // Runs in the folder cwd when given.
  explicit CliProcess(const std::vector<std::string>& args, const std::string& cwd = {}) {
    const std::string binary =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pellmora-cli").string();
    std::vector<std::string> all{binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    outReader_ = std::thread([this, fd = out[0]] { Drain(fd, &stdout_); });
    errReader_ = std::thread([this, fd = err[0]] { Drain(fd, &stderr_); });
  }
  ~CliProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (outReader_.joinable()) outReader_.join();
    if (errReader_.joinable()) errReader_.join();
  }

  pid_t Pid() const { return pid_; }
  void Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
  }

  // The exit status; -1 when it did not exit within the bound (then killed).
  int Wait(std::chrono::seconds bound = std::chrono::seconds(90)) {
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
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
    if (outReader_.joinable()) outReader_.join();
    if (errReader_.joinable()) errReader_.join();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // Complete after Wait.
  const std::string& Out() const { return stdout_; }
  const std::string& Err() const { return stderr_; }

 private:
  static void Drain(int fd, std::string* text) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      text->append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
  }

  pid_t pid_ = -1;
  std::string stdout_, stderr_;
  std::thread outReader_, errReader_;
};

struct CliRun {
  int status;
  std::string out, err;
};

inline CliRun RunCli(const std::vector<std::string>& args, const std::string& cwd = {}) {
  CliProcess process(args, cwd);
  const int status = process.Wait();
  return {status, process.Out(), process.Err()};
}

}  // namespace cli_tests
