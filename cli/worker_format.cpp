#include "cli/worker_format.h"

#include <charconv>
#include <sstream>

#include "cli/text.h"

namespace cli {
namespace {

// A reply code: decimal, 0..65535.
bool ParseCode(const std::string& text, unsigned long* code) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, *code);
  return error == std::errc() && at == end && !text.empty() && *code <= 0xFFFF;
}

}  // namespace

std::string FormatWorkerResult(const DeviceResult& result) {
  std::string out = std::string("connected\t") + (result.connected ? "1" : "0") + "\n";
  if (result.stopped) out += "stopped\n";
  if (result.check) out += "check\n";
  for (const auto& line : result.lines)
    out += "line\t" + Escape(line.name) + "\t" + Escape(line.value) + "\t" +
           (line.lost         ? "x"
            : !line.attempted ? "-"
            : line.accepted   ? "1"
                              : "0") +
           "\t" + (line.readBack ? "1" : "0") + "\t" + Escape(line.readBack.value_or("")) + "\t" +
           std::to_string(line.readCode) + "\t" + (line.cut ? "1" : "0") + "\t" +
           (line.sent ? "1" : "0") + "\t" +
           (line.before        ? "1"
            : line.beforeKnown ? "0"
                               : "?") +
           "\t" + Escape(line.before.value_or("")) + "\n";
  return out + "end\n";
}

bool ParseWorkerResult(const std::string& output, DeviceResult* result) {
  *result = DeviceResult{};
  std::istringstream in(output);
  for (std::string text; std::getline(in, text);) {
    // A worker's standard output in text mode (Windows) ends lines in CR LF;
    // a CR inside a field is always escaped.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const auto fields = SplitTabs(text);
    if (fields[0] == "connected" && fields.size() == 2) {
      result->connected = fields[1] == "1";
    } else if (fields[0] == "line" && fields.size() == 11) {
      LineResult line;
      line.name = Unescape(fields[1]);
      line.value = Unescape(fields[2]);
      line.accepted = fields[3] == "1";
      line.attempted = fields[3] != "-";
      line.lost = fields[3] == "x";
      if (fields[4] == "1") line.readBack = Unescape(fields[5]);
      unsigned long code = 0;
      if (!ParseCode(fields[6], &code)) return false;
      line.readCode = static_cast<std::uint16_t>(code);
      line.cut = fields[7] == "1";
      line.sent = fields[8] == "1";
      if (fields[9] == "1") line.before = Unescape(fields[10]);
      line.beforeKnown = fields[9] != "?";
      result->lines.push_back(line);
    } else if (fields[0] == "stopped" && fields.size() == 1) {
      result->stopped = true;
    } else if (fields[0] == "check" && fields.size() == 1) {
      result->check = true;
    } else if (fields[0] == "end") {
      return true;
    }
    // Anything else (a message on the worker's error output) is skipped.
  }
  return false;
}

}  // namespace cli
