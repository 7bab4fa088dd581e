/*
 * Turns device text into Targets and back. Describe gives the name used in messages and as the
 * device list's duplicate key; Arguments gives the options that name the device to a worker.
 * ParseTcpTarget and MakeSerialTarget check each field and raise InputError. ReadDeviceList reads
 * a file line by line: unindented lines are devices, indented ones are option overrides of the
 * device above, and bad lines are gathered in a BadLines so that one error names them together.
 */
#include "cli/target.h"

#include <map>
#include <sstream>

#include "cli/bad_lines.h"
#include "cli/exit_codes.h"
#include "cli/text.h"

namespace cli {

std::string Target::Describe() const {
  if (serial)
    return address + " device " + std::to_string(deviceId) + " at " + std::to_string(baud);
  return address + ":" + std::to_string(port);
}

// The TCP form always writes the port, the default included, so a worker never relies on its own
// default.
std::vector<std::string> Target::Arguments() const {
  if (serial)
    return {"--serial",          address, "--device-id", std::to_string(deviceId), "--baud",
            std::to_string(baud)};
  return {"--tcp", address + ":" + std::to_string(port)};
}

long long ParseNumber(const std::string& text, long long low, long long high,
                      const std::string& what) {
  // Only bare decimal digits pass, so a sign, a blank or empty text fails. Twelve digits at most
  // keeps stoll far from overflow; a longer number fails here rather than at the range check.
  const bool digits = !text.empty() && text.size() <= 12 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  const long long value = digits ? std::stoll(text) : -1;
  if (!digits || value < low || value > high)
    throw InputError("bad " + what + " " + QuotedExcerpt(text) + ": not a number from " +
                     std::to_string(low) + " to " + std::to_string(high));
  return value;
}

// Builds the address with the first octet highest; *address is written only on success.
bool ParseIPv4(const std::string& text, std::uint32_t* address) {
  std::uint32_t result = 0;
  std::size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    // The first three parts end at a dot and the last at the text's end, so "1.2.3.4.5" leaves
    // "4.5" as the last part, and that fails the digit check.
    const std::size_t end = part < 3 ? text.find('.', start) : text.size();
    if (end == std::string::npos) return false;
    const std::string digits = text.substr(start, end - start);
    if (digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    const int octet = std::stoi(digits);
    if (octet > 255) return false;
    result = (result << 8) | static_cast<std::uint32_t>(octet);
    start = end + 1;
  }
  *address = result;
  return true;
}

std::string FormatIPv4(std::uint32_t a) {
  return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." +
         std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
}

Target ParseTcpTarget(const std::string& text) {
  Target target;
  const std::size_t colon = text.find(':');
  target.address = text.substr(0, colon);
  // Only the check is wanted; the address is kept as text, exactly as written.
  std::uint32_t ignored;
  if (!ParseIPv4(target.address, &ignored))
    throw InputError("bad address " + QuotedExcerpt(text) + ": not a dotted IPv4 address[:port]");
  if (colon != std::string::npos)
    target.port = static_cast<int>(ParseNumber(text.substr(colon + 1), 1, 65535, "port"));
  return target;
}

Target MakeSerialTarget(const std::string& name, long long deviceId, long long baud) {
  if (name.empty()) throw InputError("empty serial port name");
  if (name.size() > kMaxPortName)
    throw InputError("bad serial port name " + QuotedExcerpt(name) + ": longer than " +
                     std::to_string(kMaxPortName) + " bytes");
  if (deviceId < 0 || deviceId > 65535)
    throw InputError("bad device number " + std::to_string(deviceId) + " for " + name +
                     ": not a number from 0 to 65535");
  // The upper bound keeps the cast to int below exact.
  if (baud < 1 || baud > 2147483647)
    throw InputError("bad baud rate " + std::to_string(baud) + " for " + name);
  Target target;
  target.serial = true;
  target.address = name;
  target.deviceId = static_cast<int>(deviceId);
  target.baud = static_cast<int>(baud);
  return target;
}

std::string DeviceText(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
      return line.substr(0, i);
  return line;
}

namespace {

// One word is a TCP device and three words are a serial one; two, four or more words are rejected.
Target ParseDevice(const std::string& text) {
  std::istringstream fields(text);
  std::vector<std::string> words;
  for (std::string word; fields >> word;) words.push_back(word);
  if (words.size() == 1) return ParseTcpTarget(words[0]);
  if (words.size() == 3)
    return MakeSerialTarget(words[0], ParseNumber(words[1], 0, 65535, "device number"),
                            ParseNumber(words[2], 1, 2147483647, "baud rate"));
  throw InputError("not a device: ADDRESS[:PORT] or PORTNAME DEVICE-ID BAUD: " +
                   QuotedExcerpt(text));
}

}  // namespace

std::vector<DeviceEntry> ReadDeviceList(const std::string& path) {
  const std::vector<std::string> texts = ReadTextLines(path);
  std::vector<DeviceEntry> devices;
  std::map<std::string, std::size_t> seen;  // device -> its line
  std::vector<NameLines> names;             // per device
  bool lastDeviceBad = false;               // its option lines are not checked against it
  BadLines bad(path);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string where = path + ":" + std::to_string(i + 1);
    const std::string& text = texts[i];
    const std::string trimmed = TrimSpace(text);
    // Blank and comment lines are skipped before the indent test, so an indented "#" line is
    // skipped too.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    if (text[0] == ' ' || text[0] == '\t') {
      // After a bad first device, its option lines are still parsed for their own errors instead
      // of being reported as coming before any device.
      if (devices.empty() && !lastDeviceBad) {
        bad.Add(where + ": option line before the first device");
        continue;
      }
      // The indent goes; the value stays exactly as given, "#" included.
      bad.Checked([&] {
        // find_first_not_of cannot miss here, since the trimmed line is not empty.
        const OptionLine line = ParseOptionLine(text.substr(text.find_first_not_of(" \t")), where);
        // Parsing has already run, so the errors of option lines under a bad device are still
        // reported. A bad device adds no entry, though, and its lines must not land on the device
        // before it.
        if (lastDeviceBad) return;
        // names and devices grow together, so names.back() belongs to devices.back().
        names.back().Add(line, i + 1, where + ": " + devices.back().target.Describe());
        devices.back().overrides.push_back(line);
      });
      continue;
    }
    lastDeviceBad = !bad.Checked([&] {
      DeviceEntry entry;
      try {
        entry.target = ParseDevice(DeviceText(text));
      } catch (const InputError& e) {
        throw InputError(where + ": " + e.what());
      }
      const auto [first, added] = seen.emplace(entry.target.Describe(), i + 1);
      if (!added)
        throw InputError(where + ": device " + entry.target.Describe() +
                         " listed twice (first on line " + std::to_string(first->second) + ")");
      devices.push_back(entry);
      names.emplace_back();
    });
  }
  // Runs after every line, so one error lists all the bad ones.
  bad.RaiseIfAny();
  // This covers a file with only blanks and comments too.
  if (devices.empty()) throw InputError(path + ": no devices");
  return devices;
}

}  // namespace cli
