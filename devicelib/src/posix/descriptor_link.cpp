#include "posix/descriptor_link.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>

namespace devicelib {

DescriptorLink::~DescriptorLink() {
  if (fd_ >= 0) kind_.release(fd_);
  if (wake_ >= 0) close(wake_);
}

bool DescriptorLink::Adopt(int fd) {
  wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_ < 0) {
    kind_.release(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

IoResult DescriptorLink::Wait(short events, Clock::time_point deadline) {
  pollfd fds[2] = {{fd_, events, 0}, {wake_, POLLIN, 0}};
  for (;;) {
    // Wake() sets the flag before it signals, so a wake-up that came before
    // this wait is seen here, and one during it ends the poll.
    if (woken_) return IoResult::Woken;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return IoResult::Timeout;
    const int ms = left.count() > INT_MAX ? INT_MAX : static_cast<int>(left.count());
    const int n = poll(fds, 2, ms);
    if (n < 0 && errno != EINTR) return IoResult::Broken;
    if (n > 0 && fds[1].revents != 0) return IoResult::Woken;
    if (n > 0 && fds[0].revents != 0) return IoResult::Ok;
  }
}

IoResult DescriptorLink::WriteAll(const std::uint8_t* data, std::size_t size,
                                  Clock::time_point deadline) {
  while (size > 0) {
    const ssize_t n = kind_.write(fd_, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // What went out stays out: a wait ended here leaves the frame half
      // sent, and the connection takes the link as broken.
      if (const IoResult r = Wait(POLLOUT, deadline); r != IoResult::Ok) return r;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return IoResult::Broken;
    }
  }
  return IoResult::Ok;
}

IoResult DescriptorLink::ReadSome(std::uint8_t* buf, std::size_t size, std::size_t* got,
                                  Clock::time_point deadline) {
  *got = 0;
  for (;;) {
    // Bytes left unread by a deadline stay in the system's buffer: they are
    // the next ones the following call decodes.
    if (!mayHaveMore_) {
      if (const IoResult r = Wait(POLLIN, deadline); r != IoResult::Ok) return r;
    }
    const ssize_t n = read(fd_, buf, size);
    if (n > 0) {
      *got = static_cast<std::size_t>(n);
      mayHaveMore_ = *got == size;
      return IoResult::Ok;
    }
    mayHaveMore_ = false;
    // End of stream on a socket, a failing port (a tty reads as VMIN 1, so
    // an idle one fails with EAGAIN rather than returning 0).
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
      return IoResult::Broken;
  }
}

void DescriptorLink::Wake() {
  woken_ = true;
  const std::uint64_t one = 1;
  // Fails only when the counter is full, which leaves it signalled anyway.
  if (write(wake_, &one, sizeof one) < 0) return;
}

void DescriptorLink::DiscardInput() {
  kind_.discardInput(fd_);
  mayHaveMore_ = false;
}

}  // namespace devicelib
