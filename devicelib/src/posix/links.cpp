// The links of POSIX: a descriptor link over a socket or a serial port.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "posix/descriptor_link.h"
#include "system.h"

namespace devicelib {
namespace {

// A peer gone away fails the send instead of raising SIGPIPE in the host
// program.
ssize_t SendNoSignal(int fd, const void* data, std::size_t size) {
  return send(fd, data, size, MSG_NOSIGNAL);
}

// Sockets have no input to flush, so DiscardInput on a socket link does nothing.
void NothingToDiscard(int) {}
// The exclusive tty mark is cleared while the descriptor is still open, then the port is closed.
void ReleasePort(int fd) {
  ReleaseSerialPort(fd);
  CloseSerialPort(fd);
}

// Both tables have static storage, since DescriptorLink keeps only a reference to its Kind.
constexpr DescriptorLink::Kind kSocket{SendNoSignal, NothingToDiscard, CloseSocket};
constexpr DescriptorLink::Kind kSerialPort{write, DiscardSerialInput, ReleasePort};

bool Connect(DescriptorLink& link, const asio::ip::tcp::endpoint& peer,
             Clock::time_point deadline) {
  const int fd = link.Descriptor();
  // A non-blocking connect usually reports EINPROGRESS; writability then ends the wait, and
  // SO_ERROR gives the outcome.
  if (connect(fd, peer.data(), static_cast<socklen_t>(peer.size())) != 0) {
    if (errno != EINPROGRESS && errno != EINTR) return false;
    if (link.Wait(POLLOUT, deadline) != IoResult::Ok) return false;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return false;
  }
  const int one = 1;
  // Small frames go out at once; a failure here is ignored.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return true;
}

}  // namespace

std::unique_ptr<Link> ConnectTcpLink(const asio::ip::tcp::endpoint& peer,
                                     Clock::time_point deadline) {
  auto link = std::make_unique<DescriptorLink>(kSocket);
  const NativeSocket fd = NewStreamSocket(peer.protocol().family());
  // A failed Adopt has already released fd, so the link never closes it twice. A failed Connect
  // closes it when the link is destroyed on return.
  if (!ValidSocket(fd) || !link->Adopt(fd)) return nullptr;
  if (!Connect(*link, peer, deadline)) return nullptr;
  return link;
}

std::unique_ptr<Link> OpenSerialLink(const std::string& path, std::int32_t baud) {
  auto link = std::make_unique<DescriptorLink>(kSerialPort);
  const NativePort fd = OpenSerialPort(path, baud);
  // Returning null destroys the link, which closes nothing unless Adopt took the port.
  if (!ValidPort(fd) || !link->Adopt(fd)) return nullptr;
  return link;
}

}  // namespace devicelib
