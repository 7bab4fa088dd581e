#pragma once
// Runs pellmora-cli (beside the test program) as a child process with its
// output collected; ended only by its own process id or handle.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "emulator/harness/emulator_process.h"
#include "platform/child_process.h"

namespace cli_tests {

// pellmora-cli sits beside the test program, as the emulator does.
std::string CliBinaryPath();

class CliProcess {
 public:
  // Runs in the folder cwd when given. prefix: a command that runs the
  // program in turn (e.g. prlimit), looked up on PATH; it must exec it under
  // the same process id. input: a file read as the standard input (by
  // default an empty one).
  explicit CliProcess(const std::vector<std::string>& args, const std::string& cwd = {},
                      const std::vector<std::string>& prefix = {}, const std::string& input = {});

  // Asks the program to stop as Ctrl-C does (on POSIX SIGINT; on Windows
  // the stop event its workers are asked by).
  void Interrupt() const;
  // Waits until its error output holds text.
  bool WaitForErrors(const std::string& text, std::chrono::milliseconds timeout) const;

  // The exit status (128 + the signal for a program a signal ended); -1
  // when it did not start, or did not exit within the bound (then it is
  // ended).
  int Wait(std::chrono::seconds bound = std::chrono::seconds(90));

  // Complete after Wait.
  const std::string& Out() const { return stdout_; }
  const std::string& Err() const { return stderr_; }

 private:
  std::unique_ptr<platform::ChildProcess> child_;
  std::string stdout_, stderr_;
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

// With the file input as the standard input.
inline CliRun RunCliWithInput(const std::vector<std::string>& args, const std::string& input) {
  CliProcess process(args, {}, {}, input);
  const int status = process.Wait();
  return {status, process.Out(), process.Err()};
}

}  // namespace cli_tests
