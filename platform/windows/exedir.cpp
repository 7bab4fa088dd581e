/*
 * Finds the running program's full path, growing the buffer as needed, and derives its folder and
 * sibling programs' paths from it.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/exedir.h"

namespace platform {

std::string ExecutablePath() {
  for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
    std::vector<char> buffer(size);
    const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), size);
    if (n == 0) break;
    // n equal to size means truncation; sizes tried run 260, 520 and so on up to 16640.
    if (n < size) return std::string(buffer.data(), n);
  }
  throw Error("Cannot determine the program's folder");
}

std::string ExecutableDirectory() {
  const std::string path = ExecutablePath();
  const auto last = path.find_last_of("\\:");
  if (last == std::string::npos) throw Error("Cannot determine the program's folder");
  // Keeps the separator: "C:\app\x.exe" gives "C:\app\", ready for a name to be appended.
  return path.substr(0, last + 1);
}

std::string ProgramBeside(const std::string& name) { return ExecutableDirectory() + name + ".exe"; }

}  // namespace platform
