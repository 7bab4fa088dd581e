#pragma once
// A device to reach: a TCP address and port, or a serial port name, device
// number and baud rate; and the device list of a fleet.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/option_lines.h"

namespace cli {

constexpr int kDefaultPort = 4370;
constexpr int kDefaultDeviceId = 1;
constexpr int kDefaultBaud = 115200;
// Longer than any serial device path; keeps every line naming the device short.
constexpr std::size_t kMaxPortName = 255;

struct Target {
  bool serial = false;
  std::string address;  // dotted IPv4 address, or the serial port name
  int port = kDefaultPort;
  int deviceId = kDefaultDeviceId;
  int baud = kDefaultBaud;

  // "10.0.0.5:4370" or "COM3 device 1 at 115200".
  std::string Describe() const;
  // The connection options that name this device to a worker.
  std::vector<std::string> Arguments() const;
};

// Dotted IPv4 text, four decimal numbers 0..255; false otherwise.
bool ParseIPv4(const std::string& text, std::uint32_t* address);
std::string FormatIPv4(std::uint32_t address);

// "ADDRESS[:PORT]"; raises InputError naming the text.
Target ParseTcpTarget(const std::string& text);
// Serial port name, device number 0..65535 and baud rate above 0; raises
// InputError.
Target MakeSerialTarget(const std::string& name, long long deviceId, long long baud);

// A decimal integer within [low, high]; raises InputError naming what.
long long ParseNumber(const std::string& text, long long low, long long high,
                      const std::string& what);

struct DeviceEntry {
  Target target;
  std::vector<OptionLine> overrides;
};

// A device line without its comment: a "#" at the start or after a blank
// begins one. (An option line keeps its "#": the value is taken as written.)
std::string DeviceText(const std::string& line);

// One device per line: "ADDRESS[:PORT]" or "PORTNAME DEVICE-ID BAUD",
// possibly with a comment after it; the indented option lines below a
// device override the profile for it. Blank lines and lines whose first
// non-blank is "#" are skipped. Raises InputError for an unreadable file or
// an empty list, or for the bad lines and devices listed twice, all of them
// (up to kMaxBadLines) in one message.
std::vector<DeviceEntry> ReadDeviceList(const std::string& path);

}  // namespace cli
