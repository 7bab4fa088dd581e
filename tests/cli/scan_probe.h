#pragma once
// What the scan probe's tests share: a pool with no worker running, and the
// addresses a probe hands on as jobs until it is done.
#include <cstdint>
#include <vector>

#include "cli/probed_jobs.h"

namespace cli_tests {

class IdlePool : public cli::WorkerPool {
 public:
  bool Start(int, const std::vector<std::string>&, std::string*) override { return false; }
  std::vector<cli::FinishedWorker> Wait(int) override { return {}; }
  std::size_t Running() const override { return 0; }
  void Kill(int) override {}
  void Interrupt() override {}
};

// The numbers in the range of the addresses handed on, in the order handed.
inline std::vector<std::uint64_t> HandedOn(cli::Probe& probe) {
  IdlePool pool;
  std::vector<std::uint64_t> handed;
  cli::ProbedJobs jobs(probe, pool,
                       [&](std::uint64_t i) {
                         handed.push_back(i);
                         cli::FleetJob job;
                         job.id = i;
                         return job;
                       },
                       {});
  cli::FleetJob job;
  while (jobs.Next(&job)) {
  }
  return handed;
}

}  // namespace cli_tests
