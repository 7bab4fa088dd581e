// The scan's probe against loopback listeners: only the addresses that
// accept are handed on, lowest first; the rest are answered without a job.
#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "cli/probe.h"
#include "tests/cli/scan_probe.h"

namespace {

using namespace std::chrono_literals;
using asio::ip::make_address;
using asio::ip::tcp;

constexpr std::uint32_t k127_0_0_1 = 0x7f000001;

TEST(ScanProbe, HandsOnOnlyTheAddressesThatAcceptLowestFirst) {
  // Listeners that never accept: the kernel completes the connects.
  asio::io_context io;
  tcp::acceptor sixth(io, tcp::endpoint(make_address("127.0.0.6"), 0));
  const auto port = sixth.local_endpoint().port();
  tcp::acceptor third(io, tcp::endpoint(make_address("127.0.0.3"), port));

  cli::Probe probe(k127_0_0_1, 8, port, cli::kConnectTimeout, 4);
  EXPECT_EQ(cli_tests::HandedOn(probe), (std::vector<std::uint64_t>{2, 5}));
  EXPECT_TRUE(probe.Done());
  EXPECT_EQ(probe.Refused(), 6u);
  EXPECT_EQ(probe.Left(), 0u);
  EXPECT_FALSE(probe.LowestPending());
}

TEST(ScanProbe, InFlightBoundLeavesRoomForWorkersWithinItsLimits) {
  struct Case {
    std::uint64_t limit;
    int jobs;
    std::size_t bound;
  };
  for (const Case& c : {Case{1024, 16, 928},    // the usual soft limit: less than a /22
                        Case{1024, 256, 448},   // room for every worker's pipes
                        Case{20000, 16, 4096},  // capped
                        Case{UINT64_MAX, 1, 4096}, Case{100, 256, 1},  // too low: one at a time
                        Case{0, 1, 1}})
    EXPECT_EQ(cli::InFlightBound(c.limit, c.jobs), c.bound) << c.limit << " " << c.jobs;
}

}  // namespace
