#pragma once
// Worker processes (workers.cpp) and stop requests (posix/ and
// windows/stop_requests.cpp).
#include <memory>
#include <string>
#include <vector>

namespace cli {

struct FinishedWorker {
  int job = 0;
  std::string output;  // standard output and error together
  bool exitedNormally = false;
  int status = 0;  // exit code, or the signal that ended it
};

class WorkerPool {
 public:
  virtual ~WorkerPool() = default;
  // Starts argv (argv[0] the program) for job. Workers do not get the
  // terminal's Ctrl-C: the program decides when they stop.
  virtual bool Start(int job, const std::vector<std::string>& argv, std::string* error) = 0;
  // Waits at most timeoutMs, or until a stop request; returns the workers
  // that ended meanwhile (reaped, their output complete).
  virtual std::vector<FinishedWorker> Wait(int timeoutMs) = 0;
  virtual std::size_t Running() const = 0;
  // Ends job's worker by its process id; it is still returned by Wait.
  virtual void Kill(int job) = 0;
  // Passes a stop request on to every running worker, by process id: each
  // skips its remaining lines, ends its exchange and reports.
  virtual void Interrupt() = 0;
};

std::unique_ptr<WorkerPool> MakeWorkerPool();

// The running program's own executable.
std::string SelfExecutable();

// Ctrl-C (and a termination request) only count from here on.
void CatchStopRequests();
int StopRequests();

bool ErrorOutputIsTerminal();

}  // namespace cli
