#pragma once
// A connected byte stream (TCP socket or serial port) with bounded reads and
// writes: the thread of the call does all the waiting, and another thread can
// cut a wait short when the handle closes. Each system has its own links
// (posix/, windows/), made by the functions in system.h.
#include <cstddef>
#include <cstdint>

#include "deadline.h"

namespace devicelib {

enum class IoResult { Ok, Timeout, Broken, Woken };

class Link {
 public:
  virtual ~Link() = default;
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  virtual IoResult WriteAll(const std::uint8_t* data, std::size_t size,
                            Clock::time_point deadline) = 0;
  // Reads what is there (at least one byte) into buf; *got receives the count.
  virtual IoResult ReadSome(std::uint8_t* buf, std::size_t size, std::size_t* got,
                            Clock::time_point deadline) = 0;
  // Makes the current and every later wait return Woken. Thread-safe.
  virtual void Wake() = 0;
  // Drops bytes waiting in the input (serial lines only).
  virtual void DiscardInput() {}

 protected:
  Link() = default;
};

}  // namespace devicelib
