#include "cli/pipe_signal.h"

namespace cli {

// A write to a closed pipe fails here without a signal.
void IgnoreBrokenPipes() {}

}  // namespace cli
