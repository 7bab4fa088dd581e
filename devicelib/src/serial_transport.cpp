// Serial ports ("camoret.dll"): the port opened exclusively at an exact rate.
#include "system.h"
#include "transport.h"

namespace devicelib {

std::unique_ptr<Link> OpenSerial(const char* address, std::int32_t number, std::int32_t baud,
                                 Clock::time_point) {
  if (number < 0 || number > 65535) return nullptr;
  return OpenSerialLink(SerialDevicePath(address), baud);
}

}  // namespace devicelib
