#include <winsock2.h>

#include "system.h"

namespace devicelib {

NativeSocket NewStreamSocket(int family) {
  // Overlapped for Asio's completion port; not inherited by programs the
  // caller starts.
  return ::WSASocketW(family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                      WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
}

bool ValidSocket(NativeSocket socket) { return socket != INVALID_SOCKET; }

void CloseSocket(NativeSocket socket) { ::closesocket(socket); }

}  // namespace devicelib
