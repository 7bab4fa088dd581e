// The commands that work on many devices at once: apply and scan.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "cli/address_range.h"
#include "cli/bad_lines.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/fleet.h"
#include "cli/library_setup.h"
#include "cli/progress.h"
#include "cli/report.h"
#include "cli/text.h"
#include "platform/error.h"

namespace cli {
namespace {

constexpr int kMaxJobs = 256;

void CheckJobs(int jobs) {
  if (jobs < 1 || jobs > kMaxJobs)
    throw InputError("bad --jobs " + std::to_string(jobs) + ": not a number from 1 to " +
                     std::to_string(kMaxJobs));
}

void CheckNoDevice(const CommonOptions& common, const char* command) {
  if (!common.tcp.empty() || !common.serial.empty())
    throw InputError(std::string(command) +
                     ": the devices come from the command's own arguments, not --tcp or --serial");
}

// The worker's command line: this program with the same library settings.
std::vector<std::string> WorkerArguments(const CommonOptions& common, const char* command,
                                         const Target& target) {
  std::vector<std::string> argv{SelfExecutable(), command, "--worker"};
  for (const auto& a : target.Arguments()) argv.push_back(a);
  if (!common.library.empty()) argv.insert(argv.end(), {"--library", common.library});
  if (common.timeoutMs > 0)
    argv.insert(argv.end(), {"--timeout", std::to_string(common.timeoutMs)});
  if (common.prepare) argv.push_back("--prepare");
  argv.push_back("--");
  return argv;
}

// Generous: every command of both exchanges at its time-out, each line twice.
std::chrono::milliseconds TimeLimit(const CommonOptions& common, std::size_t lines) {
  const long perCommandMs = common.timeoutMs > 0 ? common.timeoutMs : 2000;
  return std::chrono::milliseconds(10000 + (9 + 5 * static_cast<long>(lines)) * perCommandMs);
}

bool LibraryLoads(const CommonOptions& common) {
  try {
    UseDeviceLibrary(common.library, common.timeoutMs);
    return true;
  } catch (const platform::Error& e) {
    std::fprintf(stderr, "pellmora-cli: %s\n", e.what());
    return false;
  }
}

void Record(const FleetOutcome& outcome, ReportRow* row) {
  ++row->attempts;
  row->seconds += outcome.seconds;
  if (outcome.finished) {
    Summarize(outcome.result, row);
  } else {
    row->result = kResultWorker;
    row->accepted = row->verified = row->mismatches = 0;
    row->error = outcome.failure;
  }
}

std::string DeviceLine(const ReportRow& row) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", row.seconds);
  if (row.result == kResultOk)
    return row.device + ": ok, " + std::to_string(row.accepted) + " accepted, " +
           std::to_string(row.verified) + " verified (" + seconds + ")";
  return row.device + ": " + row.result + ": " + row.error + " (" + std::to_string(row.accepted) +
         " accepted, " + std::to_string(row.verified) + " verified, " +
         std::to_string(row.mismatches) + " mismatches, " + seconds + ")";
}

}  // namespace

