/*
 * Opens a TCP socket on the loopback address at a free port, listening only when asked; the
 * destructor closes it and releases Winsock.
 */
#include <winsock2.h>

#include "emulator/harness/local_socket.h"

namespace harness {

LocalSocket::LocalSocket(bool listening) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  socket_ = static_cast<std::uintptr_t>(s);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  int len = sizeof a;
  // Port zero asks the system for any free port, which getsockname then reads back.
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  if (listening) listen(s, 8);
}

LocalSocket::~LocalSocket() {
  closesocket(static_cast<SOCKET>(socket_));
  WSACleanup();
}

}  // namespace harness
