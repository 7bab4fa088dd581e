#pragma once
// The words of a line's result, the same in the text lines, the report and
// the JSON document.
#include <string>

#include "cli/device_session.h"

namespace cli {

// A write's line: "verified", "mismatch", "not-verified", "refused",
// "not-written"; a check's: "unchanged", "would-change", "not-read".
std::string LineWord(const DeviceResult& result, const LineResult& line);
// A read's line: "ok" or "not-read".
std::string ReadLineWord(const LineResult& line);

// Why a line failed, naming no value ("refused", "not read back whole", ...);
// empty when it did not fail.
std::string LineProblem(const DeviceResult& result, const LineResult& line);

}  // namespace cli
