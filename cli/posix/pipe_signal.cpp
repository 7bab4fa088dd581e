/*
 * Ignores SIGPIPE, so writing to a closed pipe only fails.
 */
#include "cli/pipe_signal.h"

#include <csignal>

namespace cli {

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace cli
