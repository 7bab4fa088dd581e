#include "emulator/server.h"

#include <cerrno>
#include <cstring>

namespace emulator {
namespace {

// A sanitizer checks the type of an error category the first time it meets
// it and needs a pipe for that: let it meet Asio's categories (system errors,
// end of stream) now, while descriptors are plentiful, not first when accept
// has run out of them.
void MeetErrorCategories() {
  for (const asio::error_code probe :
       {asio::error_code(asio::error::interrupted), asio::error_code(asio::error::eof)})
    (void)(probe == asio::error::would_block);
}

}  // namespace

bool Server::ListenTcp(const std::string& host, unsigned short port, std::string* error) {
  std::error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  if (ec) {
    *error = "not a numeric address: " + host;
    return false;
  }
  const asio::ip::tcp::endpoint endpoint(address, port);
  acceptor_.open(endpoint.protocol(), ec);
  if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    *error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
    return false;
  }
  MeetErrorCategories();
  const auto local = acceptor_.local_endpoint();
  log_.Notice("listening on tcp " + local.address().to_string() + ":" +
              std::to_string(local.port()));
  Accept();
  return true;
}

bool Server::PauseAccepting(const std::error_code& ec) {
  // Asio reports system errors in a category of its own, so compare errno.
  const int e = ec.category() == asio::error::get_system_category() ? ec.value() : 0;
  // Asio's names carry each system's numbers (EMFILE here, WSAEMFILE on
  // Windows).
  if (e != asio::error::no_descriptors && e != ENFILE && e != asio::error::no_buffer_space &&
      e != asio::error::no_memory)
    return false;
  if (!acceptPaused_)
    // strerror rather than the category's message(): no virtual call, which a
    // sanitizer runtime short of descriptors cannot check.
    log_.Notice(std::string("cannot accept a connection: ") + std::strerror(e) +
                "; trying again every 100 ms, clients wait meanwhile");
  acceptPaused_ = true;
  acceptPause_.expires_after(std::chrono::milliseconds(100));
  acceptPause_.async_wait([this](std::error_code timer) {
    if (!timer) Accept();
  });
  return true;
}

void Server::Accept() {
  acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (PauseAccepting(ec)) return;
    if (!ec && acceptPaused_) {
      acceptPaused_ = false;
      log_.Notice("accepting connections again");
    }
    if (!ec) {
      std::error_code ignored;
      const auto remote = socket.remote_endpoint(ignored);
      const std::string peer =
          "tcp " + remote.address().to_string() + ":" + std::to_string(remote.port());
      if (device_.RefuseConnection()) {
        log_.Notice(peer + " connection refused (fault injection)");
        socket.close(ignored);
      } else {
        socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        log_.Session(peer + " connected");
        ServeTcp(std::move(socket), peer);
      }
    }
    Accept();
  });
}

}  // namespace emulator
