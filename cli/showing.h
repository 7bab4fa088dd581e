#pragma once
// What a command shows of the values it handles: the before and after of
// each line that changes, and secret values in clear or masked.
#include <string>

namespace cli {

struct Showing {
  bool diff = false;     // the value before and after of each line that changes
  bool secrets = false;  // secret options' values in clear
};

// value as messages and reports show it: a secret option's is masked unless
// showing.secrets.
std::string Shown(const std::string& name, const std::string& value, const Showing& showing);

}  // namespace cli
