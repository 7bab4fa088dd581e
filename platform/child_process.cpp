// The part of a child process that is the same on every system: the
// readers, the text they collect and the waits on it.
#include "platform/child_process.h"

#include "platform/child_system.h"

namespace platform {
namespace {

// Appends a piece of output with CR LF taken as LF. A CR at the end of text
// waits for the next piece.
void AppendText(std::string& text, const char* data, std::size_t size) {
  const std::size_t from = text.empty() ? 0 : text.size() - 1;
  text.append(data, size);
  std::size_t to = from;
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    text[to++] = text[at];
  }
  text.resize(to);
}

int Occurrences(const std::string& text, const std::string& part) {
  int found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + part.size()))
    ++found;
  return found;
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const ChildStart& start, std::string* error) {
  if (start.argv.empty()) {
    *error = "no program to start";
    return nullptr;
  }
  auto system = StartSystemChild(start, error);
  if (!system) return nullptr;
  std::unique_ptr<ChildProcess> child(new ChildProcess(std::move(system), start.onEnd));
  if (!child->system_->StartReaders([raw = child.get()](int stream) { raw->Read(stream); })) {
    // Its output could not be read: it is ended and waited for right away.
    *error = "cannot start " + start.argv[0] + ": no thread to read its output";
    return nullptr;
  }
  return child;
}

ChildProcess::ChildProcess(std::unique_ptr<SystemChild> system, std::function<void()> onEnd)
    : system_(std::move(system)), onEnd_(std::move(onEnd)), id_(system_->Id()) {
  openStreams_ = system_->Streams();
  ended_[1] = openStreams_ < 2;  // no stream of its own: nothing more comes
}

ChildProcess::~ChildProcess() {
  Kill();
  system_->JoinReaders();
  // Readers reap the child; only when one could not start is it left here.
  if (!exit_) {
    system_->AwaitExit();
    system_->Reap();
  }
}

void ChildProcess::Read(int stream) {
  char buffer[4096];
  for (;;) {
    const std::size_t n = system_->Read(stream, buffer, sizeof buffer);
    std::lock_guard lock(mutex_);
    if (n == 0) break;
    AppendText(text_[stream], buffer, n);
    changed_.notify_all();
  }
  {
    std::lock_guard lock(mutex_);
    ended_[stream] = true;
    changed_.notify_all();
    if (--openStreams_ > 0) return;
  }
  system_->AwaitExit();
  {
    std::lock_guard lock(mutex_);
    exit_ = system_->Reap();
    changed_.notify_all();
  }
  if (onEnd_) onEnd_();
}

std::string ChildProcess::Output() const {
  std::lock_guard lock(mutex_);
  return text_[0];
}

std::string ChildProcess::Errors() const {
  std::lock_guard lock(mutex_);
  return text_[1];
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout,
                                 int count) const {
  return WaitFor(0, text, timeout, count);
}

bool ChildProcess::WaitForErrors(const std::string& text, std::chrono::milliseconds timeout,
                                 int count) const {
  return WaitFor(1, text, timeout, count);
}

bool ChildProcess::WaitFor(int stream, const std::string& text, std::chrono::milliseconds timeout,
                           int count) const {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, timeout,
                    [&] { return ended_[stream] || Occurrences(text_[stream], text) >= count; });
  return Occurrences(text_[stream], text) >= count;
}

std::optional<ChildExit> ChildProcess::Wait(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, timeout, [&] { return exit_.has_value(); });
  return exit_;
}

// Under the lock, so that a process already reaped (whose id the system may
// have given to another) is never signalled.
void ChildProcess::Interrupt() {
  std::lock_guard lock(mutex_);
  if (!exit_) system_->Interrupt();
}

void ChildProcess::End(int signal) {
  std::lock_guard lock(mutex_);
  if (!exit_) system_->End(signal);
}

}  // namespace platform
