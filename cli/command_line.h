#pragma once
// pellmora-cli's command line: the options that reach a device, and each
// command with its options and the function that runs it once parsed.
#include <CLI/CLI.hpp>
#include <functional>
#include <vector>

#include "cli/commands.h"

namespace cli {

struct Command {
  CLI::App* app;
  std::function<int()> run;  // the exit status
};

// --tcp, --serial and the rest, into common; the hidden --worker.
void AddConnectionOptions(CLI::App& app, CommonOptions& common);

// The commands on one device.
Command AddRead(CLI::App& app, CommonOptions& common);
Command AddWrite(CLI::App& app, CommonOptions& common);
Command AddModem(CLI::App& app, CommonOptions& common);
Command AddRestart(CLI::App& app, CommonOptions& common);
Command AddExport(CLI::App& app, const CommonOptions& common);
Command AddPorts(CLI::App& app, const CommonOptions& common);
// The commands on many devices.
Command AddApply(CLI::App& app, CommonOptions& common);
Command AddScan(CLI::App& app, const CommonOptions& common);

// --check, --diff and --show-secrets of a command that writes.
void AddChangeFlags(CLI::App& command, ChangeOptions& change);
// --json: one document on the standard output.
void AddJsonFlag(CLI::App& command, ChangeOptions& change);

}  // namespace cli
