#include <windows.h>

#include "cli/console.h"

namespace cli {

// A console acts on escape sequences only in its virtual-terminal mode,
// which consoles before Windows 10 lack: there the switch fails.
EscapeSequenceMode::EscapeSequenceMode() {
  const HANDLE output = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (output == INVALID_HANDLE_VALUE || output == nullptr || !GetConsoleMode(output, &mode)) return;
  previous_ = mode;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
    on_ = true;
    return;
  }
  on_ = changed_ = SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

// The console goes back to the shell that started the program as it was.
EscapeSequenceMode::~EscapeSequenceMode() {
  if (changed_) SetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), static_cast<DWORD>(previous_));
}

}  // namespace cli
