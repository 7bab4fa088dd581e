#pragma once
// harness::LocalSocket: a TCP socket on 127.0.0.1 bound to a free port,
// listening or not, in the system's own sockets.
#ifdef _WIN32
#include "emulator/harness/windows/local_socket.h"
#else
#include "emulator/harness/posix/local_socket.h"
#endif
