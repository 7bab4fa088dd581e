#include "device/modem.h"

#include "platform/text.h"

namespace Vandrel {

bool DialNumberMissing(const std::string& dialNumber, int modemIndex) {
  return platform::Trim(dialNumber).empty() && modemIndex != kSerialModemIndex;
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
