#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "cli/binary_stdin.h"

namespace cli {

void ReadStdinAsBytes() { _setmode(_fileno(stdin), _O_BINARY); }

}  // namespace cli
