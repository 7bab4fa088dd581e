#pragma once
// A TCP socket on 127.0.0.1 bound to a free port, listening or not: a closed
// port to connect to, or a listener that never answers (Windows).
#include <winsock2.h>

namespace harness {

struct LocalSocket {
  SOCKET fd = INVALID_SOCKET;
  int port = 0;
  explicit LocalSocket(bool listening) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    fd = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    if (listening) listen(fd, 8);
  }
  ~LocalSocket() {
    closesocket(fd);
    WSACleanup();
  }
  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;
};

}  // namespace harness
