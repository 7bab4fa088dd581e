#pragma once
// The scan's jobs: a worker for each address the probe found accepting. The
// probe runs while the fleet asks for jobs: briefly when workers are
// running (the fleet goes back to them), until an address accepts or every
// address is answered when none is.
#include <functional>

#include "cli/fleet.h"
#include "cli/probe.h"

namespace cli {

class ProbedJobs : public FleetJobs {
 public:
  // make(i) makes the job for the i-th address of the range; waiting runs
  // after every turn of the probe (about five times a second while it is
  // the only thing running).
  ProbedJobs(Probe& probe, const WorkerPool& pool, std::function<FleetJob(std::uint64_t)> make,
             std::function<void()> waiting);
  bool Next(FleetJob* job) override;
  std::uint64_t Left() const override { return probe_.Left(); }

 private:
  Probe& probe_;
  const WorkerPool& pool_;
  std::function<FleetJob(std::uint64_t)> make_;
  std::function<void()> waiting_;
  int stopsAtStart_;
};

}  // namespace cli
