// Workers as child processes with a pipe for their output; Ctrl-C caught.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "cli/workers.h"

// The parent's environment, handed unchanged to each worker.
extern char** environ;

namespace cli {
namespace {

volatile sig_atomic_t stopRequests = 0;

// Only increases a counter, which StopRequests reports.
void OnStop(int) { stopRequests = stopRequests + 1; }

struct Child {
  pid_t pid = -1;
  int fd = -1;  // read end of the output pipe; -1 once at its end
  std::string output;
};

// Tracks running workers by job number. Wait reads their pipes and reaps exited workers, so a
// worker leaves children_ only after its output has ended and waitpid has seen it exit.
class PosixPool : public WorkerPool {
 public:
  ~PosixPool() override {
    // Only reached with workers left on a way out by error.
    for (auto& [job, child] : children_) {
      kill(child.pid, SIGKILL);
      // waitpid is retried while a signal cuts it short.
      while (waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) {
      }
      if (child.fd >= 0) close(child.fd);
    }
  }

  bool Start(int job, const std::vector<std::string>& argv, std::string* error) override {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int fds[2];
    // O_CLOEXEC keeps both ends out of later workers; the dup2 in the child makes copies on 1 and
    // 2 without the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) {
      *error = std::string("cannot make a pipe: ") + std::strerror(errno);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The worker's standard input is /dev/null, and its standard output and error share one pipe.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    // A process group of its own: the terminal's Ctrl-C reaches only this
    // program, which lets every running exchange end properly.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    // SIGINT and SIGTERM start at their default action in the worker, even if this process ignores
    // them.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // args[0] must be a path, because posix_spawn does not search PATH. It returns an error number
    // instead of setting errno.
    const int rc = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent's copy of the write end has to be closed, or the read end would never see end of
    // file.
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      *error = "cannot start " + argv[0] + ": " + std::strerror(rc);
      return false;
    }
    children_[job] = Child{pid, fds[0], {}};
    return true;
  }

  std::vector<FinishedWorker> Wait(int timeoutMs) override {
    std::vector<pollfd> fds;
    std::vector<int> jobs;
    for (auto& [job, child] : children_)
      if (child.fd >= 0) {
        fds.push_back({child.fd, POLLIN, 0});
        jobs.push_back(job);
      }
    // A worker whose output has ended is about to exit: look again soon.
    if (fds.size() < children_.size()) timeoutMs = std::min(timeoutMs, 2);
    // A stop signal interrupts poll (no SA_RESTART), and Wait then only reaps. Each ready pipe is
    // read once per call.
    if (!fds.empty() && poll(fds.data(), fds.size(), timeoutMs) > 0) {
      for (std::size_t i = 0; i < fds.size(); ++i)
        if (fds[i].revents != 0) Drain(children_[jobs[i]]);
    } else if (fds.empty() && !children_.empty()) {
      // When every pipe has ended but some children have not yet exited, a short sleep avoids a
      // busy loop.
      usleep(1000);
    }
    return Reap();
  }

  std::size_t Running() const override { return children_.size(); }

  // The killed worker stays listed until Wait reaps it.
  void Kill(int job) override {
    const auto it = children_.find(job);
    if (it != children_.end()) kill(it->second.pid, SIGKILL);
  }

  void Interrupt() override {
    // Workers run in their own process groups, so the terminal's Ctrl-C does not reach them; this
    // passes it on.
    for (const auto& [job, child] : children_) kill(child.pid, SIGINT);
  }

 private:
  static void Drain(Child& child) {
    char buffer[4096];
    const ssize_t n = read(child.fd, buffer, sizeof buffer);
    if (n > 0) {
      child.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      close(child.fd);
      child.fd = -1;
    }
  }

  // Workers whose output has ended and that have exited.
  std::vector<FinishedWorker> Reap() {
    std::vector<FinishedWorker> finished;
    for (auto it = children_.begin(); it != children_.end();) {
      Child& child = it->second;
      int status = 0;
      if (child.fd >= 0 || waitpid(child.pid, &status, WNOHANG) != child.pid) {
        ++it;
        continue;
      }
      FinishedWorker done;
      done.job = it->first;
      done.output = std::move(child.output);
      done.exitedNormally = WIFEXITED(status);
      // status is the exit code when exitedNormally is true, and otherwise the number of the
      // signal that ended the worker.
      done.status = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
      finished.push_back(std::move(done));
      it = children_.erase(it);
    }
    return finished;
  }

  std::map<int, Child> children_;
};

}  // namespace

std::unique_ptr<WorkerPool> MakeWorkerPool() { return std::make_unique<PosixPool>(); }

// Reads the /proc link to the running program, so workers start as copies of it.
std::string SelfExecutable() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void CatchStopRequests() {
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a stop request wakes the wait at once.
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopRequests() { return stopRequests; }

bool ErrorOutputIsTerminal() { return isatty(2) == 1; }

}  // namespace cli
