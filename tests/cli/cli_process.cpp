// pellmora-cli as a child process, on every system.
#include "tests/cli/cli_process.h"

#include "platform/exedir.h"

namespace cli_tests {

// CliBinaryPath always resolves pellmora-cli in the test program's own folder, never through PATH.
std::string CliBinaryPath() { return platform::ProgramBeside("pellmora-cli"); }

// The prefix comes first, then the program's path, then args: prefix {"prlimit", "--cpu=5"} with
// args {"read"} runs prlimit --cpu=5 <path> read.
CliProcess::CliProcess(const std::vector<std::string>& args, const std::string& cwd,
                       const std::vector<std::string>& prefix, const std::string& input) {
  platform::ChildStart start;
  start.argv = prefix;
  start.argv.push_back(CliBinaryPath());
  start.argv.insert(start.argv.end(), args.begin(), args.end());
  start.folder = cwd;
  start.input = input;
  start.separateErrors = true;
  std::string error;
  child_ = platform::ChildProcess::Start(start, &error);
  // A failed start leaves child_ empty, so the start error becomes Err()'s text and Wait returns
  // -1.
  if (!child_) stderr_ = error + "\n";
}

void CliProcess::Interrupt() const {
  if (child_) child_->Interrupt();
}

bool CliProcess::WaitForErrors(const std::string& text, std::chrono::milliseconds timeout) const {
  return child_ && child_->WaitForErrors(text, timeout);
}

int CliProcess::Wait(std::chrono::seconds bound) {
  if (!child_) return -1;
  auto exit = child_->Wait(bound);
  const int status = exit ? exit->Status() : -1;
  if (!exit) {
    // Past the bound, the child is killed and reaped, and the status stays -1.
    child_->Kill();
    child_->Wait(std::chrono::seconds(30));
  }
  stdout_ = child_->Output();
  stderr_ = child_->Errors();
  // After this, calls find no child: Wait returns -1 and Interrupt does nothing.
  child_.reset();
  return status;
}

}  // namespace cli_tests
