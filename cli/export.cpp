// export: a device's current values as a profile that write --file and
// apply take back, or as the JSON document.
#include <cstdio>
#include <optional>

#include "cli/commands.h"
#include "cli/device_session.h"
#include "cli/exit_codes.h"
#include "cli/export_profile.h"
#include "cli/fleet_setup.h"
#include "cli/json_document.h"
#include "cli/read_problem.h"
#include "cli/result_json.h"
#include "cli/text.h"
#include "cli/workers.h"
#include "device/secrets.h"
#include "platform/file_io.h"

namespace cli {
namespace {

std::vector<std::string> NamesToExport(const ExportOptions& options) {
  if (!options.names.empty() && !options.namesFrom.empty())
    throw InputError("export: give option names or --names-from, not both");
  std::vector<std::string> names;
  if (!options.namesFrom.empty()) {
    for (const auto& line : ReadOptionFile(options.namesFrom)) names.push_back(line.name);
    return names;
  }
  if (options.names.empty()) throw InputError("export: no option names");
  std::vector<OptionLine> lines;
  for (std::size_t i = 0; i < options.names.size(); ++i) {
    const std::string& name = options.names[i];
    const std::string where = "argument " + std::to_string(i + 1);
    CheckOptionName(name, where);
    if (name[0] == '#')
      throw InputError(where + ": a profile line starting with \"#\" is read as a comment: " +
                       QuotedExcerpt(name));
    lines.push_back({name, ""});
  }
  // A profile holds each name once.
  CheckUniqueNames(lines, "export");
  return options.names;
}

// The profile of the values read whole; nothing (with the reasons on the
// error output) when one of them cannot stand in a profile or none was read.
std::optional<std::string> ExportProfile(const std::string& device, const DeviceResult& result) {
  if (!result.connected) return std::nullopt;
  std::vector<OptionLine> lines;
  bool refused = false;
  for (const auto& line : result.lines) {
    if (!line.Verified()) continue;
    const OptionLine option{line.name, *line.readBack};
    const std::string problem = ProfileLineProblem(option);
    if (!problem.empty()) {
      std::fprintf(stderr, "%s: %s: cannot be exported: %s\n", device.c_str(), line.name.c_str(),
                   problem.c_str());
      refused = true;
      continue;
    }
    lines.push_back(option);
  }
  // A part of the values would pass for the device's whole settings.
  if (refused) {
    std::fputs("pellmora-cli: export: nothing written, since a value cannot stand in a profile\n",
               stderr);
    return std::nullopt;
  }
  if (lines.empty()) {
    std::fputs("pellmora-cli: export: nothing written, since no value was read whole\n", stderr);
    return std::nullopt;
  }
  return ProfileText("exported from " + device, lines);
}

bool HoldsSecret(const DeviceResult& result) {
  for (const auto& line : result.lines)
    if (Vandrel::IsSecretOption(line.name)) return true;
  return false;
}

// The whole text to the standard output, or into the file at once; false
// (with the message out) when it could not be written.
bool Deliver(const std::string& output, const std::string& text, bool secret) {
  if (output.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    std::fputs("pellmora-cli: export: cannot write the standard output\n", stderr);
    return false;
  }
  std::string reason;
  const auto access = secret ? platform::FileAccess::kOwnerOnly : platform::FileAccess::kKeep;
  if (platform::ReplaceFileAtomically(output, text, access, &reason)) return true;
  std::fprintf(stderr, "pellmora-cli: export: cannot write %s: %s\n", output.c_str(),
               reason.c_str());
  return false;
}

}  // namespace

int RunExport(const CommonOptions& common, const ExportOptions& options) {
  const Target target = CommandTarget(common);
  const std::vector<std::string> names = NamesToExport(options);
  std::string reason;
  if (!options.output.empty() && !platform::CanReplaceFile(options.output, &reason))
    throw InputError("export: cannot write " + options.output + ": " + reason);
  if (!LibraryLoads(common)) return kExitLibrary;
  // The reads are few and bounded: Ctrl-C lets them and the end commands run.
  CatchStopRequests();
  const DeviceResult result = ReadNames(target, names, common.prepare);
  const std::string device = target.Describe();
  const int status = !result.connected || result.ConnectionLost() ? kExitConnection
                     : result.Succeeded()                         ? kExitOk
                                                                  : kExitVerification;
  TellNotRead(device, result);
  const std::optional<std::string> text =
      options.json ? DumpDocument(ResultDocument("export", {ReadDevice(device, result)}))
                   : ExportProfile(device, result);
  if (!text) return status == kExitOk ? kExitVerification : status;
  if (!Deliver(options.output, *text, HoldsSecret(result))) return kExitReport;
  return status;
}

}  // namespace cli
