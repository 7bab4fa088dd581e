#include "cli/console.h"

namespace cli {

// Terminals here act on them as they are.
EscapeSequenceMode::EscapeSequenceMode() : on_(true) {}
EscapeSequenceMode::~EscapeSequenceMode() = default;

}  // namespace cli
