// Serial ports ("camoret.dll"): the port opened exclusively at an exact rate.
#include <asio/serial_port.hpp>

#include "stream_link.h"
#include "system.h"
#include "transport.h"

namespace devicelib {
namespace {

class SerialLink : public StreamLink<asio::serial_port> {
 public:
  ~SerialLink() override {
    if (Stream_().is_open()) ReleaseSerialPort(Stream_().native_handle());
  }
  void DiscardInput() override { DiscardSerialInput(Stream_().native_handle()); }
};

}  // namespace

std::unique_ptr<Link> OpenSerial(const char* address, std::int32_t number, std::int32_t baud,
                                 Clock::time_point) {
  if (number < 0 || number > 65535) return nullptr;
  auto link = std::make_unique<SerialLink>();
  const NativePort port = OpenSerialPort(SerialDevicePath(address), baud);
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
