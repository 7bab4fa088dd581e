// The library's three exported functions.
#include "vandrel/torvak.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "connection.h"
#include "protocol/frame.h"
#include "registry.h"
#include "transport.h"

namespace {

constexpr int kConnectTimeoutMs = 3000;
constexpr int kHandshakeTimeoutMs = 1500;

std::shared_ptr<devicelib::Connection> Open(const char* module, const char* address,
                                            std::int32_t number, std::int32_t baud) {
  const devicelib::Transport* transport = devicelib::FindTransport(module);
  if (!transport) return nullptr;
  auto link = transport->open(address, number, baud, devicelib::DeadlineIn(kConnectTimeoutMs));
  if (!link) return nullptr;
  return std::make_shared<devicelib::Connection>(
      std::move(link), transport->addressesDevices ? static_cast<std::uint16_t>(number) : 0,
      transport->addressesDevices);
}

int32_t Init(const char* module, const char* address, int32_t number, int32_t baud) {
  if (module == nullptr || address == nullptr) return 0;
  auto connection = Open(module, address, number, baud);
  if (!connection) return 0;
  if (!connection->Handshake(kHandshakeTimeoutMs)) {
    connection->Close();
    return 0;
  }
  const int32_t handle = devicelib::AddConnection(connection);
  if (handle == 0) connection->Close();
  return handle;
}

int32_t SendCmd(int32_t handle, uint16_t* code, char* buffer, int32_t size, int32_t length,
                int32_t timeoutMs) {
  const auto connection = devicelib::FindConnection(handle);
  if (!connection) {
    *code = TORVAK_FAIL_NO_CONNECTION;
    return 0;
  }
  const bool badBuffer = buffer == nullptr && (size > 0 || length > 0);
  if (size < 0 || length < 0 || static_cast<std::size_t>(length) > protocol::kMaxPayload ||
      timeoutMs <= 0 || badBuffer) {
    *code = TORVAK_FAIL_ARGUMENT;
    return 0;
  }
  const devicelib::Reply reply =
      connection->Transact(*code, buffer, static_cast<std::size_t>(length), timeoutMs);
  *code = reply.code;
  if (!reply.fromDevice) return 0;
  const std::size_t n = std::min(reply.payload.size(), static_cast<std::size_t>(size));
  if (n > 0) std::memcpy(buffer, reply.payload.data(), n);
  return 1;
}

}  // namespace

// No C++ exception may reach a C caller: anything thrown (an allocation
// failure, a failing lock) ends the call with its failure result. What was
// opened is released by its owner on the way out.
extern "C" {

TORVAK_EXPORT int32_t TORVAK_CALL TORVAK_INIT(const char* module, const char* address,
                                              int32_t number, int32_t baud, int32_t, int32_t) {
  try {
    return Init(module, address, number, baud);
  } catch (...) {
    return 0;
  }
}

TORVAK_EXPORT int32_t TORVAK_CALL TORVAK_SENDCMD(int32_t handle, uint16_t* code, char* buffer,
                                                 int32_t size, int32_t length, int32_t timeoutMs) {
  if (code == nullptr) return 0;
  try {
    return SendCmd(handle, code, buffer, size, length, timeoutMs);
  } catch (...) {
    // The request may be on the line; its late reply is dropped by number.
    *code = TORVAK_FAIL_NO_CONNECTION;
    return 0;
  }
}

TORVAK_EXPORT int32_t TORVAK_CALL TORVAK_CLOSE(int32_t handle) {
  try {
    const auto connection = devicelib::RemoveConnection(handle);
    if (!connection) return 0;
    connection->Close();
    return 1;
  } catch (...) {
    return 0;  // the handle is gone and its link released with it
  }
}

}  // extern "C"
