// Child processes on Windows: CreateProcess with pipes and only the handles
// named inherited, a stop event for Interrupt, TerminateProcess for End.
#include <windows.h>

#include <system_error>
#include <thread>
#include <vector>

#include "platform/child_system.h"
#include "platform/windows/command_line.h"
#include "platform/windows/stop_event.h"

namespace platform {
namespace {

std::string SystemMessage(DWORD code) {
  char text[512];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, text, sizeof text, nullptr);
  while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ')) --n;
  return n > 0 ? std::string(text, n) : "error " + std::to_string(code);
}

class WindowsChild : public SystemChild {
 public:
  WindowsChild(const PROCESS_INFORMATION& info, HANDLE stop, std::vector<HANDLE> pipes)
      : process_(info.hProcess), id_(info.dwProcessId), stop_(stop), pipes_(std::move(pipes)) {}
  ~WindowsChild() override {
    for (const HANDLE pipe : pipes_)
      if (pipe) CloseHandle(pipe);
    if (stop_) CloseHandle(stop_);
    CloseHandle(process_);
  }

  std::int64_t Id() const override { return id_; }
  int Streams() const override { return static_cast<int>(pipes_.size()); }

  // Windows reserves a thread's stack without committing it.
  bool StartReaders(std::function<void(int stream)> read) override {
    try {
      for (int stream = 0; stream < Streams(); ++stream)
        readers_.emplace_back([read, stream] { read(stream); });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }

  void JoinReaders() override {
    for (auto& reader : readers_) reader.join();
    readers_.clear();
  }

  std::size_t Read(int stream, char* buffer, std::size_t size) override {
    HANDLE& pipe = pipes_[static_cast<std::size_t>(stream)];
    DWORD n = 0;
    if (ReadFile(pipe, buffer, static_cast<DWORD>(size), &n, nullptr) && n > 0) return n;
    CloseHandle(pipe);
    pipe = nullptr;
    return 0;
  }

  void AwaitExit() override { WaitForSingleObject(process_, INFINITE); }

  ChildExit Reap() override {
    if (endedBy_ != 0) return {false, endedBy_};
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return {true, static_cast<int>(code)};
  }

  // An event rather than a console signal: the child may share no console
  // with this program (output to a file, a service, Wine).
  void Interrupt() override {
    if (stop_) SetEvent(stop_);
  }

  void End(int signal) override {
    // Fails once the process has exited: then it keeps its own exit code.
    if (TerminateProcess(process_, static_cast<UINT>(signal))) endedBy_ = signal;
  }

 private:
  HANDLE process_;
  DWORD id_;
  HANDLE stop_;
  std::vector<HANDLE> pipes_;  // read ends; nullptr once at their end
  std::vector<std::thread> readers_;
  int endedBy_ = 0;
};

void CloseAll(const std::vector<HANDLE>& handles) {
  for (const HANDLE handle : handles)
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

// Under Wine on a loaded machine a start has been seen to fail now and then,
// right after another child ended: a failed start is tried again, up to
// three times, and the last error kept for the message.
bool CreateWithRetry(const char* application, std::string& command, DWORD flags, const char* folder,
                     STARTUPINFOEXA& startup, PROCESS_INFORMATION* info, DWORD* error) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (CreateProcessA(application, command.data(), nullptr, nullptr, TRUE, flags, nullptr, folder,
                       &startup.StartupInfo, info))
      return true;
    *error = GetLastError();
  }
  return false;
}

}  // namespace

std::unique_ptr<SystemChild> StartSystemChild(const ChildStart& start, std::string* error) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const int streams = start.separateErrors ? 2 : 1;
  std::vector<HANDLE> readEnds, writeEnds;
  for (int s = 0; s < streams; ++s) {
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
      *error = "cannot make a pipe: " + SystemMessage(GetLastError());
      CloseAll(readEnds);
      CloseAll(writeEnds);
      return nullptr;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    readEnds.push_back(readEnd);
    writeEnds.push_back(writeEnd);
  }
  const std::string inputName = start.input.empty() ? "NUL" : start.input;
  const HANDLE input =
      CreateFileA(inputName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                  OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) {
    *error = "cannot open " + inputName + ": " + SystemMessage(GetLastError());
    CloseAll(readEnds);
    CloseAll(writeEnds);
    return nullptr;
  }
  // Only these handles reach the child, not those other threads are making
  // inheritable for children of their own meanwhile.
  std::vector<HANDLE> inherited = writeEnds;
  inherited.push_back(input);
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> storage(size);
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
  bool ok =
      InitializeProcThreadAttributeList(attributes, 1, 0, &size) &&
      UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                                inherited.size() * sizeof(HANDLE), nullptr, nullptr);
  STARTUPINFOEXA startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = input;
  startup.StartupInfo.hStdOutput = writeEnds.front();
  startup.StartupInfo.hStdError = writeEnds.back();
  startup.lpAttributeList = attributes;
  // Suspended until its stop event exists.
  const DWORD flags = CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT |
                      (start.ownGroup ? CREATE_NEW_PROCESS_GROUP : CREATE_NO_WINDOW);
  // A program named without a folder is looked for by the system.
  const std::string& program = start.argv[0];
  const bool named = program.find_first_of("\\/:") != std::string::npos;
  std::string command = CommandLine(start.argv);
  PROCESS_INFORMATION info{};
  DWORD code = 0;
  ok = ok && CreateWithRetry(named ? program.c_str() : nullptr, command, flags,
                             start.folder.empty() ? nullptr : start.folder.c_str(), startup, &info,
                             &code);
  if (!ok && code == 0) code = GetLastError();
  DeleteProcThreadAttributeList(attributes);
  CloseAll(writeEnds);
  CloseHandle(input);
  if (!ok) {
    CloseAll(readEnds);
    *error = "cannot start " + program + ": " + SystemMessage(code);
    return nullptr;
  }
  // Without its event the child still runs; it just cannot be asked to stop.
  const HANDLE stop = CreateEventA(nullptr, FALSE, FALSE, StopEventName(info.dwProcessId).c_str());
  ResumeThread(info.hThread);
  CloseHandle(info.hThread);
  return std::make_unique<WindowsChild>(info, stop, std::move(readEnds));
}

}  // namespace platform
