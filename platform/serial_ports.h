#pragma once
// The serial ports of this system, by the names a user opens them with
// (posix/serial_ports.cpp, windows/serial_ports.cpp).
#include <string>
#include <vector>

namespace platform {

struct SerialPort {
  std::string name;                  // "/dev/ttyUSB0", "COM3"
  std::vector<std::string> aliases;  // other names of the same port, such as /dev/serial/by-id/...

  bool operator==(const SerialPort&) const = default;
};

// Every serial port once, in PortNameLess order, its aliases sorted.
std::vector<SerialPort> SerialPorts();

// Names in natural order: a run of digits compares as its number, so
// COM2 comes before COM10 and /dev/ttyS9 before /dev/ttyS10.
bool PortNameLess(const std::string& a, const std::string& b);

}  // namespace platform
