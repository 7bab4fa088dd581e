// fault-peer LINK=MODE[,no-hello]...: fault peers on pseudo-terminals for
// programs that cannot start a POSIX process themselves (the Windows tests
// under Wine reach a pseudo-terminal as a COM port). Each LINK becomes a
// symbolic link to its own pseudo-terminal; ",no-hello" leaves the
// handshake unanswered. Serves until SIGTERM or SIGINT, then removes the
// links.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <list>
#include <string>
#include <string_view>

#include "tests/support/posix/fault_peer_pty.h"

namespace {

constexpr std::string_view kNoHello = ",no-hello";

struct Served {
  std::string link;
  test_support::fault_peer::PtyEndpoint endpoint;
  std::optional<test_support::fault_peer::FaultPeer> peer;
};

}  // namespace

int main(int argc, char** argv) {
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGINT);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);  // before any thread starts

  std::list<Served> served;  // endpoints stay where the peers' threads see them
  int status = 0;
  for (int i = 1; i < argc && status == 0; ++i) {
    std::string arg = argv[i];
    const bool answerHandshake = !arg.ends_with(kNoHello);
    if (!answerHandshake) arg.resize(arg.size() - kNoHello.size());
    const auto eq = arg.rfind('=');
    const auto mode = eq == std::string::npos
                          ? std::nullopt
                          : test_support::fault_peer::ModeNamed(arg.substr(eq + 1));
    if (!mode) {
      std::fprintf(stderr, "fault-peer: not LINK=MODE[,no-hello]: %s\n", argv[i]);
      status = 2;
      break;
    }
    Served& s = served.emplace_back();
    s.link = arg.substr(0, eq);
    unlink(s.link.c_str());
    if (s.endpoint.Path().empty() || symlink(s.endpoint.Path().c_str(), s.link.c_str()) != 0) {
      std::perror(s.link.c_str());
      status = 1;
      break;
    }
    s.peer.emplace(s.endpoint, *mode, answerHandshake);
  }
  if (status == 0) {
    int signal = 0;
    sigwait(&ending, &signal);
  }
  for (Served& s : served) {
    s.peer.reset();
    unlink(s.link.c_str());
  }
  return status;
}
