// Windows: pellmora-cli started with CreateProcess, its outputs read through
// pipes, ended with TerminateProcess.
#include <windows.h>

#include "emulator/harness/windows/child_start.h"
#include "emulator/harness/windows/child_text.h"
#include "tests/cli/cli_process.h"

namespace cli_tests {
namespace {

// A pipe whose write end the child inherits and whose read end stays here.
bool ChildPipe(HANDLE* readEnd, HANDLE* writeEnd) {
  // Both ends are created inheritable; the read end is then made non-inheritable, so only the
  // write end reaches the child.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  if (!CreatePipe(readEnd, writeEnd, &inherit, 0)) return false;
  SetHandleInformation(*readEnd, HANDLE_FLAG_INHERIT, 0);
  return true;
}

}  // namespace

// The command line is prefix, then the binary, then args. On any failure process_ stays null, so
// Wait returns -1, and the outputs hold only what this constructor put there.
CliProcess::CliProcess(const std::vector<std::string>& args, const std::string& cwd,
                       const std::vector<std::string>& prefix, const std::string& input) {
  const std::string binary = CliBinaryPath();
  std::vector<std::string> argv = prefix;
  argv.push_back(binary);
  argv.insert(argv.end(), args.begin(), args.end());
  std::string command = platform::CommandLine(argv);
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  // Returns before any reader thread starts, so no thread is left running.
  if (!ChildPipe(&outRead, &outWrite)) return;
  if (!ChildPipe(&errRead, &errWrite)) {
    CloseHandle(outRead);
    CloseHandle(outWrite);
    return;
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // An empty input attaches the NUL device as standard input. Otherwise the named file is opened
  // for reading with inheritable attributes, so the child receives it.
  HANDLE standardInput =
      CreateFileA(input.empty() ? "NUL" : input.c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = standardInput;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION info{};
  // With a prefix the system finds its program from the command line.
  DWORD why = 0;
  // Without a prefix the binary path is passed as the program to start; an empty cwd is passed as
  // null.
  if (harness::StartChild(prefix.empty() ? binary.c_str() : nullptr, command,
                          cwd.empty() ? nullptr : cwd.c_str(), startup, &info, &why)) {
    CloseHandle(info.hThread);
    process_ = info.hProcess;
  } else {
    stderr_ = "cannot start " + binary + " (error " + std::to_string(why) + ")\n";
  }
  // The parent's copies of the write ends are closed so that each pipe reaches end of file when
  // the child exits. Without this, the readers would never see the end.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (standardInput != INVALID_HANDLE_VALUE) CloseHandle(standardInput);
  // The reader threads start even when the child did not. With no writer left, their pipes are
  // already at end of file, so they end at once.
  outReader_ =
      std::thread([this, outRead] { Drain(reinterpret_cast<std::intptr_t>(outRead), &stdout_); });
  errReader_ =
      std::thread([this, errRead] { Drain(reinterpret_cast<std::intptr_t>(errRead), &stderr_); });
}

// A child that is still running is terminated first; Wait then closes its handle.
CliProcess::~CliProcess() {
  if (process_) {
    TerminateProcess(process_, 1);
    Wait();
  }
  JoinReaders();
}

int CliProcess::Wait(std::chrono::seconds bound) {
  if (!process_) return -1;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(bound).count();
  int status = -1;
  // On timeout the child is terminated and waited for without bound, and -1 is returned instead of
  // its exit code.
  if (WaitForSingleObject(process_, static_cast<DWORD>(ms)) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    status = static_cast<int>(code);
  } else {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, INFINITE);
  }
  CloseHandle(process_);
  process_ = nullptr;
  JoinReaders();
  return status;
}

void CliProcess::Drain(std::intptr_t pipe, std::string* text) {
  const HANDLE handle = reinterpret_cast<HANDLE>(pipe);
  char buffer[4096];
  for (;;) {
    DWORD n = 0;
    // ReadFile fails or returns zero bytes once every write end is closed, which ends the loop;
    // the read end is then closed here.
    if (!ReadFile(handle, buffer, sizeof buffer, &n, nullptr) || n == 0) break;
    harness::AppendOutput(*text, buffer, n);
  }
  CloseHandle(handle);
}

}  // namespace cli_tests
