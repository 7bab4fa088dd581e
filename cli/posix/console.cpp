#include "cli/console.h"

namespace cli {

// Terminals here act on them as they are.
bool EnableEscapeSequences() { return true; }

}  // namespace cli
