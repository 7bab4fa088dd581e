#include <windows.h>

#include "protocol/windows/serial_line.h"
#include "serial_name.h"
#include "system.h"

namespace devicelib {

std::string SerialDevicePath(std::string_view name) {
  // The device namespace reaches every port; a plain "COM10" would not.
  if (const auto n = ComPortNumber(name)) return "\\\\.\\COM" + std::to_string(*n);
  return std::string(name);
}

NativePort OpenSerialPort(const std::string& path, std::int32_t baud) {
  // Share mode 0: no other program or handle can open the port meanwhile.
  const HANDLE port = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  if (port == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  // A read ends at the first pause after some bytes arrived, not when the
  // buffer is full; writes are not timed by the port (the caller's deadline
  // bounds them).
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = 1;
  const bool ok = GetFileType(port) == FILE_TYPE_CHAR && protocol::SetRawLine(port, baud) &&
                  SetCommTimeouts(port, &timeouts);
  if (!ok) {
    CloseHandle(port);
    return INVALID_HANDLE_VALUE;
  }
  PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
  return port;
}

bool ValidPort(NativePort port) { return port != INVALID_HANDLE_VALUE && port != nullptr; }

void CloseSerialPort(NativePort port) { CloseHandle(port); }

void DiscardSerialInput(NativePort port) { PurgeComm(port, PURGE_RXCLEAR); }

void ReleaseSerialPort(NativePort) {}  // share mode 0 ends with the handle

}  // namespace devicelib
