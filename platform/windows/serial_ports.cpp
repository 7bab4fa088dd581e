#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/serial_ports.h"

namespace platform {
namespace {

// "COM" and a number from 1 up, in ASCII; the name as narrow text, or
// empty for anything else.
std::string ComName(const wchar_t* text, std::size_t length) {
  if (length < 4 || length > 10 || (text[0] | 0x20) != L'c' || (text[1] | 0x20) != L'o' ||
      (text[2] | 0x20) != L'm' || text[3] == L'0')
    return {};
  std::string name = "COM";
  for (std::size_t i = 3; i < length; ++i) {
    if (text[i] < L'0' || text[i] > L'9') return {};
    name += static_cast<char>(text[i]);
  }
  return name;
}

// The ports the serial drivers registered: value data such as "COM3".
void AddRegisteredPorts(std::set<std::string>* names) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE,
                    &key) != ERROR_SUCCESS)
    return;
  for (DWORD index = 0;; ++index) {
    wchar_t valueName[256];
    DWORD nameLength = 256;
    wchar_t data[64] = {};
    DWORD dataBytes = sizeof(data) - sizeof(wchar_t);  // room for a final NUL
    DWORD type = 0;
    const LONG result = RegEnumValueW(key, index, valueName, &nameLength, nullptr, &type,
                                      reinterpret_cast<BYTE*>(data), &dataBytes);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || type != REG_SZ) continue;  // too long for a port name too
    std::size_t length = dataBytes / sizeof(wchar_t);
    while (length > 0 && data[length - 1] == L'\0') --length;
    const std::string name = ComName(data, length);
    if (!name.empty()) names->insert(name);
  }
  RegCloseKey(key);
}

// The COMn names among the system's device names: ports that no driver
// registered, such as those Wine maps to a Unix tty, show up here.
void AddDeviceNames(std::set<std::string>* names) {
  constexpr DWORD kMaxChars = 1 << 22;  // 8 MiB of names at most
  std::vector<wchar_t> buffer;
  DWORD length = 0;
  for (DWORD size = 1 << 16; size <= kMaxChars && length == 0; size *= 2) {
    buffer.assign(size, L'\0');
    length = QueryDosDeviceW(nullptr, buffer.data(), size);
    if (length == 0 && GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;
  }
  for (const wchar_t* name = buffer.data(); name < buffer.data() + length && *name != L'\0';) {
    const std::size_t n = wcsnlen(name, buffer.data() + length - name);
    const std::string com = ComName(name, n);
    if (!com.empty()) names->insert(com);
    name += n + 1;
  }
}

}  // namespace

std::vector<SerialPort> SerialPorts() {
  std::set<std::string> names;
  AddRegisteredPorts(&names);
  AddDeviceNames(&names);
  std::vector<SerialPort> ports;
  for (const std::string& name : names) ports.push_back({name, {}});
  std::sort(ports.begin(), ports.end(),
            [](const SerialPort& a, const SerialPort& b) { return PortNameLess(a.name, b.name); });
  return ports;
}

}  // namespace platform
