// Workers as child processes with one pipe for their output, in a process
// group of their own.
#include "cli/workers.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/child_process.h"
#include "platform/exedir.h"

namespace cli {
namespace {

class ChildPool : public WorkerPool {
 public:
  bool Start(int job, const std::vector<std::string>& argv, std::string* error) override {
    platform::ChildStart start;
    start.argv = argv;
    // The terminal's Ctrl-C reaches only this program, which lets every
    // running exchange end properly and passes the stop on with Interrupt().
    start.ownGroup = true;
    start.onEnd = [this] {
      std::lock_guard lock(mutex_);
      changed_.notify_all();
    };
    auto child = platform::ChildProcess::Start(start, error);
    if (!child) return false;
    children_[job] = std::move(child);
    return true;
  }

  std::vector<FinishedWorker> Wait(int timeoutMs) override {
    const int stopsBefore = StopRequests();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(mutex_);
    // In slices: a stop request is counted by a signal handler or the
    // console's own thread, neither of which may wake this wait.
    while (!AnyFinished() && StopRequests() == stopsBefore &&
           std::chrono::steady_clock::now() < until)
      changed_.wait_until(
          lock, std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(50)));
    lock.unlock();
    return Reap();
  }

  std::size_t Running() const override { return children_.size(); }

  void Kill(int job) override {
    if (const auto it = children_.find(job); it != children_.end()) it->second->Kill();
  }

  void Interrupt() override {
    for (const auto& [job, child] : children_) child->Interrupt();
  }

 private:
  bool AnyFinished() const {
    for (const auto& [job, child] : children_)
      if (child->Wait(std::chrono::milliseconds(0))) return true;
    return false;
  }

  std::vector<FinishedWorker> Reap() {
    std::vector<FinishedWorker> finished;
    for (auto it = children_.begin(); it != children_.end();) {
      const auto exit = it->second->Wait(std::chrono::milliseconds(0));
      if (!exit) {
        ++it;
        continue;
      }
      FinishedWorker done;
      done.job = it->first;
      done.output = it->second->Output();
      done.exitedNormally = exit->exited;
      done.status = exit->code;
      finished.push_back(std::move(done));
      it = children_.erase(it);
    }
    return finished;
  }

  // Before the children: their last notices come while they are destroyed.
  std::mutex mutex_;
  std::condition_variable changed_;
  // Workers left here when the pool goes (only on a way out by error) are
  // killed and waited for by their own destructors.
  std::map<int, std::unique_ptr<platform::ChildProcess>> children_;
};

}  // namespace

std::unique_ptr<WorkerPool> MakeWorkerPool() { return std::make_unique<ChildPool>(); }

std::string SelfExecutable() { return platform::ExecutablePath(); }

}  // namespace cli
