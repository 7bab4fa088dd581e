#pragma once
// Command and reply codes on the wire beyond the device's own commands.
#include <cstdint>

#include "vandrel/torvak.h"

namespace protocol {

// The device's commands and reply codes are the library interface's
// TORVAK_CMD_* and TORVAK_REPLY_* names.

// Link commands of the library itself.
constexpr std::uint16_t kHello = 0xFE01;  // handshake; answered with TORVAK_REPLY_OK
constexpr std::uint16_t kBye = 0xFE02;    // end of session; not answered

// The handshake's request payload.
constexpr char kHelloText[] = "PELLMORA-LINK/1";

}  // namespace protocol
