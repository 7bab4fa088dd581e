#pragma once
// The command line's help and its usage errors: every command's help lists
// the connection options, which come before or after the command name.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

namespace cli {

// The group of the main program's options that name and reach a device.
constexpr char kConnectionGroup[] = "Connection options (before or after the command name)";

// A help formatter that adds the connection options to each command's help.
std::shared_ptr<CLI::Formatter> HelpWithConnectionOptions();

// The message for a command line the parser refused: an unknown command
// named with the list of commands, otherwise the parser's message, cut
// short when it quotes a long argument.
std::string UsageMessage(const CLI::App& app, const CLI::ParseError& error);

// The command line with every "--NAME=" (nothing after "=") of an option that
// takes a value split into "--NAME" and an empty argument: the parser would
// otherwise take the next argument as the value, even another option.
std::vector<std::string> WithEmptyValues(const CLI::App& app, int argc, const char* const* argv);

}  // namespace cli
