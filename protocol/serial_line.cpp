#include "protocol/serial_line.h"

#include <utility>

#include "protocol/serial_rates.h"

namespace protocol {

std::optional<speed_t> BaudConstant(std::int32_t baud) {
#define PROTOCOL_RATE_PAIR(rate) {rate, B##rate},
  static const std::pair<std::int32_t, speed_t> kRates[] = {
      PROTOCOL_SERIAL_RATES(PROTOCOL_RATE_PAIR)
#ifdef B460800
          PROTOCOL_SERIAL_HIGH_RATES(PROTOCOL_RATE_PAIR)
#endif
  };
#undef PROTOCOL_RATE_PAIR
  for (const auto& [rate, constant] : kRates)
    if (rate == baud) return constant;
  return std::nullopt;
}

bool SetRawLine(int fd, speed_t speed) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return false;
  cfmakeraw(&tio);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // With VMIN 0 a non-blocking read of an idle line returns 0, which reads as
  // end of file; with 1 it fails with EAGAIN until a byte is there.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0) return false;
  if (tcsetattr(fd, TCSANOW, &tio) != 0) return false;
  // tcsetattr succeeds when any part was applied: check the speed took.
  termios now{};
  return tcgetattr(fd, &now) == 0 && cfgetospeed(&now) == speed && cfgetispeed(&now) == speed;
}

}  // namespace protocol
