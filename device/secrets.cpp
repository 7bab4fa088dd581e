#include "device/secrets.h"

#include <array>
#include <string_view>

namespace Vandrel {

bool IsSecretOption(const std::string& name) {
  static constexpr std::array<std::string_view, 6> kSecrets{"ModemPassword", "WPAPSK",  "Key1Str",
                                                            "Key2Str",       "Key3Str", "Key4Str"};
  for (const auto secret : kSecrets)
    if (name == secret) return true;
  return false;
}

}  // namespace Vandrel
