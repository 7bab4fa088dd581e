#include "cli/worker_format.h"

#include <sstream>

#include "cli/text.h"

namespace cli {

std::string FormatWorkerResult(const DeviceResult& result) {
  std::string out = std::string("connected\t") + (result.connected ? "1" : "0") + "\n";
  if (result.stopped) out += "stopped\n";
  for (const auto& line : result.lines)
    out += "line\t" + Escape(line.name) + "\t" + Escape(line.value) + "\t" +
           (!line.attempted ? "-"
            : line.accepted ? "1"
                            : "0") +
           "\t" + (line.readBack ? "1" : "0") + "\t" + Escape(line.readBack.value_or("")) + "\n";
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
    } else if (fields[0] == "line" && fields.size() == 6) {
      LineResult line{Unescape(fields[1]), Unescape(fields[2]), fields[3] == "1", std::nullopt,
                      fields[3] != "-"};
      if (fields[4] == "1") line.readBack = Unescape(fields[5]);
      result->lines.push_back(line);
    } else if (fields[0] == "stopped" && fields.size() == 1) {
      result->stopped = true;
    } else if (fields[0] == "end") {
      return true;
    }
    // Anything else (a message on the worker's error output) is skipped.
  }
  return false;
}

}  // namespace cli
