// POSIX: a TCP client is served on readiness, like the lines.
#include "emulator/server.h"
#include "emulator/session.h"

namespace emulator {

void Server::ServeTcp(asio::ip::tcp::socket socket, const std::string& peer) {
  SessionState state;
  state.peer = peer;
  state.tcp = true;
  std::make_shared<Session<asio::ip::tcp::socket, ReadyIo>>(std::move(socket), device_, log_, state,
                                                            false, idleTimeout_)
      ->Start();
}

}  // namespace emulator
