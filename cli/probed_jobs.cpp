#include "cli/probed_jobs.h"

namespace cli {

namespace {

// A turn of the probe while it is the only thing running, and while workers
// are (then the fleet's wait for them follows).
constexpr std::chrono::milliseconds kTurn{200};
constexpr std::chrono::milliseconds kTurnBesideWorkers{50};

}  // namespace

ProbedJobs::ProbedJobs(Probe& probe, const WorkerPool& pool,
                       std::function<FleetJob(std::uint64_t)> make, std::function<void()> waiting)
    : probe_(probe),
      pool_(pool),
      make_(std::move(make)),
      waiting_(std::move(waiting)),
      stopsAtStart_(StopRequests()) {}

bool ProbedJobs::Next(FleetJob* job) {
  for (bool turned = false;; turned = true) {
    if (const auto i = probe_.Take()) {
      *job = make_(*i);
      return true;
    }
    if (probe_.Done() || StopRequests() != stopsAtStart_) return false;
    const bool workers = pool_.Running() > 0;
    // Running workers are the fleet's to wait for: one turn, then back.
    if (turned && workers) return false;
    probe_.RunUntil(Probe::Clock::now() + (workers ? kTurnBesideWorkers : kTurn));
    if (waiting_) waiting_();
  }
}

}  // namespace cli
