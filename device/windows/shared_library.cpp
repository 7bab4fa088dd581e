#include <windows.h>

#include <cctype>

#include "device/shared_library.h"
#include "platform/error.h"

namespace Vandrel {
namespace {

class WindowsLibrary : public SharedLibrary {
 public:
  // Never unloaded: the library's own threads and tables may outlive any one
  // caller, up to the end of the program.
  explicit WindowsLibrary(HMODULE module) : module_(module) {}
  void* Symbol(const char* name) override {
    return reinterpret_cast<void*>(GetProcAddress(module_, name));
  }

 private:
  HMODULE module_;
};

// The system's text for the error with its number: the text differs between
// system versions and languages, the number does not.
std::string LastErrorText() {
  const DWORD code = GetLastError();
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                 sizeof text - 1, nullptr);
  std::string reason = text;
  // System texts end in a line break.
  while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back())))
    reason.pop_back();
  if (!reason.empty()) reason += ' ';
  return reason + "(error " + std::to_string(code) + ")";
}

}  // namespace

std::string SharedLibraryFileName() { return "Vandrel.dll"; }

std::unique_ptr<SharedLibrary> LoadSharedLibrary(const std::string& path) {
  // A library whose own dependencies are missing fails with an error here
  // instead of a system message box.
  DWORD previousMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode);
  HMODULE module = LoadLibraryA(path.c_str());
  const DWORD loadError = GetLastError();
  SetThreadErrorMode(previousMode, nullptr);
  if (!module) {
    SetLastError(loadError);
    throw platform::Error("Cannot load the device library " + path + ": " + LastErrorText());
  }
  return std::make_unique<WindowsLibrary>(module);
}

}  // namespace Vandrel
