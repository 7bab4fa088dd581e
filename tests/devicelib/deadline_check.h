#pragma once
// The library's time-outs against a misbehaving peer, for any endpoint the
// peer can serve: the checks the deadline tests run per transport.
#include <chrono>
#include <functional>
#include <string>

#include "tests/devicelib/abi_client.h"
#include "tests/support/fault_peer.h"
#include "tests/support/timing.h"

namespace deadline_check {

using test_support::Clock;
using test_support::LatestMs;
using test_support::MsSince;

// Two reads with a time-out of 500 ms on the handle open gives, at a peer that
// answered the handshake and then misbehaves, and the close after them.
inline void ExpectCommandsEndAtTheirTimeOut(const std::function<std::int32_t()>& open) {
  const std::int32_t h = open();
  ASSERT_NE(h, 0);
  for (int i = 0; i < 2; ++i) {  // the second call meets what the first left behind
    const auto start = Clock::now();
    const std::uint16_t code = torvak_client::Read(h, "APN", 500).code;
    const long long took = MsSince(start);
    EXPECT_TRUE(code == TORVAK_FAIL_TIMEOUT || code == TORVAK_FAIL_CORRUPT) << code;
    EXPECT_GE(took, 490);
    EXPECT_LT(took, LatestMs(500));
  }
  const auto start = Clock::now();
  TORVAK_CLOSE(h);
  EXPECT_LT(MsSince(start), LatestMs(200));
}

// A peer that misbehaves from the handshake on: no handle, within the
// handshake's time-out.
inline void ExpectHandshakeEndsAtItsTimeOut(const std::function<std::int32_t()>& open) {
  const auto start = Clock::now();
  EXPECT_EQ(open(), 0);
  EXPECT_LT(MsSince(start), LatestMs(1500));
}

// The same with a peer of the given mode at a fresh endpoint.
template <class Endpoint>
void ExpectCommandsEndAtTheirTimeOut(test_support::fault_peer::Mode mode,
                                     std::int32_t (*open)(const Endpoint&)) {
  SCOPED_TRACE(test_support::fault_peer::Name(mode));
  Endpoint endpoint;
  test_support::fault_peer::FaultPeer peer(endpoint, mode, true);
  ExpectCommandsEndAtTheirTimeOut([&] { return open(endpoint); });
}

template <class Endpoint>
void ExpectHandshakeEndsAtItsTimeOut(test_support::fault_peer::Mode mode,
                                     std::int32_t (*open)(const Endpoint&)) {
  SCOPED_TRACE(test_support::fault_peer::Name(mode));
  Endpoint endpoint;
  test_support::fault_peer::FaultPeer peer(endpoint, mode, false);
  ExpectHandshakeEndsAtItsTimeOut([&] { return open(endpoint); });
}

}  // namespace deadline_check
