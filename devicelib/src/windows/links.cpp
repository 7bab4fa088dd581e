// The links of Windows: Asio streams over an overlapped socket or port.
#include <asio/serial_port.hpp>

#include "system.h"
#include "windows/stream_link.h"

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

class SerialLink : public StreamLink<asio::serial_port> {
 public:
  ~SerialLink() override {
    if (Stream_().is_open()) ReleaseSerialPort(Stream_().native_handle());
  }
  void DiscardInput() override { DiscardSerialInput(Stream_().native_handle()); }
};

}  // namespace

std::unique_ptr<Link> ConnectTcpLink(const asio::ip::tcp::endpoint& peer,
                                     Clock::time_point deadline) {
  auto link = std::make_unique<TcpLink>();
  if (!link->Connect(peer, deadline)) return nullptr;
  return link;
}

std::unique_ptr<Link> OpenSerialLink(const std::string& path, std::int32_t baud) {
  auto link = std::make_unique<SerialLink>();
  const NativePort port = OpenSerialPort(path, baud);
  if (!ValidPort(port)) return nullptr;
  const auto drop = [port] {
    ReleaseSerialPort(port);
    CloseSerialPort(port);
  };
  // Asio may fail to take it with an error or by throwing (no memory).
  asio::error_code error;
  try {
    link->Stream_().assign(port, error);
  } catch (...) {
    drop();
    throw;
  }
  if (error) {
    drop();
    return nullptr;
  }
  return link;
}

}  // namespace devicelib
