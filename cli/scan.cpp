// scan: the devices answering in an address range, found by worker
// processes, printed as a device list in address order, or with --json as
// one document once the scan is over.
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
  // Jobs are handed out in address order, so a found device is printed once
  // no address before it is in flight: memory holds the addresses in flight
  // and the found devices waiting for them, whatever the range.
  std::set<std::uint64_t> inFlight;
  std::map<std::uint64_t, std::string> found;
  std::map<std::uint64_t, Json> foundJson;  // --json: every device, printed at the end
  std::uint64_t foundCount = 0;
  MadeJobs jobs(range.Count(), [&](std::uint64_t i) {
    FleetJob job{i, WorkerArguments(common, "read", targetAt(i)), TimeLimit(common, 1), {}};
    job.argv.push_back("~OS");
    inFlight.insert(i);
    return job;
  });

  CatchStopRequests();
  auto pool = MakeWorkerPool();
  Fleet fleet(*pool, scan.jobs);
  Progress progress(ErrorOutputIsTerminal());
  const auto printReady = [&] {
    const auto ready = inFlight.empty() ? found.end() : found.lower_bound(*inFlight.begin());
    for (auto it = found.begin(); it != ready; it = found.erase(it))
      progress.Line(stdout, it->second);
  };
  fleet.Run(
      jobs,
      [&](const FleetJob& job, const FleetOutcome& outcome) {
        inFlight.erase(job.id);
        if (!outcome.finished) {
          progress.Line(stderr, targetAt(job.id).Describe() + ": " + outcome.failure);
        } else if (outcome.result.connected && scan.json) {
          foundJson.emplace(job.id, FoundEntry(targetAt(job.id), outcome.result));
          ++foundCount;
        } else if (outcome.result.connected) {
          found.emplace(job.id, FoundLine(targetAt(job.id), outcome.result));
          ++foundCount;
        }
        printReady();
      },
      [&](const FleetCounts& counts) { progress.Show(counts); });
  printReady();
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
