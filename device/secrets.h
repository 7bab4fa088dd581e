#pragma once
// The options whose values are secrets: the modem's dial-up password, the
// WPA passphrase and the four WEP keys. Whatever shows values to a person or
// a log masks these unless asked not to.
#include <string>

namespace Vandrel {

bool IsSecretOption(const std::string& name);

// What stands in for a secret value: the same whatever the value's length.
constexpr char kMaskedValue[] = "********";

}  // namespace Vandrel
