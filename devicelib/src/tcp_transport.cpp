// TCP ("brisel.dll"): a numeric address, a connect bounded by its deadline.
#include <asio/ip/address.hpp>
#include <asio/ip/tcp.hpp>

#include "stream_link.h"
#include "system.h"
#include "transport.h"

namespace devicelib {
namespace {

class TcpLink : public StreamLink<asio::ip::tcp::socket> {
 public:
  bool Connect(const asio::ip::tcp::endpoint& peer, Clock::time_point deadline) {
    // The socket is made by the system call that keeps it from started
    // programs, then handed to Asio.
    const NativeSocket native = NewStreamSocket(peer.protocol().family());
    if (!ValidSocket(native)) return false;
    // Asio may fail to take it with an error or by throwing (no memory).
    asio::error_code error;
    try {
      Stream_().assign(peer.protocol(), native, error);
    } catch (...) {
      CloseSocket(native);
      throw;
    }
    if (error) {
      CloseSocket(native);
      return false;
    }
    Stream_().async_connect(peer, [this](const asio::error_code& e) {
      connected_ = true;
      connectError_ = e;
    });
    if (RunUntil(connected_, deadline) != IoResult::Ok || connectError_) return false;
    Stream_().set_option(asio::ip::tcp::no_delay(true), error);
    return true;
  }

 private:
  bool connected_ = false;
  asio::error_code connectError_;
};

}  // namespace

std::unique_ptr<Link> OpenTcp(const char* address, std::int32_t port, std::int32_t,
                              Clock::time_point deadline) {
  if (port < 1 || port > 65535) return nullptr;
  // Numeric IPv4 or IPv6 only: a name lookup could block without bound.
  asio::error_code error;
  const asio::ip::address ip = asio::ip::make_address(address, error);
  if (error) return nullptr;
  auto link = std::make_unique<TcpLink>();
  if (!link->Connect({ip, static_cast<unsigned short>(port)}, deadline)) return nullptr;
  return link;
}

}  // namespace devicelib
