/*
 * Masks a secret option's value in messages and reports unless showing.secrets asks for it in
 * clear.
 */
#include "cli/showing.h"

#include "device/secrets.h"

namespace cli {

std::string Shown(const std::string& name, const std::string& value, const Showing& showing) {
  return !showing.secrets && Vandrel::IsSecretOption(name) ? Vandrel::kMaskedValue : value;
}

}  // namespace cli
