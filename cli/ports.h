#pragma once
// ports: the serial ports a user can pass to --serial, as text lines or as
// the JSON document.
#include <string>
#include <vector>

#include "cli/json_document.h"
#include "platform/serial_ports.h"

namespace cli {

// One line per port: its name (usable as it is with --serial), and its
// other names as a comment: "/dev/ttyUSB0  # /dev/serial/by-id/usb-...".
std::string PortsText(const std::vector<platform::SerialPort>& ports);

// {"schema": ..., "command": "ports", "ports": [{"name": ..., "aliases": [...]}]}.
// A name or alias that is not UTF-8 is escaped, with its bytes in hex
// beside it ("name_hex"; "aliases_hex" holds one entry per alias, null for
// one that needed none).
Json PortsDocument(const std::vector<platform::SerialPort>& ports);

}  // namespace cli
