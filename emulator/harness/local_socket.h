#pragma once
// harness::LocalSocket: a TCP socket on 127.0.0.1 bound to a free port,
// listening or not: a closed port to connect to, or a listener that never
// answers. The system's own sockets, in posix/ and windows/local_socket.cpp.
#include <cstdint>

namespace harness {

class LocalSocket {
 public:
  explicit LocalSocket(bool listening);
  ~LocalSocket();
  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;

  int port = 0;

 private:
  std::uintptr_t socket_;  // an fd, or a SOCKET
};

}  // namespace harness
