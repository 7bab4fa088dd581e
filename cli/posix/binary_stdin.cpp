#include "cli/binary_stdin.h"

namespace cli {

void ReadStdinAsBytes() {}

}  // namespace cli
