/*
 * Adjusts CLI11 parsing: "--name=" becomes an explicit empty value, each command's help lists the
 * program's connection options, and parse errors become short messages naming the commands.
 */
#include "cli/usage.h"

#include "cli/text.h"

namespace cli {
namespace {

// Longest parser message printed whole; a longer one quotes a long argument.
constexpr std::size_t kMaxMessage = 200;

class ConnectionHelp : public CLI::Formatter {
 public:
  // For a command, the parent's connection options are listed above the usual footer, so a
  // command's help shows them even though they are defined on the program; the program's own help
  // gets the default footer.
  std::string make_footer(const CLI::App* app) const override {
    const CLI::App* parent = app->get_parent();
    if (parent == nullptr) return CLI::Formatter::make_footer(app);
    const auto options = parent->get_options(
        [](const CLI::Option* option) { return option->get_group() == kConnectionGroup; });
    return make_group(kConnectionGroup, false, {options.begin(), options.end()}) + "\n" +
           CLI::Formatter::make_footer(app);
  }
};

std::string Commands(const CLI::App& app) {
  std::string names;
  // Every command, joined as "read, write, ...".
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    names += (names.empty() ? "" : ", ") + command->get_name();
  return names;
}

// The option of this name on the program or on one of its commands.
const CLI::Option* FindOption(const CLI::App& app, const std::string& name) {
  // The program comes first, then each command in order; the first match wins.
  if (const CLI::Option* option = app.get_option_no_throw(name)) return option;
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    if (const CLI::Option* option = command->get_option_no_throw(name)) return option;
  return nullptr;
}

}  // namespace

std::vector<std::string> WithEmptyValues(const CLI::App& app, int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    // Everything from "--" on is copied untouched.
    if (arg == "--") {
      args.insert(args.end(), argv + i, argv + argc);
      break;
    }
    const CLI::Option* option = nullptr;
    // i > 0 skips the program name, and the size test needs a name between "--" and "=", which
    // excludes "--=".
    if (i > 0 && arg.size() > 3 && arg.rfind("--", 0) == 0 && arg.back() == '=')
      option = FindOption(app, arg.substr(0, arg.size() - 1));
    // Only an option that takes a value is split, so "--apn=" gives "--apn" and "". A flag written
    // as "--json=" is passed on as it is, for the parser to judge.
    if (option != nullptr && option->get_items_expected_max() > 0) {
      args.push_back(arg.substr(0, arg.size() - 1));
      args.emplace_back();
    } else {
      args.push_back(arg);
    }
  }
  return args;
}

std::shared_ptr<CLI::Formatter> HelpWithConnectionOptions() {
  return std::make_shared<ConnectionHelp>();
}

std::string UsageMessage(const CLI::App& app, const CLI::ParseError& error) {
  // Without a command, the first word that is not an option was meant as one.
  if (app.get_subcommands().empty()) {
    for (const std::string& word : app.remaining())
      if (word.empty() || word[0] != '-')
        return "unknown command " + QuotedExcerpt(word) + "; the commands are " + Commands(app);
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr)
      return "no command given; the commands are " + Commands(app);
  }
  const std::string message = error.what();
  // A longer message is quoted and cut, and says that it was cut.
  return message.size() <= kMaxMessage ? message : QuotedExcerpt(message, kMaxMessage);
}

}  // namespace cli
