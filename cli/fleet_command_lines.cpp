// The commands on many devices: their options, and what runs them.
#include <memory>

#include "cli/command_line.h"

namespace cli {

// The options go into an ApplyOptions held by shared_ptr, since the returned callback runs after
// this function has returned; the callback captures common by reference, so common must outlive
// the Command.
Command AddApply(CLI::App& app, CommonOptions& common) {
  auto* apply = app.add_subcommand(
      "apply", "Write a profile to every device of a list in parallel, with a report");
  auto options = std::make_shared<ApplyOptions>();
  apply->add_option("PROFILE", options->profile, "File of option lines")->required();
  apply->add_option("--devices", options->devices, "File with one device per line")
      ->required()
      ->type_name("LIST");
  apply->add_option("--jobs", options->jobs, "Devices worked on at once (default 4)")
      ->type_name("N");
  apply
      ->add_option("--report", options->report,
                   "Write the report to FILE: CSV, or with --json the JSON document")
      ->type_name("FILE");
  // The change flags and --json write into common.change rather than ApplyOptions, so RunApply
  // reads them from common.
  AddChangeFlags(*apply, common.change);
  apply->add_flag("--json", common.change.json,
                  "One JSON document: into the --report FILE, or else on the standard output");
  return {apply, [&common, options] { return RunApply(common, *options); }};
}

// Same pattern as AddApply: ScanOptions lives in the shared_ptr the callback holds, and common is
// captured by reference.
Command AddScan(CLI::App& app, const CommonOptions& common) {
  auto* scan = app.add_subcommand("scan", "List the devices answering in an address range");
  auto options = std::make_shared<ScanOptions>();
  scan->add_option("ADDRESSES", options->addresses,
                   "A.B.C.D/N, A.B.C.D-E.F.G.H or one address (at most a /22 without --force)")
      ->required();
  scan->add_option("--port", options->port, "TCP port (default 4370)")->type_name("P");
  scan->add_option("--jobs", options->jobs,
                   "Workers at once, for the addresses that accepted (default 16)")
      ->type_name("N");
  // --force only sets a flag here; RunScan receives it along with the addresses.
  scan->add_flag("--force", options->force, "Allow more than 1024 addresses");
  scan->add_flag("--json", options->json,
                 "Print one JSON document after the scan instead of the device list");
  return {scan, [&common, options] { return RunScan(common, *options); }};
}

}  // namespace cli
