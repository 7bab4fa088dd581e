#include "windows/asio_link.h"

#include <algorithm>
#include <cstring>

namespace devicelib {

IoResult AsioLink::RunUntil(const bool& done, Clock::time_point deadline) {
  while (!done) {
    // The context stops when it runs out of work and when woken; restart()
    // clears both, so the flag is checked after it, never before.
    io_.restart();
    if (woken_) return IoResult::Woken;
    if (Clock::now() >= deadline) return IoResult::Timeout;
    io_.run_one_until(deadline);
  }
  return woken_ ? IoResult::Woken : IoResult::Ok;
}

void AsioLink::Wake() {
  woken_ = true;
  io_.stop();
}

IoResult AsioLink::WriteAll(const std::uint8_t* data, std::size_t size,
                            Clock::time_point deadline) {
  // A write a deadline left behind means the frame is half out: broken.
  if (writing_) return IoResult::Broken;
  out_.assign(data, data + size);
  written_ = false;
  StartWrite(asio::buffer(out_), [this](const asio::error_code& error, std::size_t) {
    writing_ = false;
    written_ = true;
    writeError_ = error;
  });
  writing_ = true;
  if (const IoResult r = RunUntil(written_, deadline); r != IoResult::Ok) return r;
  return writeError_ ? IoResult::Broken : IoResult::Ok;
}

IoResult AsioLink::ReadSome(std::uint8_t* buf, std::size_t size, std::size_t* got,
                            Clock::time_point deadline) {
  *got = 0;
  if (inStart_ == inEnd_) {
    // A read left pending by an earlier call goes on, and one that ended
    // during another wait (a write's) has its bytes here already: they are
    // the next ones on the line.
    if (!readDone_) {
      if (!reading_) {
        StartRead(asio::buffer(in_), [this](const asio::error_code& error, std::size_t n) {
          reading_ = false;
          readDone_ = true;
          readError_ = error;
          inStart_ = 0;
          inEnd_ = error ? 0 : n;
        });
        reading_ = true;
      }
      if (const IoResult r = RunUntil(readDone_, deadline); r != IoResult::Ok) return r;
    }
    // End of stream on a socket, a failing port, or an empty read.
    if (readError_ || inStart_ == inEnd_) return IoResult::Broken;
  }
  const std::size_t n = std::min(size, inEnd_ - inStart_);
  std::memcpy(buf, in_.data() + inStart_, n);
  inStart_ += n;
  if (inStart_ == inEnd_) readDone_ = false;  // drained: the next call reads again
  *got = n;
  return IoResult::Ok;
}

}  // namespace devicelib
