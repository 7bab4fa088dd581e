#include <windows.h>

#include "cli/console.h"

namespace cli {

// A console acts on escape sequences only in its virtual-terminal mode,
// which older consoles (before Windows 10) lack.
bool EnableEscapeSequences() {
  const HANDLE output = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (output == INVALID_HANDLE_VALUE || output == nullptr || !GetConsoleMode(output, &mode))
    return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  return SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace cli