int RunApply(const CommonOptions& common, const ApplyOptions& apply) {
  CheckNoDevice(common, "apply");
  CheckJobs(apply.jobs);
  std::vector<OptionLine> profile;
  std::vector<DeviceEntry> devices;
  ReadAll([&] { profile = ReadOptionFile(apply.profile); },
          [&] { devices = ReadDeviceList(apply.devices); });
  if (!LibraryLoads(common)) return kExitLibrary;
  std::ofstream report;
  if (!apply.report.empty()) {
    report.open(apply.report, std::ios::binary | std::ios::trunc);
    if (!report) throw InputError("cannot write the report " + apply.report);
  }

  std::vector<FleetJob> jobs;
  std::vector<ReportRow> rows;
  for (const auto& device : devices) {
    const auto lines = ApplyOverrides(profile, device.overrides);
    FleetJob job{WorkerArguments(common, "write", device.target), TimeLimit(common, lines.size()),
                 device.target.serial ? device.target.address : std::string()};
    for (const auto& text : Texts(lines)) job.argv.push_back(text);
    jobs.push_back(std::move(job));
    ReportRow row;
    row.device = device.target.Describe();
    row.lines = static_cast<int>(lines.size());
    rows.push_back(row);
  }

  CatchStopRequests();
  auto pool = MakeWorkerPool();
  Fleet fleet(*pool, apply.jobs);
  Progress progress(ErrorOutputIsTerminal());
  std::vector<FleetOutcome> outcomes(jobs.size());
  const auto onDone = [&](std::size_t i) {
    Record(outcomes[i], &rows[i]);
    progress.Line(stdout, DeviceLine(rows[i]));
  };
  bool toldStopping = false;
  const auto onTick = [&](const FleetCounts& counts) {
    if (StopRequests() > 0 && !toldStopping) {
      toldStopping = true;
      progress.Line(stderr, "stopping: no more devices are started; waiting for " +
                                std::to_string(counts.running) +
                                " running device(s) to end their exchange (Ctrl-C again to "
                                "skip their remaining lines)");
    }
    progress.Show(counts);
  };

  std::vector<std::size_t> all(jobs.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  fleet.Run(jobs, all, outcomes, onDone, onTick);

  std::vector<std::size_t> failed;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].attempts > 0 && rows[i].result != kResultOk) failed.push_back(i);
  if (StopRequests() == 0 && !failed.empty()) {
    progress.Line(stdout, "retrying " + std::to_string(failed.size()) + " failed device(s)");
    fleet.Run(jobs, failed, outcomes, onDone, onTick);
  }
  progress.Clear();

  const bool stopped = StopRequests() > 0;
  std::size_t ok = 0, notStarted = 0;
  bool connectionFailed = false;
  for (const auto& row : rows) {
    ok += row.result == kResultOk;
    notStarted += row.attempts == 0;
    connectionFailed |= row.result == kResultConnection;
  }
  if (report.is_open()) {
    report << (apply.json ? ReportJson(rows) : ReportCsv(rows));
    report.close();
    if (!report)
      std::fprintf(stderr, "pellmora-cli: cannot write the report %s\n", apply.report.c_str());
  }
  std::string summary = std::to_string(rows.size()) + " devices: " + std::to_string(ok) + " ok, " +
                        std::to_string(rows.size() - ok - notStarted) + " failed";
  if (notStarted > 0) summary += ", " + std::to_string(notStarted) + " not started";
  if (stopped) summary += " (stopped by request)";
  if (!apply.report.empty()) summary += "; report in " + apply.report;
  std::printf("%s\n", summary.c_str());

  if (stopped && ok < rows.size()) return kExitInterrupted;
  if (connectionFailed) return kExitConnection;
  return ok == rows.size() ? kExitOk : kExitVerification;
}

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

  std::vector<FleetJob> jobs;
  std::vector<Target> targets;
  for (std::uint64_t a = range.first; a <= range.last; ++a) {
    Target target;
    target.address = FormatIPv4(static_cast<std::uint32_t>(a));
    target.port = scan.port;
    FleetJob job{WorkerArguments(common, "read", target), TimeLimit(common, 1), {}};
    job.argv.push_back("~OS");
    jobs.push_back(std::move(job));
    targets.push_back(target);
  }

  CatchStopRequests();
  auto pool = MakeWorkerPool();
  Fleet fleet(*pool, scan.jobs);
  Progress progress(ErrorOutputIsTerminal());
  std::vector<FleetOutcome> outcomes(jobs.size());
  std::vector<std::size_t> all(jobs.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  fleet.Run(
      jobs, all, outcomes,
      [&](std::size_t i) {
        if (!outcomes[i].finished)
          progress.Line(stderr, targets[i].Describe() + ": " + outcomes[i].failure);
      },
      [&](const FleetCounts& counts) { progress.Show(counts); });
  progress.Clear();

  std::size_t found = 0;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    const DeviceResult& result = outcomes[i].result;
    if (!outcomes[i].finished || !result.connected) continue;
    ++found;
    const auto& os = result.lines.empty() ? std::nullopt : result.lines[0].readBack;
    std::printf("%s ~OS=%s\n", targets[i].Describe().c_str(),
                os ? Escape(*os).c_str() : "(not answered)");
  }
  std::fflush(stdout);
  if (StopRequests() > 0) return kExitInterrupted;
  return found > 0 ? kExitOk : kExitConnection;
}

}  // namespace cli
