#pragma once
// The rates a serial link runs at, for both ends and both systems. A rate
// not listed fails the connection rather than running at a neighbouring one.
#include <cstdint>

// X(rate) for every standard rate up to 230400, then for the higher ones.
// clang-format off
#define PROTOCOL_SERIAL_RATES(X)                                                       \
  X(50) X(75) X(110) X(134) X(150) X(200) X(300) X(600) X(1200) X(1800) X(2400) X(4800) \
  X(9600) X(19200) X(38400) X(57600) X(115200) X(230400)
#define PROTOCOL_SERIAL_HIGH_RATES(X) \
  X(460800) X(500000) X(576000) X(921600) X(1000000) X(1152000) X(1500000) X(2000000)
// clang-format on

namespace protocol {

inline constexpr std::int32_t kSerialRates[] = {
#define PROTOCOL_RATE_ENTRY(rate) rate,
    PROTOCOL_SERIAL_RATES(PROTOCOL_RATE_ENTRY) PROTOCOL_SERIAL_HIGH_RATES(PROTOCOL_RATE_ENTRY)
#undef PROTOCOL_RATE_ENTRY
};

}  // namespace protocol
