/*
 * Binds a TCP socket to loopback port 0 so the system picks a free port, which getsockname reads
 * back into port.
 */
#include "emulator/harness/local_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace harness {

// Close-on-exec: a child started meanwhile must not keep the port bound.
LocalSocket::LocalSocket(bool listening) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  socket_ = static_cast<std::uintptr_t>(fd);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  // Nothing ever accepts, so connections queue in the backlog of 8 and get no answer.
  if (listening) listen(fd, 8);
}

LocalSocket::~LocalSocket() { close(static_cast<int>(socket_)); }

}  // namespace harness
