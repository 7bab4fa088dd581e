#pragma once
// Command and reply codes on the wire beyond the device's own commands.
#include <cstdint>

#include "vandrel/torvak.h"

namespace protocol {

// The device's commands are the library interface's TORVAK_CMD_* names.

// Link commands of the library itself.
constexpr std::uint16_t kHello = 0xFE01;  // handshake; answered with kReplyOk
constexpr std::uint16_t kBye = 0xFE02;    // end of session; not answered

// Reply codes (defined with the library's interface).
constexpr std::uint16_t kReplyOk = TORVAK_REPLY_OK;
constexpr std::uint16_t kReplyUnknownCommand = TORVAK_REPLY_UNKNOWN_COMMAND;
constexpr std::uint16_t kReplyMalformed = TORVAK_REPLY_MALFORMED;
constexpr std::uint16_t kReplyNoSuchOption = TORVAK_REPLY_NO_SUCH_OPTION;
constexpr std::uint16_t kReplyRejected = TORVAK_REPLY_REJECTED;  // fault injection
constexpr std::uint16_t kReplyReadOnly = TORVAK_REPLY_READ_ONLY;
constexpr std::uint16_t kReplyStoreFailed = TORVAK_REPLY_STORE_FAILED;

// The handshake's request payload.
constexpr char kHelloText[] = "PELLMORA-LINK/1";

}  // namespace protocol
