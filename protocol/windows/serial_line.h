#pragma once
// The serial line both ends of a serial link use, on Windows: 8N1 without
// flow control at exactly one of the rates in serial_rates.h.
#include <cstdint>

namespace protocol {

// Sets the open port (a HANDLE) to 8N1 without flow control at baud; false
// for a rate not in the table or when the port did not take every setting,
// the rate included.
bool SetRawLine(void* port, std::int32_t baud);

}  // namespace protocol
