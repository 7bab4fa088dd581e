// scan: the devices answering in an address range, printed as a device list
// in address order, or with --json as one document once the scan is over.
// The addresses that accept a connection are found in this process; each of
// them gets a worker process that reads "~OS" through the device library.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "cli/address_range.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/fleet.h"
#include "cli/fleet_setup.h"
#include "cli/json_document.h"
#include "cli/probe.h"
#include "cli/probe_system.h"
#include "cli/probed_jobs.h"
#include "cli/progress.h"
#include "cli/text.h"

namespace cli {
namespace {

// The "~OS" value read, if it was read whole.
std::optional<std::string> OsValue(const DeviceResult& result) {
  return result.lines.empty() ? std::nullopt : result.lines[0].readBack;
}

// A device line that apply takes as it is; the "~OS" value is a comment.
std::string FoundLine(const Target& target, const DeviceResult& result) {
  const auto os = OsValue(result);
  return target.Describe() + "  # " + (os ? "~OS=" + Escape(*os) : "~OS not answered");
}

// The --json document's entry for a device found.
Json FoundEntry(const Target& target, const DeviceResult& result) {
  Json entry = Json::object();
  PutText(entry, "device", target.Describe());
  entry["result"] = "ok";
  entry["changed"] = false;
  if (const auto os = OsValue(result))
    PutText(entry, "os", *os);
  else
    entry["os"] = nullptr;
  return entry;
}

}  // namespace

int RunScan(const CommonOptions& common, const ScanOptions& scan) {
  CheckNoDevice(common, "scan");
  CheckJobs(scan.jobs);
  const AddressRange range = ParseAddressRange(scan.addresses);
  if (scan.port < 1 || scan.port > 65535)
    throw InputError("bad --port " + std::to_string(scan.port) + ": not a number from 1 to 65535");
  if (range.Count() > kMaxScanAddresses && !scan.force)
    throw InputError("scan: " + std::to_string(range.Count()) + " addresses is more than " +
                     std::to_string(kMaxScanAddresses) + " (a /22); add --force to scan them");
  if (!LibraryLoads(common)) return kExitLibrary;

  const auto targetAt = [&](std::uint64_t i) {
    Target target;
    target.address = FormatIPv4(static_cast<std::uint32_t>(range.first + i));
    target.port = scan.port;
    return target;
  };
  // Only the addresses that accepted get a worker. They come from the probe
  // in address order or close to it, so a found device is printed once no
  // address before it is pending: memory holds the connects and workers in
  // flight and the found devices waiting for them, whatever the range.
  Probe probe(static_cast<std::uint32_t>(range.first), range.Count(), scan.port, kConnectTimeout,
              InFlightBound(RaiseDescriptorLimit(), scan.jobs));
  std::set<std::uint64_t> inFlight;
  std::map<std::uint64_t, std::string> found;
  std::map<std::uint64_t, Json> foundJson;  // --json: every device, printed at the end
  std::uint64_t foundCount = 0, ok = 0, failed = 0;

  CatchStopRequests();
  auto pool = MakeWorkerPool();
  Fleet fleet(*pool, scan.jobs);
  Progress progress(ErrorOutputIsTerminal());
  const auto started = std::chrono::steady_clock::now();
  auto shown = started - std::chrono::seconds(1);
  const auto printReady = [&](bool all) {
    for (const auto& [i, why] : probe.TakeFailures()) {
      progress.Line(stderr, targetAt(i).Describe() + ": " + why);
      ++failed;
    }
    std::optional<std::uint64_t> pending = probe.LowestPending();
    if (!inFlight.empty())
      pending = std::min(pending.value_or(*inFlight.begin()), *inFlight.begin());
    const auto ready = all || !pending ? found.end() : found.lower_bound(*pending);
    for (auto it = found.begin(); it != ready; it = found.erase(it))
      progress.Line(stdout, it->second);
  };
  // Every address is ok or failed (a device, or not), running (a connect or
  // a worker) or remaining; the time left goes by the addresses answered.
  const auto showProgress = [&] {
    const auto now = std::chrono::steady_clock::now();
    if (now - shown < std::chrono::milliseconds(200)) return;
    shown = now;
    FleetCounts counts;
    counts.ok = ok;
    counts.failed = failed + probe.Refused();
    counts.running = inFlight.size() + probe.InFlight();
    counts.remaining = probe.Left() - probe.InFlight();
    const double answered = static_cast<double>(range.Count() - probe.Left());
    if (answered > 0)
      counts.secondsLeft = std::chrono::duration<double>(now - started).count() *
                           static_cast<double>(probe.Left()) / answered;
    progress.Show(counts);
  };
  ProbedJobs jobs(
      probe, *pool,
      [&](std::uint64_t i) {
        FleetJob job{i, WorkerArguments(common, "read", targetAt(i)), TimeLimit(common, 1), {}};
        job.argv.push_back("~OS");
        inFlight.insert(i);
        return job;
      },
      [&] {
        printReady(false);
        showProgress();
      });
  fleet.Run(
      jobs,
      [&](const FleetJob& job, const FleetOutcome& outcome) {
        inFlight.erase(job.id);
        ++(outcome.Succeeded() ? ok : failed);
        if (!outcome.finished) {
          progress.Line(stderr, targetAt(job.id).Describe() + ": " + outcome.failure);
        } else if (outcome.result.connected && scan.json) {
          foundJson.emplace(job.id, FoundEntry(targetAt(job.id), outcome.result));
          ++foundCount;
        } else if (outcome.result.connected) {
          found.emplace(job.id, FoundLine(targetAt(job.id), outcome.result));
          ++foundCount;
        }
        printReady(false);
      },
      [&](const FleetCounts&) {
        printReady(false);
        showProgress();
      });
  // Stopped, the addresses still pending are never answered.
  printReady(true);
  progress.Clear();
  if (scan.json) {
    // One document whatever the outcome, even stopped or with nothing found.
    Json document = JsonDocument("scan");
    document["devices"] = Json::array();
    for (auto& [id, entry] : foundJson) document["devices"].push_back(std::move(entry));
    const std::string text = DumpDocument(document);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

  if (StopRequests() > 0) return kExitInterrupted;
  if (foundCount == 0) {
    const std::string message = "pellmora-cli: scan: no device answered at the " +
                                Counted(range.Count(), "address", "addresses") + " of " +
                                scan.addresses + ", port " + std::to_string(scan.port) + "\n";
    std::fputs(message.c_str(), stderr);
    return kExitConnection;
  }
  return kExitOk;
}

}  // namespace cli
