#pragma once
// apply's rows: one per device, added to by each attempt, and the line a
// person reads of one.
#include <string>
#include <vector>

#include "cli/fleet.h"
#include "cli/option_lines.h"
#include "cli/report.h"
#include "cli/target.h"

namespace cli {

// What apply writes: the profile, and the devices with their own lines.
struct ApplyInput {
  std::vector<OptionLine> profile;
  std::vector<DeviceEntry> devices;
};

// One row per device, none attempted yet.
std::vector<ReportRow> StartingRows(const ApplyInput& input, bool check);

// Adds an attempt; keepLines: its lines are kept for the JSON document.
void Record(const FleetOutcome& outcome, bool keepLines, ReportRow* row);

// "DEVICE: ok, 3 accepted, 3 verified, changed (1.20 s)" or what failed.
std::string DeviceLine(const ReportRow& row);

}  // namespace cli
