#pragma once
// A port on which the kernel drops every connect to any 127.x address, as
// an address that never answers does, set up without root: a listener on
// every address with no backlog, filled by one connection it never accepts.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace test_support {

class DroppingPort {
 public:
  DroppingPort() {
    sockaddr_in any = Address(INADDR_ANY, 0);
    socklen_t size = sizeof any;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&any), size) != 0 ||
        ::listen(listener_, 0) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&any), &size) != 0)
      return;
    const sockaddr_in local = Address(INADDR_LOOPBACK, ntohs(any.sin_port));
    if (::connect(filler_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0)
      port = ntohs(any.sin_port);
  }
  ~DroppingPort() {
    ::close(filler_);
    ::close(listener_);
  }
  DroppingPort(const DroppingPort&) = delete;
  DroppingPort& operator=(const DroppingPort&) = delete;

  // Whether a connect to host (host order) on the port goes unanswered for
  // waitMs: a check of the set-up, not of the program.
  bool Drops(std::uint32_t host, int waitMs) const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Address(host, port);
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    bool dropped = false;
    if (rc != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      dropped = ::poll(&p, 1, waitMs) == 0;
    }
    ::close(fd);
    return dropped;
  }

  int port = 0;  // 0 when it could not be set up

 private:
  static sockaddr_in Address(std::uint32_t host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(host);
    return address;
  }

  int listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
};

}  // namespace test_support
