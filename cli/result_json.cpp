/*
 * Builds the JSON result document. Device makes the object every command shares: device, result,
 * changed, error and an empty lines array, which each builder then fills. WrittenDevice uses only
 * the row's last attempt, AppliedDevice adds apply's counts and seconds on top, ReadDevice works
 * out its own result word and values from a read, and RestartedDevice has no lines. ResultDocument
 * wraps the devices and sets the top-level changed when any device's is true.
 */
#include "cli/result_json.h"

#include <cmath>

#include "cli/line_words.h"
#include "cli/read_problem.h"

namespace cli {
namespace {

Json Device(const std::string& device, const std::string& result, bool changed,
            const std::string& error) {
  Json out = Json::object();
  PutText(out, "device", device);
  out["result"] = result;
  out["changed"] = changed;
  PutText(out, "error", error);
  out["lines"] = Json::array();
  return out;
}

Json WrittenLine(const DeviceResult& result, const LineResult& line, const Showing& showing) {
  Json out = Json::object();
  PutText(out, "name", line.name);
  out["result"] = LineWord(result, line);
  const bool changed = result.LineChanged(line);
  out["changed"] = changed;
  if (showing.diff && changed) {
    // Left out when the read before the write failed: unknown, not none.
    if (line.before)
      PutText(out, "before", Shown(line.name, *line.before, showing));
    else if (line.beforeKnown)
      out["before"] = nullptr;
    PutText(out, "after", Shown(line.name, line.value, showing));
  }
  // Only a non-empty problem adds the error key, so a line without a problem has none.
  if (const std::string problem = LineProblem(result, line); !problem.empty())
    PutText(out, "error", problem);
  return out;
}

}  // namespace

Json WrittenDevice(const ReportRow& row, const Showing& showing) {
  Json out = Device(row.device, row.result, row.changed, row.error);
  for (const auto& line : row.last.lines)
    out["lines"].push_back(WrittenLine(row.last, line, showing));
  return out;
}

Json AppliedDevice(const ReportRow& row, const Showing& showing) {
  Json out = WrittenDevice(row, showing);
  out["accepted"] = row.accepted;
  out["verified"] = row.verified;
  out["mismatches"] = row.mismatches;
  // Rounded to two decimals like the CSV's seconds: 1.234 gives 1.23 and 1.236 gives 1.24.
  out["seconds"] = std::round(row.seconds * 100) / 100;
  out["attempts"] = row.attempts;
  return out;
}

Json ReadDevice(const std::string& device, const DeviceResult& result) {
  std::string error;
  bool whole = true;
  for (const auto& line : result.lines)
    if (ReadLineWord(line) != "ok") {
      whole = false;
      error += (error.empty() ? "" : "; ") + line.name + ": not read";
    }
  // A missing or lost connection outranks a partial read.
  const std::string word = !result.connected || result.ConnectionLost() ? kResultConnection
                           : whole                                      ? kResultOk
                                                                        : kResultReadFailed;
  Json out = Device(device, word, false,
                    result.connected ? (result.ConnectionLost() ? "connection lost; " : "") + error
                                     : "can not connect with device");
  for (const auto& line : result.lines) {
    Json entry = Json::object();
    PutText(entry, "name", line.name);
    entry["result"] = ReadLineWord(line);
    entry["changed"] = false;
    // A cut value is never given as a value; the error text from ReadProblem quotes it instead.
    if (line.readBack && !line.cut)
      PutText(entry, "value", *line.readBack);
    else
      PutText(entry, "error", ReadProblem(line, "the read"));
    out["lines"].push_back(entry);
  }
  return out;
}

Json RestartedDevice(const std::string& device, bool requested) {
  // A restart counts as a change only when it was requested; otherwise the device could not be
  // reached.
  return Device(device, requested ? kResultOk : kResultConnection, requested,
                requested ? "" : "can not connect with device");
}

Json ResultDocument(const std::string& command, const std::vector<Json>& devices,
                    const bool* check) {
  Json document = JsonDocument(command);
  bool changed = false;
  // get<bool> needs every device object to carry a boolean changed, which Device sets on each
  // object built here.
  for (const auto& device : devices) changed = changed || device["changed"].get<bool>();
  document["changed"] = changed;
  // The check key is written only when a pointer is given, so commands without checks leave it
  // out.
  if (check) document["check"] = *check;
  document["devices"] = devices;
  return document;
}

}  // namespace cli
