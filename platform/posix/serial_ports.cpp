#include "platform/posix/serial_ports.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;
namespace {

struct Family {
  std::string_view prefix;
  bool needsUart;  // listed only when the serial core found hardware behind it
};

// Every ttyS the 8250 driver reserves has a node, hardware or not; USB
// adapters and modems appear only while plugged in.
constexpr std::array<Family, 3> kFamilies{{{"ttyS", true}, {"ttyUSB", false}, {"ttyACM", false}}};

// The family of "ttyUSB0" and the like: a known prefix, then only digits.
const Family* FamilyOf(const std::string& name) {
  for (const Family& family : kFamilies) {
    const std::size_t n = family.prefix.size();
    if (name.size() > n && name.compare(0, n, family.prefix) == 0 &&
        name.find_first_not_of("0123456789", n) == std::string::npos)
      return &family;
  }
  return nullptr;
}

// The serial core's port type: 0 (unknown) when no UART answered at the
// port's address. Read from sysfs, so the port is never opened (opening
// one raises its modem lines).
bool HasUart(const fs::path& sys, const std::string& name) {
  std::ifstream in(sys / "class" / "tty" / name / "type");
  int type = 0;
  return (in >> type) && type != 0;
}

std::vector<fs::path> Entries(const fs::path& dir) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
    entries.push_back(it->path());
  return entries;
}

}  // namespace

std::vector<SerialPort> SerialPortsUnder(const fs::path& dev, const fs::path& sys) {
  std::vector<SerialPort> ports;
  std::vector<fs::path> resolved;  // each port's file, links followed
  for (const fs::path& path : Entries(dev)) {
    const std::string name = path.filename().string();
    const Family* family = FamilyOf(name);
    std::error_code error;
    if (family == nullptr || fs::is_directory(path, error)) continue;
    if (family->needsUart && !HasUart(sys, name)) continue;
    const fs::path real = fs::canonical(path, error);
    if (error) continue;
    ports.push_back({path.string(), {}});
    resolved.push_back(real);
  }
  for (const fs::path& link : Entries(dev / "serial" / "by-id")) {
    std::error_code error;
    const fs::path real = fs::canonical(link, error);
    if (error) continue;  // a dangling link
    const auto it = std::find(resolved.begin(), resolved.end(), real);
    if (it != resolved.end()) ports[it - resolved.begin()].aliases.push_back(link.string());
  }
  for (SerialPort& port : ports) std::sort(port.aliases.begin(), port.aliases.end());
  std::sort(ports.begin(), ports.end(),
            [](const SerialPort& a, const SerialPort& b) { return PortNameLess(a.name, b.name); });
  return ports;
}

std::vector<SerialPort> SerialPorts() { return SerialPortsUnder("/dev", "/sys"); }

}  // namespace platform
