// The library's time-outs hold whatever a peer sends over TCP. The serial
// cases are in deadline_posix_tests.cpp.
#include "tests/devicelib/deadline_check.h"

namespace {

using deadline_check::ExpectCommandsEndAtTheirTimeOut;
using deadline_check::ExpectHandshakeEndsAtItsTimeOut;
using test_support::fault_peer::Mode;
using test_support::fault_peer::TcpEndpoint;

std::int32_t OpenTcp(const TcpEndpoint& peer) { return torvak_client::ConnectTcp(peer.Port()); }

TEST(Deadline, CommandOverTcpEndsAtItsTimeOutWhateverThePeerSends) {
  for (Mode mode : {Mode::kOtherSequence, Mode::kGarbage, Mode::kTrickle})
    ExpectCommandsEndAtTheirTimeOut(mode, OpenTcp);
}

TEST(Deadline, HandshakeOverTcpEndsAtItsTimeOutWhateverThePeerSends) {
  for (Mode mode : {Mode::kOtherSequence, Mode::kGarbage, Mode::kTrickle})
    ExpectHandshakeEndsAtItsTimeOut(mode, OpenTcp);
}

}  // namespace
