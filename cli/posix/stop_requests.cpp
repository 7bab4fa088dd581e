// Ctrl-C and termination requests caught by a signal handler.
#include <signal.h>
#include <unistd.h>

#include "cli/workers.h"

namespace cli {
namespace {

volatile sig_atomic_t stopRequests = 0;

void OnStop(int) { stopRequests = stopRequests + 1; }

}  // namespace

void CatchStopRequests() {
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a stop request cuts a blocking call short.
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopRequests() { return stopRequests; }

bool ErrorOutputIsTerminal() { return isatty(2) == 1; }

}  // namespace cli
