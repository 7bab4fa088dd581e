#pragma once
// The links of Windows: overlapped I/O completes through a port, so each
// link runs an Asio I/O context of its own (a completion port) in the thread
// of the call; Wake() stops it from another thread.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <asio/buffer.hpp>
#include <asio/error_code.hpp>
#include <asio/io_context.hpp>

#include "deadline.h"
#include "link.h"

namespace devicelib {

class AsioLink : public Link {
 public:
  IoResult WriteAll(const std::uint8_t* data, std::size_t size,
                    Clock::time_point deadline) override;
  IoResult ReadSome(std::uint8_t* buf, std::size_t size, std::size_t* got,
                    Clock::time_point deadline) override;
  void Wake() override;

 protected:
  using Done = std::function<void(const asio::error_code&, std::size_t)>;

  AsioLink() = default;
  asio::io_context& Io() { return io_; }
  // Runs the context until done is set, the deadline passes or Wake().
  IoResult RunUntil(const bool& done, Clock::time_point deadline);

 private:
  // Start one write of all of data, or one read of some bytes into into.
  virtual void StartWrite(asio::const_buffer data, Done done) = 0;
  virtual void StartRead(asio::mutable_buffer into, Done done) = 0;

  // The buffers belong to the link, not to a call: an operation a deadline
  // left behind still refers to them until it ends or the stream closes.
  // Declared before io_, so they outlive it and the stream (derived).
  std::vector<std::uint8_t> out_;
  bool writing_ = false;
  bool written_ = false;
  asio::error_code writeError_;

  std::array<std::uint8_t, 4096> in_{};
  std::size_t inStart_ = 0, inEnd_ = 0;
  bool reading_ = false;
  bool readDone_ = false;
  asio::error_code readError_;

  asio::io_context io_{1};
  std::atomic<bool> woken_{false};
};

}  // namespace devicelib
