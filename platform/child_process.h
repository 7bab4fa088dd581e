#pragma once
// A program run as a child process: started with its arguments, its output
// read through pipes on threads of its own (so it never blocks on a full
// pipe), waited for with a bound, interrupted or ended by this program.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The signal that ends a process at once; on Windows, where End terminates
// the process, the exit code it gets.
inline constexpr int kKillSignal = 9;

struct ChildStart {
  // argv[0] is the program, looked up on PATH when it names no folder.
  std::vector<std::string> argv;
  // The folder it runs in; empty: this program's.
  std::string folder;
  // The file it reads as its standard input; empty: the null device.
  std::string input;
  // Its error output kept apart from its standard output (Errors()).
  bool separateErrors = false;
  // A process group of its own, so that the terminal's Ctrl-C reaches only
  // this program, which passes it on with Interrupt(); its Ctrl-C and
  // termination signals at their default. On Windows otherwise it runs
  // without a console window.
  bool ownGroup = false;
  // Called on a thread of the child once it has exited and its output has
  // ended, without any of its locks held.
  std::function<void()> onEnd;
};

struct ChildExit {
  bool exited = false;  // false: ended by a signal (on Windows: by End)
  int code = 0;         // its exit code, or the signal that ended it

  // As a shell reports it: the exit code, or 128 + the signal.
  int Status() const { return exited ? code : 128 + code; }
};

class SystemChild;

class ChildProcess {
 public:
  // nullptr with *error set when the program cannot be started.
  static std::unique_ptr<ChildProcess> Start(const ChildStart& start, std::string* error);
  // A child still running is ended with kKillSignal and waited for.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  std::int64_t Id() const { return id_; }

  // Everything it wrote so far, with CR LF read as LF (as a C runtime in
  // text mode writes line ends on Windows). Output() has its error output
  // too unless ChildStart::separateErrors.
  std::string Output() const;
  std::string Errors() const;
  // Waits until Output() (Errors()) holds text at least count times; false
  // after timeout, or at once when that output has ended without it.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout,
                     int count = 1) const;
  bool WaitForErrors(const std::string& text, std::chrono::milliseconds timeout,
                     int count = 1) const;

  // Waits until it has exited and its output has ended; nothing if that
  // did not happen within timeout (it is left running).
  std::optional<ChildExit> Wait(std::chrono::milliseconds timeout) const;

  // Asks it to stop as Ctrl-C does: SIGINT on POSIX, its stop event on
  // Windows.
  void Interrupt();
  // Sends it signal; on Windows terminates it with exit code signal. Either
  // way it reports as ended by that signal. Nothing once it has exited.
  void End(int signal);
  void Kill() { End(kKillSignal); }

 private:
  explicit ChildProcess(std::unique_ptr<SystemChild> system, std::function<void()> onEnd);
  // Reads output stream (0: standard output, 1: errors) until its end; the
  // last reader to finish waits for the exit.
  void Read(int stream);
  bool WaitFor(int stream, const std::string& text, std::chrono::milliseconds timeout,
               int count) const;

  std::unique_ptr<SystemChild> system_;
  std::function<void()> onEnd_;
  std::int64_t id_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::string text_[2];
  bool ended_[2] = {false, false};
  int openStreams_ = 0;
  std::optional<ChildExit> exit_;
};

}  // namespace platform
