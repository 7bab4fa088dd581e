#pragma once
// Serial port names.
#include <optional>
#include <string_view>

namespace devicelib {

// n for a bare "COMn" (n >= 1 without leading zero, any letter case);
// nothing for every other name.
std::optional<unsigned long> ComPortNumber(std::string_view name);

}  // namespace devicelib
