#include <sys/socket.h>
#include <unistd.h>

#include "system.h"

namespace devicelib {

NativeSocket NewStreamSocket(int family) {
  // Close-on-exec in the same call: a program started by another thread in
  // between must not inherit the connection. Non-blocking: the link waits only when a call would
  // block.
  return ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

bool ValidSocket(NativeSocket socket) { return socket >= 0; }

void CloseSocket(NativeSocket socket) { ::close(socket); }

}  // namespace devicelib
