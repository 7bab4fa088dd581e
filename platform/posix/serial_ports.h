#pragma once
// The POSIX listing with the folders it looks at given, for tests that
// build a small /dev and /sys of their own.
#include <filesystem>
#include <vector>

#include "platform/serial_ports.h"

namespace platform {

// The ports under dev (ttyS*, ttyUSB*, ttyACM*), each with the links of
// dev/serial/by-id that resolve to it; a ttyS port only when sys's serial
// core reports a UART behind it.
std::vector<SerialPort> SerialPortsUnder(const std::filesystem::path& dev,
                                         const std::filesystem::path& sys);

}  // namespace platform
