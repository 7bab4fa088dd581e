// TCP ("brisel.dll"): a numeric address, a connect bounded by its deadline.
#include <asio/ip/address.hpp>
#include <asio/ip/tcp.hpp>

#include "system.h"
#include "transport.h"

namespace devicelib {

std::unique_ptr<Link> OpenTcp(const char* address, std::int32_t port, std::int32_t,
                              Clock::time_point deadline) {
  if (port < 1 || port > 65535) return nullptr;
  // Numeric IPv4 or IPv6 only: a name lookup could block without bound.
  asio::error_code error;
  const asio::ip::address ip = asio::ip::make_address(address, error);
  if (error) return nullptr;
  return ConnectTcpLink({ip, static_cast<unsigned short>(port)}, deadline);
}

}  // namespace devicelib
