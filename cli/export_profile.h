#pragma once
// Values read from a device written as a profile that write --file and
// apply read back to exactly the same names and values.
#include <string>
#include <vector>

#include "cli/option_lines.h"

namespace cli {

// Why the line cannot stand in a profile, naming neither the value nor the
// option; empty when it can. A line end, CR or NUL in the value, a line
// longer than an option line may be, or a name the reader would take for
// a comment.
std::string ProfileLineProblem(const OptionLine& line);

// The profile: header as a comment line (its control characters escaped so
// it stays one line), then one NAME=VALUE line per option, each ending in LF.
// Every line must be free of ProfileLineProblem.
std::string ProfileText(const std::string& header, const std::vector<OptionLine>& lines);

}  // namespace cli
