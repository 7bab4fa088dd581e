// Workers as child processes with a pipe for their output, each read by a
// thread of its own, asked to stop through a named event; Ctrl-C caught
// through the console's control handler.
#include <windows.h>

#include <io.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "cli/workers.h"
#include "platform/windows/command_line.h"

namespace cli {
namespace {

std::atomic<int> stopRequests{0};

BOOL WINAPI OnControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      ++stopRequests;
      return TRUE;  // handled: the program ends its exchanges itself
    default:
      return FALSE;
  }
}

// The event by which this program asks its worker with process id to stop.
std::string StopEventName(DWORD id) { return "Local\\pellmora-cli-stop-" + std::to_string(id); }

std::string SystemMessage(DWORD code) {
  char text[512];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, text, sizeof text, nullptr);
  while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ')) --n;
  return n > 0 ? std::string(text, n) : "error " + std::to_string(code);
}

struct Child {
  HANDLE process = nullptr;
  HANDLE stop = nullptr;  // the worker's stop event, made before it runs
  bool killed = false;
  std::thread reader;
  // Written by the reader thread, under the pool's mutex.
  std::string output;
  bool outputEnded = false;
};

class WindowsPool : public WorkerPool {
 public:
  ~WindowsPool() override {
    // Only reached with workers left on a way out by error.
    for (auto& [job, child] : children_) {
      TerminateProcess(child->process, 1);
      WaitForSingleObject(child->process, INFINITE);
      child->reader.join();  // the pipe ends with the process
      CloseHandle(child->process);
      if (child->stop) CloseHandle(child->stop);
    }
  }

  bool Start(int job, const std::vector<std::string>& argv, std::string* error) override {
    std::string line = platform::CommandLine(argv);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
      *error = "cannot make a pipe: " + SystemMessage(GetLastError());
      return false;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nul = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    // Only these three handles reach the worker.
    HANDLE inherited[] = {writeEnd, nul};
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::unique_ptr<char[]> storage(new char[size]);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.get());
    bool ok = InitializeProcThreadAttributeList(attributes, 1, 0, &size) &&
              UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                        (nul != INVALID_HANDLE_VALUE ? 2 : 1) * sizeof(HANDLE),
                                        nullptr, nullptr);
    STARTUPINFOEXA startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = nul;
    startup.StartupInfo.hStdOutput = writeEnd;
    startup.StartupInfo.hStdError = writeEnd;
    startup.lpAttributeList = attributes;
    PROCESS_INFORMATION info{};
    // A process group of its own: the console's Ctrl-C reaches only this
    // program, which lets every running exchange end properly and passes
    // the stop on with Interrupt(). Suspended until its stop event exists.
    ok = ok &&
         CreateProcessA(argv[0].c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_NEW_PROCESS_GROUP | CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT,
                        nullptr, nullptr, &startup.StartupInfo, &info);
    const DWORD code = GetLastError();
    DeleteProcThreadAttributeList(attributes);
    CloseHandle(writeEnd);
    if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
    if (!ok) {
      CloseHandle(readEnd);
      *error = "cannot start " + argv[0] + ": " + SystemMessage(code);
      return false;
    }
    auto child = std::make_unique<Child>();
    // Without its event the worker still runs; it just cannot be asked to stop.
    child->stop = CreateEventA(nullptr, FALSE, FALSE, StopEventName(info.dwProcessId).c_str());
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    child->process = info.hProcess;
    Child* raw = child.get();
    child->reader = std::thread([this, raw, readEnd] { Read(raw, readEnd); });
    children_[job] = std::move(child);
    return true;
  }

  std::vector<FinishedWorker> Wait(int timeoutMs) override {
    const int stopsBefore = StopRequests();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(mutex_);
    // In slices, so a stop request (counted by the console's own thread)
    // ends the wait soon.
    while (!AnyFinished() && StopRequests() == stopsBefore &&
           std::chrono::steady_clock::now() < until) {
      const auto slice = std::min(
          until, std::chrono::steady_clock::now() + std::chrono::milliseconds(ended_ ? 2 : 50));
      changed_.wait_until(lock, slice);
    }
    lock.unlock();
    return Reap();
  }

  std::size_t Running() const override { return children_.size(); }

  void Kill(int job) override {
    const auto it = children_.find(job);
    if (it == children_.end()) return;
    it->second->killed = true;
    TerminateProcess(it->second->process, 1);
  }

  void Interrupt() override {
    // An event rather than a console signal: the workers may share no
    // console with this program (output to a file, a service, Wine).
    for (const auto& [job, child] : children_)
      if (child->stop) SetEvent(child->stop);
  }

 private:
  void Read(Child* child, HANDLE pipe) {
    char buffer[4096];
    for (;;) {
      DWORD n = 0;
      const BOOL ok = ReadFile(pipe, buffer, sizeof buffer, &n, nullptr);
      std::lock_guard lock(mutex_);
      if (!ok || n == 0) {
        child->outputEnded = true;
        ended_ = true;
        changed_.notify_all();
        break;
      }
      child->output.append(buffer, n);
    }
    CloseHandle(pipe);
  }

  // With the mutex held: a worker whose output has ended and that has exited.
  bool AnyFinished() const {
    for (const auto& [job, child] : children_)
      if (child->outputEnded && WaitForSingleObject(child->process, 0) == WAIT_OBJECT_0)
        return true;
    return false;
  }

  std::vector<FinishedWorker> Reap() {
    std::vector<FinishedWorker> finished;
    std::unique_lock lock(mutex_);
    for (auto it = children_.begin(); it != children_.end();) {
      Child& child = *it->second;
      if (!child.outputEnded || WaitForSingleObject(child.process, 0) != WAIT_OBJECT_0) {
        ++it;
        continue;
      }
      DWORD code = 0;
      GetExitCodeProcess(child.process, &code);
      FinishedWorker done;
      done.job = it->first;
      done.output = std::move(child.output);
      // A worker this program ended reports as ended by a signal would.
      done.exitedNormally = !child.killed;
      done.status = child.killed ? 9 : static_cast<int>(code);
      finished.push_back(std::move(done));
      lock.unlock();
      child.reader.join();
      lock.lock();
      CloseHandle(child.process);
      if (child.stop) CloseHandle(child.stop);
      it = children_.erase(it);
    }
    ended_ = false;
    for (const auto& [job, child] : children_)
      if (child->outputEnded) ended_ = true;
    return finished;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool ended_ = false;  // some worker's output has ended: it exits soon
  std::map<int, std::unique_ptr<Child>> children_;
};

}  // namespace

std::unique_ptr<WorkerPool> MakeWorkerPool() { return std::make_unique<WindowsPool>(); }

std::string SelfExecutable() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void CatchStopRequests() {
  SetConsoleCtrlHandler(OnControl, TRUE);
  // A worker: the program that started it asks it to stop through this event.
  if (const HANDLE stop =
          OpenEventA(SYNCHRONIZE, FALSE, StopEventName(GetCurrentProcessId()).c_str())) {
    std::thread([stop] {
      while (WaitForSingleObject(stop, INFINITE) == WAIT_OBJECT_0) ++stopRequests;
    }).detach();
  }
}

int StopRequests() { return stopRequests; }

bool ErrorOutputIsTerminal() { return _isatty(2) != 0; }

}  // namespace cli
