// The emulator as a child process, on every system.
#include <cstdlib>

#include "emulator/harness/emulator_process.h"
#include "platform/exedir.h"

namespace harness {

using namespace std::chrono_literals;

std::string EmulatorProcess::BinaryPath() { return platform::ProgramBeside("device-emulator"); }

bool EmulatorProcess::Start(const std::vector<std::string>& args, std::string* error,
                            const std::vector<std::string>& prefix) {
  child_.reset();  // one still running is ended first
  port_ = 0;
  exitCode_ = -1;
  platform::ChildStart start;
  // The prefix command comes first and runs the binary, which takes args after it.
  start.argv = prefix;
  start.argv.push_back(BinaryPath());
  start.argv.insert(start.argv.end(), args.begin(), args.end());
  child_ = platform::ChildProcess::Start(start, error);
  if (!child_) return false;
  if (!AwaitReady(error)) {
    // One whose output ended is exiting by itself: its own exit code counts.
    child_->Wait(1s);
    // With exitCode_ still -1, Stop ends the child if need be and records its exit code.
    Stop(kKillSignal);
    return false;
  }
  return true;
}

bool EmulatorProcess::AwaitReady(std::string* error) {
  if (!child_->WaitForOutput(" ready: ", 10s)) {
    *error = "emulator did not get ready: " + Output();
    return false;
  }
  const std::string output = Output();
  const std::string marker = "listening on tcp ";
  const std::size_t at = output.find(marker);
  if (at != std::string::npos) {
    const std::size_t eol = output.find('\n', at);
    const std::string address = output.substr(at + marker.size(), eol - at - marker.size());
    port_ = std::atoi(address.substr(address.rfind(':') + 1).c_str());
  }
  return true;
}

int EmulatorProcess::Stop(int signal) {
  // Once an exit is recorded, further calls return it without signalling again; without a child
  // they return -1.
  if (!child_ || exitCode_ >= 0) return exitCode_;
  child_->End(signal);
  // A child still running after 30 seconds is killed and given another 30; one that never reports
  // an exit counts as ended by kKillSignal.
  auto exit = child_->Wait(30s);
  if (!exit) {
    child_->Kill();
    exit = child_->Wait(30s);
  }
  exitCode_ = exit.value_or(platform::ChildExit{false, kKillSignal}).Status();
  return exitCode_;
}

}  // namespace harness
