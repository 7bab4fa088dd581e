#include "device/modem.h"

#include <algorithm>

namespace Vandrel {

bool DialNumberMissing(const std::string& dialNumber, int modemIndex) {
  // Nothing is left after trimming exactly when every byte is a blank or a
  // control character (codes 0..32).
  const bool blank = std::all_of(dialNumber.begin(), dialNumber.end(),
                                 [](char c) { return static_cast<unsigned char>(c) <= 32; });
  return blank && modemIndex != kSerialModemIndex;
}

std::vector<std::string> ModemOptionLines(const std::string& apn, const std::string& userName,
                                          const std::string& password,
                                          const std::string& dialNumber) {
  return {
      "~MODEM=2",
      "APN=" + apn,
      "ModemUserName=" + userName,
      "ModemPassword=" + password,
      "ModemDialNumber=" + dialNumber,
  };
}

}  // namespace Vandrel
