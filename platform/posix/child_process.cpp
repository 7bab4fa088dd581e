// Child processes on POSIX: posix_spawn with pipes, signals, waitid.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/child_system.h"

// The process environment, passed whole to each child.
extern char** environ;

namespace platform {
namespace {

// A reader's buffer and its bookkeeping need little; the default (the stack
// limit, often 8 MB) for each child would exhaust a limited address space.
constexpr std::size_t kReaderStack = 256 * 1024;

// Thread entry: takes ownership of the heap-allocated function, runs it, and deletes it when it
// returns.
void* RunReader(void* work) {
  const std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(work));
  (*run)();
  return nullptr;
}

// One spawned process with the read ends of its one or two pipes; stream 0 is standard output and
// stream 1 is the errors when they are kept apart.
class PosixChild : public SystemChild {
 public:
  PosixChild(pid_t pid, std::vector<int> pipes) : pid_(pid), pipes_(std::move(pipes)) {}
  // Closes only the read ends that Read has not already closed; the process itself is neither
  // signalled nor waited for.
  ~PosixChild() override {
    for (const int fd : pipes_)
      if (fd >= 0) close(fd);
  }

  std::int64_t Id() const override { return pid_; }
  int Streams() const override { return static_cast<int>(pipes_.size()); }

  // Each thread gets a copy of read bound to its stream. The function leaves the unique_ptr only
  // after pthread_create succeeds, so on failure it is deleted here, and any threads already
  // started keep running.
  bool StartReaders(std::function<void(int stream)> read) override {
    for (int stream = 0; stream < Streams(); ++stream) {
      auto work = std::make_unique<std::function<void()>>([read, stream] { read(stream); });
      pthread_attr_t attributes;
      pthread_attr_init(&attributes);
      pthread_attr_setstacksize(&attributes, kReaderStack);
      pthread_t thread;
      const int rc = pthread_create(&thread, &attributes, RunReader, work.get());
      pthread_attr_destroy(&attributes);
      if (rc != 0) return false;
      work.release();
      readers_.push_back(thread);
    }
    return true;
  }

  void JoinReaders() override {
    for (const pthread_t thread : readers_) pthread_join(thread, nullptr);
    readers_.clear();
  }

  std::size_t Read(int stream, char* buffer, std::size_t size) override {
    // Taken by reference, so closing at the end marks the slot -1 and the destructor skips it.
    int& fd = pipes_[static_cast<std::size_t>(stream)];
    for (;;) {
      const ssize_t n = read(fd, buffer, size);
      if (n > 0) return static_cast<std::size_t>(n);
      // Interrupted reads are retried; any other error is treated like the end of the stream.
      if (n < 0 && errno == EINTR) continue;
      close(fd);
      fd = -1;
      return 0;
    }
  }

  void AwaitExit() override {
    // WNOWAIT: the process stays a zombie, its id not reused, until Reap.
    siginfo_t info{};
    // Blocks without reaping, retrying when a signal interrupts the wait.
    while (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
  }

  ChildExit Reap() override {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // A normal exit gives its code; otherwise the terminating signal is reported, so SIGKILL gives
    // {false, 9}.
    return WIFEXITED(status) ? ChildExit{true, WEXITSTATUS(status)}
                             : ChildExit{false, WTERMSIG(status)};
  }

  void Interrupt() override { kill(pid_, SIGINT); }
  void End(int signal) override { kill(pid_, signal); }

 private:
  pid_t pid_;
  std::vector<int> pipes_;  // read ends; -1 once at their end
  std::vector<pthread_t> readers_;
};

std::string SystemError(const std::string& what, int code) {
  return what + ": " + std::strerror(code);
}

void CloseAll(const std::vector<int>& fds) {
  for (const int fd : fds)
    if (fd >= 0) close(fd);
}

}  // namespace

std::unique_ptr<SystemChild> StartSystemChild(const ChildStart& start, std::string* error) {
  const int streams = start.separateErrors ? 2 : 1;
  std::vector<int> readEnds, writeEnds;
  for (int s = 0; s < streams; ++s) {
    int fds[2];
    // O_CLOEXEC keeps these ends out of the child, except where dup2 copies them onto descriptors
    // 1 and 2.
    if (pipe2(fds, O_CLOEXEC) != 0) {
      *error = SystemError("cannot make a pipe", errno);
      CloseAll(readEnds);
      CloseAll(writeEnds);
      return nullptr;
    }
    readEnds.push_back(fds[0]);
    writeEnds.push_back(fds[1]);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(
      &actions, 0, start.input.empty() ? "/dev/null" : start.input.c_str(), O_RDONLY, 0);
  // With one pipe, front and back are the same write end, so output and errors share stream 0.
  // With two pipes, errors go to stream 1.
  posix_spawn_file_actions_adddup2(&actions, writeEnds.front(), 1);
  posix_spawn_file_actions_adddup2(&actions, writeEnds.back(), 2);
  if (!start.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, start.folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (start.ownGroup) {
    // Group 0 makes the child the leader of a new group whose id is its own.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    // SIGINT and SIGTERM return to their default action in the child, even if this program ignores
    // or handles them.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  }
  std::vector<char*> argv;
  for (const auto& arg : start.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp searches PATH when argv[0] has no slash; its error comes back as rc, not in
  // errno.
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent closes its write ends, so each pipe reaches end of file once the child and
  // everything that inherited the pipe have closed it.
  CloseAll(writeEnds);
  if (rc != 0) {
    CloseAll(readEnds);
    *error = SystemError("cannot start " + start.argv[0], rc);
    return nullptr;
  }
  return std::make_unique<PosixChild>(pid, std::move(readEnds));
}

}  // namespace platform
