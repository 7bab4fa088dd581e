/*
 * Fills the modem command's values from an option file. kModemValues matches each device option
 * name in the file to its command-line option and to the ModemOptions field it sets. The file's
 * lines are checked as they are read; afterwards every value must have come from exactly one
 * place.
 */
#include "cli/modem_file.h"

#include "cli/exit_codes.h"
#include "cli/line_input.h"
#include "cli/option_lines.h"
#include "cli/text.h"

namespace cli {

const ModemValue kModemValues[4] = {{"--apn", "APN", &ModemOptions::apn},
                                    {"--user", "ModemUserName", &ModemOptions::user},
                                    {"--password", "ModemPassword", &ModemOptions::password},
                                    {"--dial", "ModemDialNumber", &ModemOptions::dial}};

namespace {

const ModemValue* ValueNamed(const std::string& name) {
  for (const auto& value : kModemValues)
    if (name == value.name) return &value;
  return nullptr;
}

}  // namespace

ModemOptions WithModemFile(ModemOptions modem) {
  const auto check = [&](const OptionLine& line, const std::string& where) {
    const ModemValue* value = ValueNamed(line.name);
    if (value == nullptr)
      throw InputError(where +
                       ": not a modem option (APN, ModemUserName, ModemPassword, "
                       "ModemDialNumber): " +
                       QuotedExcerpt(line.name));
    // modem.given holds the option spellings, such as "--apn", that the command line set.
    if (modem.given.count(value->option) > 0)
      throw InputError(where + ": " + line.name + " is given by " + value->option +
                       " too; give each value once");
  };
  std::set<std::string> fromFile;
  for (const auto& line : ReadOptionFile(modem.file, check)) {
    // ValueNamed cannot return null here: check raised for unknown names, and only lines that
    // passed check are returned.
    modem.*(ValueNamed(line.name)->value) = line.value;
    fromFile.insert(line.name);
  }
  std::string missing;
  // Every missing value is named, one per line. For example, --apn given plus a file with
  // ModemUserName and ModemPassword leaves only --dial reported.
  for (const auto& value : kModemValues)
    if (modem.given.count(value.option) == 0 && fromFile.count(value.name) == 0)
      missing.append(missing.empty() ? "" : "\n")
          .append(value.option)
          .append(" is required: give it on the command line or as ")
          .append(value.name)
          .append("= in ")
          .append(InputName(modem.file));
  if (!missing.empty()) throw InputError(missing);
  return modem;
}

}  // namespace cli
