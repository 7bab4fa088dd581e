#pragma once
// Runs pellmora-cli (beside the test program) as a child process with its
// output collected; ended only by its own process id or handle.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "emulator/harness/emulator_process.h"

namespace cli_tests {

// pellmora-cli sits beside the test program, as the emulator does.
inline std::string CliBinaryPath() {
  const std::filesystem::path emulator = harness::EmulatorProcess::BinaryPath();
  return (emulator.parent_path() / ("pellmora-cli" + emulator.extension().string())).string();
}

class CliProcess {
 public:
  // Runs in the folder cwd when given. prefix: a command that runs the
  // program in turn (e.g. prlimit), looked up on PATH; it must exec it under
  // the same process id. input: a file read as the standard input (by
  // default an empty one).
  explicit CliProcess(const std::vector<std::string>& args, const std::string& cwd = {},
                      const std::vector<std::string>& prefix = {}, const std::string& input = {});
  ~CliProcess();
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  // Asks the program to stop as Ctrl-C does (POSIX only: SIGINT).
  void Interrupt() const;

  // The exit status (on POSIX 128 + the signal for a program a signal
  // ended); -1 when it did not exit within the bound (then it is ended).
  int Wait(std::chrono::seconds bound = std::chrono::seconds(90));

  // Complete after Wait.
  const std::string& Out() const { return stdout_; }
  const std::string& Err() const { return stderr_; }

 private:
  // Reads one of the program's outputs until its end; pipe is a descriptor
  // or a Windows HANDLE.
  static void Drain(std::intptr_t pipe, std::string* text);
  void JoinReaders() {
    if (outReader_.joinable()) outReader_.join();
    if (errReader_.joinable()) errReader_.join();
  }

  int pid_ = -1;             // POSIX
  void* process_ = nullptr;  // Windows: the process handle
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

// With the file input as the standard input.
inline CliRun RunCliWithInput(const std::vector<std::string>& args, const std::string& input) {
  CliProcess process(args, {}, {}, input);
  const int status = process.Wait();
  return {status, process.Out(), process.Err()};
}

}  // namespace cli_tests
