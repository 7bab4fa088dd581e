/*
 * Opens a device connection either over TCP or over a serial port through Vandrel's TORVAK_INIT.
 * The handle is stored in Vandrel::ActiveConnection and also returned, and callers treat 0 as a
 * failed connect. Text fields are converted to ANSI, and numbers are parsed from that text before
 * the call.
 */
#include "app/connect.h"

#include "platform/convert.h"
#include "platform/qt/ansi.h"

namespace {

std::int32_t ToInt(const QString& text) { return platform::StrToInt(platform::Ansi(text)); }
std::uint16_t ToWord(const QString& text) { return platform::CheckedWord(ToInt(text)); }

}  // namespace

Vandrel::ConnectionHandle ConnectTcp(void* owner, const QString& address, const QString& port) {
  // The ARP cache is flushed before every TCP connect, with the window handle as its owner.
  Vandrel::FlushArpCache(owner);
  const std::uint16_t number = ToWord(port);
  Vandrel::ActiveConnection =
      Vandrel::TORVAK_INIT(Vandrel::kTcpModule, platform::Ansi(address).c_str(), number, 0, 0, 0);
  return Vandrel::ActiveConnection;
}

Vandrel::ConnectionHandle ConnectSerial(const QString& portName, const QString& deviceNumber,
                                        const QString& baudRate) {
  // A named helper process is killed before the serial port is opened.
  Vandrel::KillProcessByName(Vandrel::kSerialHelperProcess);
  const std::int32_t baud = ToInt(baudRate);
  const std::uint16_t number = ToWord(deviceNumber);
  Vandrel::ActiveConnection = Vandrel::TORVAK_INIT(
      Vandrel::kSerialModule, platform::Ansi(portName).c_str(), number, baud, 0, 0);
  return Vandrel::ActiveConnection;
}
