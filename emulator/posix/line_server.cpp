// Serving a serial tty or a pseudo-terminal (POSIX only).
#include "emulator/server.h"
#include "emulator/session.h"

namespace emulator {

// ptyLink_ is set only after ServePty succeeds, so a failed or absent pty leaves nothing to close.
Server::~Server() {
  if (!ptyLink_.empty()) ClosePty(ptyLink_, &pty_);
}

// Serves one descriptor as a non-TCP session; the last argument is a callback that calls
// ReleaseExclusive on exclusiveFd, which does nothing for -1.
void Server::ServeDescriptor(int fd, const std::string& peer, int exclusiveFd) {
  SessionState state;
  state.peer = peer;
  state.tcp = false;
  std::make_shared<Session<asio::posix::stream_descriptor, ReadyIo>>(
      asio::posix::stream_descriptor(io_, fd), device_, log_, state, true, idleTimeout_,
      [exclusiveFd] { ReleaseExclusive(exclusiveFd); })
      ->Start();
}

bool Server::ServeSerial(const std::string& path, int baud, std::string* error) {
  const int fd = OpenTty(path, baud, error);
  if (fd < 0) return false;
  log_.Notice("listening on serial " + path + " at " + std::to_string(baud) + " baud");
  ServeDescriptor(fd, "serial " + path, -1);
  return true;
}

bool Server::ServePty(const std::string& link, std::string* error) {
  if (!CreatePty(link, &pty_, error)) return false;
  ptyLink_ = link;
  log_.Notice("listening on pty " + link + " -> " + pty_.slavePath);
  // The master end is served, and the slave is passed as exclusiveFd.
  ServeDescriptor(pty_.master, "pty " + link, pty_.slave);
  return true;
}

}  // namespace emulator
