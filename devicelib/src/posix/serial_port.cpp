#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "protocol/serial_line.h"
#include "serial_name.h"
#include "system.h"

namespace devicelib {

std::string SerialDevicePath(std::string_view name) {
  if (const auto n = ComPortNumber(name)) return "/dev/ttyS" + std::to_string(*n - 1);
  return std::string(name);
}

NativePort OpenSerialPort(const std::string& path, std::int32_t baud) {
  const auto speed = protocol::BaudConstant(baud);
  if (!speed) return -1;
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // Another program (or another handle) holding the port makes this fail.
  const bool ok = isatty(fd) && flock(fd, LOCK_EX | LOCK_NB) == 0 && ioctl(fd, TIOCEXCL) == 0 &&
                  protocol::SetRawLine(fd, *speed);
  if (!ok) {
    close(fd);
    return -1;
  }
  tcflush(fd, TCIOFLUSH);
  return fd;
}

bool ValidPort(NativePort port) { return port >= 0; }

void CloseSerialPort(NativePort port) { close(port); }

void DiscardSerialInput(NativePort port) { tcflush(port, TCIFLUSH); }

void ReleaseSerialPort(NativePort port) {
  // The exclusive mark would outlive us while the device end keeps the tty open.
  ioctl(port, TIOCNXCL);
}

}  // namespace devicelib
