#pragma once
// The system's part of a child process (posix/ and windows/child_process.cpp):
// ChildProcess keeps the threads, the text and the waits.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/child_process.h"

namespace platform {

class SystemChild {
 public:
  // Closes what is still open; the process itself is left alone.
  virtual ~SystemChild() = default;
  virtual std::int64_t Id() const = 0;
  // How many output streams it has: 1 (output and errors together) or 2.
  virtual int Streams() const = 0;
  // Runs read(stream) for each stream on a thread of its own, with a small
  // stack: a program under an address-space limit may run many children.
  // False when a thread could not be made (those made still run).
  virtual bool StartReaders(std::function<void(int stream)> read) = 0;
  virtual void JoinReaders() = 0;
  // Blocks until some of stream comes; 0 at its end, when it is closed.
  // The streams may be read on threads of their own at the same time.
  virtual std::size_t Read(int stream, char* buffer, std::size_t size) = 0;
  // Blocks until the process has exited, leaving it to Reap.
  virtual void AwaitExit() = 0;
  // How the exited process ended; it is released, so End does nothing after.
  virtual ChildExit Reap() = 0;
  virtual void Interrupt() = 0;
  virtual void End(int signal) = 0;
};

std::unique_ptr<SystemChild> StartSystemChild(const ChildStart& start, std::string* error);

}  // namespace platform
