// Ctrl-C caught through the console's control handler; a worker is asked to
// stop through its stop event, which the program that started it made.
#include <windows.h>

#include <io.h>

#include <atomic>
#include <thread>

#include "cli/workers.h"
#include "platform/windows/stop_event.h"

namespace cli {
namespace {

std::atomic<int> stopRequests{0};

BOOL WINAPI OnControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      ++stopRequests;
      return TRUE;  // handled: the program ends its exchanges itself
    default:
      return FALSE;
  }
}

}  // namespace

void CatchStopRequests() {
  SetConsoleCtrlHandler(OnControl, TRUE);
  if (const HANDLE stop =
          OpenEventA(SYNCHRONIZE, FALSE, platform::StopEventName(GetCurrentProcessId()).c_str())) {
    std::thread([stop] {
      while (WaitForSingleObject(stop, INFINITE) == WAIT_OBJECT_0) ++stopRequests;
    }).detach();
  }
}

int StopRequests() { return stopRequests; }

bool ErrorOutputIsTerminal() { return _isatty(2) != 0; }

}  // namespace cli
