#pragma once
// Runs device-emulator (found beside the running program) as a child
// process, collects its output and ends it by its process id.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace harness {

// The signal that ends a process at once (on Windows: its exit code).
inline constexpr int kKillSignal = platform::kKillSignal;

class EmulatorProcess {
 public:
  // The program beside the running executable.
  static std::string BinaryPath();

  // Starts the emulator with args and waits (bounded) for its "ready" line.
  // prefix: a command that runs the emulator in turn (e.g. setpriv or
  // prlimit), looked up on PATH; it must exec it under the same process id.
  bool Start(const std::vector<std::string>& args, std::string* error,
             const std::vector<std::string>& prefix = {});
  // TCP port from the "listening on tcp" line; 0 if none.
  int Port() const { return port_; }
  // -1 when it does not run.
  std::int64_t Pid() const { return child_ && exitCode_ < 0 ? child_->Id() : -1; }

  std::string Output() const { return child_ ? child_->Output() : std::string(); }
  // Waits until the output holds text at least count times.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout,
                     int count = 1) const {
    return child_ && child_->WaitForOutput(text, timeout, count);
  }
  // Sends signal to the child and waits for it; returns ExitCode(). On
  // Windows the child is terminated with exit code signal.
  int Stop(int signal);
  // How the child ended, once Stop (or a failed Start) waited for it: its
  // exit code, or 128 plus the signal that ended it; -1 before.
  int ExitCode() const { return exitCode_; }

 private:
  // Takes the "ready" and "listening on tcp" lines; false with *error set
  // when the emulator did not get ready.
  bool AwaitReady(std::string* error);

  std::unique_ptr<platform::ChildProcess> child_;
  int port_ = 0;
  int exitCode_ = -1;
};

}  // namespace harness
