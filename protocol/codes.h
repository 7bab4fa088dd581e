#pragma once
// Command and reply codes on the wire beyond the device's own commands.
#include <cstdint>

#include "vandrel/torvak.h"

namespace protocol {

// Device commands the program sends (defined with the library's interface).
constexpr std::uint16_t kReadOption = TORVAK_CMD_READ_OPTION;
constexpr std::uint16_t kWriteOption = TORVAK_CMD_WRITE_OPTION;
constexpr std::uint16_t kConfigEnd = TORVAK_CMD_CONFIG_END;
constexpr std::uint16_t kConfigBegin = TORVAK_CMD_CONFIG_BEGIN;
constexpr std::uint16_t kRestart = TORVAK_CMD_RESTART;
constexpr std::uint16_t kConfigEndFinal = TORVAK_CMD_CONFIG_END_FINAL;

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
