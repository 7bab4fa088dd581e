// Windows: the emulator started with CreateProcess, its output read through
// a pipe, ended with TerminateProcess.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "emulator/harness/emulator_process.h"
#include "emulator/harness/windows/child_start.h"
#include "emulator/harness/windows/child_text.h"

namespace harness {

std::string EmulatorProcess::BinaryPath() {
  char self[MAX_PATH];
  // n is the length written, so the path is taken without its NUL.
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  return (std::filesystem::path(std::string(self, n)).parent_path() / "device-emulator.exe")
      .string();
}

EmulatorProcess::~EmulatorProcess() {
  if (process_) Stop(1);
  if (reader_.joinable()) reader_.join();
}

bool EmulatorProcess::Start(const std::vector<std::string>& args, std::string* error,
                            const std::vector<std::string>& prefix) {
  // A prefix cannot be run here, so Start fails before anything is started.
  if (!prefix.empty()) {
    *error = "no command prefix on Windows";
    return false;
  }
  const std::string binary = BinaryPath();
  std::vector<std::string> argv{binary};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string command = platform::CommandLine(argv);

  // Stop joins the old reader, so output_ is cleared without racing it.
  if (process_) Stop(1);
  {
    std::lock_guard lock(mutex_);
    output_.clear();
    eof_ = false;
    port_ = 0;
  }
  exitCode_ = -1;
  // The pipe is made inheritable for the child, then its read end is excluded so only the write
  // end passes on; stdin is this process's own.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    *error = "pipe failed";
    return false;
  }
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION info{};
  DWORD why = 0;
  // StartChild tries up to three times and leaves the last error in why.
  const bool started = StartChild(binary.c_str(), command, nullptr, startup, &info, &why);
  // Closing this copy of the write end lets ReadFile fail once the child's copies close, which
  // ends Drain.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    *error = "cannot start " + binary + " (error " + std::to_string(why) + ")";
    return false;
  }
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  pid_ = static_cast<pid_t>(info.dwProcessId);
  reader_ = std::thread([this, readEnd] { Drain(reinterpret_cast<std::intptr_t>(readEnd)); });
  if (!AwaitReady(error)) {
    Stop(1);
    return false;
  }
  return true;
}

void EmulatorProcess::Drain(std::intptr_t pipe) {
  const HANDLE handle = reinterpret_cast<HANDLE>(pipe);
  char buf[4096];
  for (;;) {
    DWORD n = 0;
    const BOOL ok = ReadFile(handle, buf, sizeof buf, &n, nullptr);
    std::lock_guard lock(mutex_);
    // A failed read, as when the child's end closes, counts as end of output just as zero bytes
    // do.
    if (!ok || n == 0) {
      eof_ = true;
      changed_.notify_all();
      break;
    }
    // AppendOutput turns CR LF into LF, keeping a trailing CR until the next piece.
    AppendOutput(output_, buf, n);
    changed_.notify_all();
  }
  CloseHandle(handle);
}

int EmulatorProcess::Stop(int signal) {
  if (!process_) return 0;
  // The exit code becomes signal, e.g. 1; a process that already exited keeps its own code, which
  // is read below.
  TerminateProcess(process_, static_cast<UINT>(signal));
  WaitForSingleObject(process_, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process_, &status);
  CloseHandle(process_);
  process_ = nullptr;
  pid_ = -1;
  exitCode_ = static_cast<int>(status);
  if (reader_.joinable()) reader_.join();
  return static_cast<int>(status);
}

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  const auto base = std::filesystem::temp_directory_path();
  // Up to 100 names are tried, built from the process id, tick count and a counter.
  // create_directory gives false for a name that exists, and a TempDir that made none keeps an
  // empty path.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const auto dir = base / ("pellmora-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount64()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (std::filesystem::create_directory(dir, ec)) path_ = dir.string();
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace harness
