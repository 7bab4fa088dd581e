#pragma once
// What apply and scan share before their workers run: the checks of their
// arguments, a worker's command line and its time limit.
#include <chrono>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace cli {

// Raises InputError unless 1 <= jobs <= 256.
void CheckJobs(int jobs);
// Raises InputError when --tcp or --serial was given to a fleet command.
void CheckNoDevice(const CommonOptions& common, const char* command);

// The worker's command line: this program with the same library settings,
// run as command for target; its own arguments follow.
std::vector<std::string> WorkerArguments(const CommonOptions& common, const char* command,
                                         const Target& target);

// Generous: every command of both exchanges at its time-out, each line twice.
std::chrono::milliseconds TimeLimit(const CommonOptions& common, std::size_t lines);

// Loads the library; false (with the message out) when it cannot be loaded.
bool LibraryLoads(const CommonOptions& common);

}  // namespace cli
