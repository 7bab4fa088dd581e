#include "cli/usage.h"

#include "cli/text.h"

namespace cli {
namespace {

// Longest parser message printed whole; a longer one quotes a long argument.
constexpr std::size_t kMaxMessage = 200;

class ConnectionHelp : public CLI::Formatter {
 public:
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
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    names += (names.empty() ? "" : ", ") + command->get_name();
  return names;
}

}  // namespace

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
  return message.size() <= kMaxMessage ? message : QuotedExcerpt(message, kMaxMessage);
}

}  // namespace cli
