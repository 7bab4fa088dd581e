#pragma once
// Runs device-emulator (found beside the running program) as a child
// process, collects its output and ends it by its process id.
#include <signal.h>
#include <sys/types.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace harness {

// The signal that ends a process at once (on Windows: its exit code).
#ifdef _WIN32
inline constexpr int kKillSignal = 9;
#else
inline constexpr int kKillSignal = SIGKILL;
#endif

class EmulatorProcess {
 public:
  EmulatorProcess() = default;
  ~EmulatorProcess();
  EmulatorProcess(const EmulatorProcess&) = delete;
  EmulatorProcess& operator=(const EmulatorProcess&) = delete;

  // The program beside the running executable.
  static std::string BinaryPath();

  // Starts the emulator with args and waits (bounded) for its "ready" line.
  // prefix: a command that runs the emulator in turn (e.g. setpriv or
  // prlimit), looked up on PATH; it must exec it under the same process id.
  bool Start(const std::vector<std::string>& args, std::string* error,
             const std::vector<std::string>& prefix = {});
  // TCP port from the "listening on tcp" line; 0 if none.
  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }

  std::string Output() const;
  // Waits until the output holds text at least count times.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout,
                     int count = 1) const;
  // Sends signal to the child and reaps it; returns the wait status. On
  // Windows the child is terminated with exit code signal.
  int Stop(int signal);
  // How the child ended, once Stop (or a failed Start) reaped it: its exit
  // code, or on POSIX 128 plus the signal that ended it; -1 before.
  int ExitCode() const { return exitCode_; }

 private:
  // Reads the child's output until its end. The handle is a descriptor or
  // a Windows HANDLE.
  void Drain(std::intptr_t pipe);
  // Takes the "ready" and "listening on tcp" lines; false with *error set
  // when the emulator did not get ready.
  bool AwaitReady(std::string* error);

  pid_t pid_ = -1;
  void* process_ = nullptr;  // Windows: the process handle, for the wait
  int port_ = 0;
  int exitCode_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::string output_;
  bool eof_ = false;
};

// A scratch directory removed with its contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace harness
