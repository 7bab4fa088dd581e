// The commands that talk to one device: read, write, modem, restart.
#include <cstdio>

#include "cli/commands.h"
#include "cli/device_session.h"
#include "cli/exit_codes.h"
#include "cli/library_setup.h"
#include "cli/modem_file.h"
#include "cli/read_problem.h"
#include "cli/report.h"
#include "cli/result_json.h"
#include "cli/text.h"
#include "cli/worker_format.h"
#include "cli/workers.h"
#include "device/modem.h"
#include "platform/error.h"

namespace cli {
namespace {

Target TargetOf(const CommonOptions& common) {
  if (common.tcp.empty() == common.serial.empty())
    throw InputError("name one device: --tcp ADDRESS[:PORT] or --serial NAME");
  if (!common.tcp.empty()) return ParseTcpTarget(common.tcp);
  return MakeSerialTarget(common.serial, common.deviceId, common.baud);
}

// Loads the library; false (with the message out) when it cannot be loaded.
bool LoadLibrary(const CommonOptions& common) {
  try {
    UseDeviceLibrary(common.library, common.timeoutMs);
    return true;
  } catch (const platform::Error& e) {
    if (common.worker)
      std::printf("error\t%s\n", Escape(e.what()).c_str());
    else
      std::fprintf(stderr, "pellmora-cli: %s\n", e.what());
    return false;
  }
}

int ExitFor(const DeviceResult& result) {
  if (!result.connected) return kExitConnection;
  if (result.stopped) return kExitInterrupted;
  if (result.ConnectionLost()) return kExitConnection;
  return result.Succeeded() ? kExitOk : kExitVerification;
}

void PrintDocument(const Json& document) { std::fputs(DumpDocument(document).c_str(), stdout); }

// A write, modem or their check: the lines on the standard output (a failed
// connection on the error output), or with --json one document there and
// the lines on the error output.
int WriteAndReport(const CommonOptions& common, const Target& target,
                   const std::vector<OptionLine>& lines, const char* command) {
  if (!LoadLibrary(common)) return kExitLibrary;
  CatchStopRequests();
  const ChangeOptions& change = common.change;
  const DeviceResult result = change.check ? CheckLines(target, lines, common.prepare)
                                           : WriteLines(target, lines, common.prepare);
  if (common.worker) {
    std::fputs(FormatWorkerResult(result).c_str(), stdout);
    return kExitOk;
  }
  FILE* const lineOutput = result.connected && !change.json ? stdout : stderr;
  for (const auto& text : DescribeLines(target.Describe(), result, change.showing))
    std::fprintf(lineOutput, "%s\n", text.c_str());
  if (result.connected)
    std::fprintf(lineOutput, "%s\n", ChangeLine(target.Describe(), result).c_str());
  if (change.json) {
    ReportRow row;
    row.device = target.Describe();
    row.lines = static_cast<int>(lines.size());
    Summarize(result, &row);
    row.last = result;
    PrintDocument(ResultDocument(command, {WrittenDevice(row, change.showing)}, &change.check));
  }
  return ExitFor(result);
}

}  // namespace

Target CommandTarget(const CommonOptions& common) { return TargetOf(common); }

int RunRead(const CommonOptions& common, const std::vector<std::string>& names) {
  const Target target = TargetOf(common);
  if (names.empty()) throw InputError("read: no option names");
  for (std::size_t i = 0; i < names.size(); ++i)
    CheckOptionName(names[i], "argument " + std::to_string(i + 1));
  if (!LoadLibrary(common)) return kExitLibrary;
  // The reads are few and bounded: Ctrl-C lets them and the end commands run.
  CatchStopRequests();
  const DeviceResult result = ReadNames(target, names, common.prepare);
  if (common.worker) {
    std::fputs(FormatWorkerResult(result).c_str(), stdout);
    return kExitOk;
  }
  // Why a value is missing goes to the error output, with --json too.
  TellNotRead(target.Describe(), result);
  if (common.change.json) {
    PrintDocument(ResultDocument("read", {ReadDevice(target.Describe(), result)}));
    return ExitFor(result);
  }
  // Only a whole value goes to the standard output: a script never takes a
  // value that may be cut for the device's.
  for (const auto& line : result.lines)
    if (line.Verified()) std::printf("%s=%s\n", line.name.c_str(), Escape(*line.readBack).c_str());
  return ExitFor(result);
}

int RunWrite(const CommonOptions& common, const std::vector<std::string>& texts,
             const std::string& file) {
  const Target target = TargetOf(common);
  if (!texts.empty() && !file.empty())
    throw InputError("write: give option lines or --file, not both");
  std::vector<OptionLine> lines;
  if (!file.empty()) {
    lines = ReadOptionFile(file);
  } else {
    if (texts.empty()) throw InputError("write: no option lines");
    for (std::size_t i = 0; i < texts.size(); ++i)
      lines.push_back(ParseOptionLine(texts[i], "argument " + std::to_string(i + 1)));
    CheckUniqueNames(lines, "write");
  }
  return WriteAndReport(common, target, lines, "write");
}

int RunModem(const CommonOptions& common, const ModemOptions& options) {
  const Target target = TargetOf(common);
  const ModemOptions modem = options.file.empty() ? options : WithModemFile(options);
  if (Vandrel::DialNumberMissing(modem.dial, Vandrel::kSentModemIndex))
    throw InputError(Vandrel::kDialNumberMissingText);
  std::vector<OptionLine> lines;
  for (const auto& text :
       Vandrel::ModemOptionLines(modem.apn, modem.user, modem.password, modem.dial))
    lines.push_back(ParseOptionLine(text, "modem"));
  return WriteAndReport(common, target, lines, "modem");
}

int RunRestart(const CommonOptions& common) {
  const Target target = TargetOf(common);
  if (!LoadLibrary(common)) return kExitLibrary;
  CatchStopRequests();
  const bool requested = Restart(target, common.prepare);
  if (!requested)
    std::fprintf(stderr, "%s: can not connect with device\n", target.Describe().c_str());
  else
    std::fprintf(common.change.json ? stderr : stdout, "%s: restart requested\n",
                 target.Describe().c_str());
  if (common.change.json)
    PrintDocument(ResultDocument("restart", {RestartedDevice(target.Describe(), requested)}));
  return requested ? kExitOk : kExitConnection;
}

}  // namespace cli
