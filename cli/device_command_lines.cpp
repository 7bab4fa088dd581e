// The commands on one device: their options, and what runs them.
#include <memory>

#include "cli/command_line.h"

namespace cli {

Command AddRead(CLI::App& app, CommonOptions& common) {
  auto* read = app.add_subcommand("read", "Read options: prints NAME=VALUE lines");
  // CLI11 keeps a reference to the bound vector. Holding it in a shared_ptr that the run lambda
  // copies keeps it alive after this function returns.
  auto names = std::make_shared<std::vector<std::string>>();
  read->add_option("NAME", *names, "Option names")->required();
  AddJsonFlag(*read, common.change);
  // common is captured by reference and must outlive the returned Command.
  return {read, [&common, names] { return RunRead(common, *names); }};
}

Command AddWrite(CLI::App& app, CommonOptions& common) {
  auto* write =
      app.add_subcommand("write", "Write option lines in one exchange, then read every line back");
  auto lines = std::make_shared<std::vector<std::string>>();
  auto file = std::make_shared<std::string>();
  // Not required, because the lines may come from --file instead.
  write->add_option("LINE", *lines, "Option lines NAME=VALUE");
  write->add_option("--file", *file, "File with one option line per line ('-': the standard input)")
      ->type_name("FILE");
  AddChangeFlags(*write, common.change);
  AddJsonFlag(*write, common.change);
  return {write, [&common, lines, file] { return RunWrite(common, *lines, *file); }};
}

Command AddModem(CLI::App& app, CommonOptions& common) {
  auto* modem = app.add_subcommand(
      "modem",
      "Write the five modem lines and read them back; every value is required ('' for "
      "an empty one), on the command line or in --file");
  // Held by shared_ptr for the same reason as read's names: the option bindings and the run lambda
  // both point into it.
  auto options = std::make_shared<ModemOptions>();
  // A value left out would blank the device's setting: none is optional.
  const std::vector<CLI::Option*> values{
      modem->add_option("--apn", options->apn, "Access point name (or APN= in --file)"),
      modem->add_option("--user", options->user, "Dial-up user name (or ModemUserName= in --file)"),
      modem->add_option("--password", options->password,
                        "Dial-up password (or ModemPassword= in --file)"),
      modem->add_option("--dial", options->dial,
                        "Dial number, not empty or blank (or ModemDialNumber= in --file)")};
  // Each value is required until a --file path lifts the requirement.
  for (CLI::Option* option : values) option->required();
  // With a file the values it lacks are checked once it is read.
  modem
      ->add_option("--file", options->file,
                   "File of option lines APN=, ModemUserName=, ModemPassword=, "
                   "ModemDialNumber= ('-': the standard input)")
      ->type_name("FILE")
      ->each([values](const std::string& path) {
        // An empty path leaves the values required, so "--file ''" still demands every value on
        // the command line.
        if (!path.empty())
          for (CLI::Option* option : values) option->required(false);
      });
  AddChangeFlags(*modem, common.change);
  AddJsonFlag(*modem, common.change);
  return {modem, [&common, options, values] {
            // Records which value options appeared on the command line, by name such as "--apn".
            // RunModem can then tell a given empty value from one left to the file.
            for (CLI::Option* option : values)
              if (option->count() > 0) options->given.insert(option->get_name());
            return RunModem(common, *options);
          }};
}

Command AddRestart(CLI::App& app, CommonOptions& common) {
  auto* restart = app.add_subcommand("restart", "Ask the device to restart");
  AddJsonFlag(*restart, common.change);
  return {restart, [&common] { return RunRestart(common); }};
}

Command AddExport(CLI::App& app, const CommonOptions& common) {
  auto* command = app.add_subcommand(
      "export", "Print the device's values as a profile that write --file and apply take back");
  auto options = std::make_shared<ExportOptions>();
  command->add_option("NAME", options->names, "Option names");
  command
      ->add_option("--names-from", options->namesFrom,
                   "The names of this profile's option lines ('-': the standard input)")
      ->type_name("PROFILE");
  command
      ->add_option("--output", options->output,
                   "Write to FILE, whole, instead of the standard output")
      ->type_name("FILE");
  // Binds export's own ExportOptions::json, not common.change.json, since export takes common as
  // const.
  command->add_flag("--json", options->json, "Print the values as a JSON document");
  return {command, [&common, options] { return RunExport(common, *options); }};
}

Command AddPorts(CLI::App& app, const CommonOptions& common) {
  auto* ports =
      app.add_subcommand("ports", "List this computer's serial ports, the names --serial takes");
  // The flag's bool is shared by the binding and the run lambda, like the vectors above.
  auto json = std::make_shared<bool>(false);
  ports->add_flag("--json", *json, "Print one JSON document");
  return {ports, [&common, json] { return RunPorts(common, *json); }};
}

}  // namespace cli
