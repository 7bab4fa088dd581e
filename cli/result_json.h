#pragma once
// The JSON documents of read, write, modem, restart and apply: the shared
// head, then "changed", "check" where the command has it, and one DEVICE per
// device, each with its lines.
#include <string>
#include <vector>

#include "cli/json_document.h"
#include "cli/report.h"
#include "cli/showing.h"

namespace cli {

// A written or checked device, from its report row: device, result,
// changed, error, lines (with before and after under showing.diff).
Json WrittenDevice(const ReportRow& row, const Showing& showing);
// An apply device: WrittenDevice and then its counts.
Json AppliedDevice(const ReportRow& row, const Showing& showing);
// A read device: each line's value, or why it was not read.
Json ReadDevice(const std::string& device, const DeviceResult& result);
// A restart: changed when the request was sent.
Json RestartedDevice(const std::string& device, bool requested);

// The document: head, "changed" (any device changed), "check" when given,
// "devices".
Json ResultDocument(const std::string& command, const std::vector<Json>& devices,
                    const bool* check = nullptr);

}  // namespace cli
