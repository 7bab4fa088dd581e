#include "cli/option_lines.h"

#include <map>

#include "cli/bad_lines.h"
#include "cli/exit_codes.h"
#include "cli/text.h"

namespace cli {

void CheckOptionName(const std::string& name, const std::string& where) {
  const auto fail = [&](const std::string& reason) {
    throw InputError(where + ": " + reason + ": " + QuotedExcerpt(name));
  };
  if (name.empty()) fail("empty option name");
  for (char c : name)
    if (static_cast<unsigned char>(c) <= 32 || c == 0x7F)
      fail("blank or control character in the option name");
  if (name.find('=') != std::string::npos) fail("\"=\" in the option name");
  if (name.size() + 1 > kMaxLineLength)
    fail("option name longer than " + std::to_string(kMaxLineLength - 1) + " characters");
}

OptionLine ParseOptionLine(const std::string& text, const std::string& where) {
  const auto fail = [&](const std::string& reason) {
    throw InputError(where + ": " + reason + ": " + QuotedExcerpt(text));
  };
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) fail("not an option line NAME=VALUE");
  if (eq == 0) fail("option line without a name");
  OptionLine line{text.substr(0, eq), text.substr(eq + 1)};
  CheckOptionName(line.name, where);
  if (text.find('\0') != std::string::npos) fail("NUL byte in the option line");
  if (text.size() > kMaxLineLength)
    fail("option line longer than " + std::to_string(kMaxLineLength) +
         " characters cannot be read back");
  return line;
}

void NameLines::Add(const OptionLine& line, std::size_t number, const std::string& where) {
  const auto [first, added] = lines_.emplace(line.name, number);
  if (!added)
    throw InputError(where + ": option " + line.name + " given twice (first on line " +
                     std::to_string(first->second) + ")");
}

std::vector<OptionLine> ReadOptionFile(const std::string& path) {
  const std::vector<std::string> texts = ReadTextLines(path);
  std::vector<OptionLine> lines;
  BadLines bad(path);
  NameLines names;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (TrimSpace(texts[i]).empty() || texts[i][0] == '#') continue;
    const std::string where = path + ":" + std::to_string(i + 1);
    bad.Checked([&] {
      const OptionLine line = ParseOptionLine(texts[i], where);
      names.Add(line, i + 1, where);
      lines.push_back(line);
    });
  }
  bad.RaiseIfAny();
  if (lines.empty()) throw InputError(path + ": no option lines");
  return lines;
}

void CheckUniqueNames(const std::vector<OptionLine>& lines, const std::string& where) {
  std::map<std::string, int> seen;
  for (const auto& line : lines)
    if (++seen[line.name] == 2) throw InputError(where + ": option " + line.name + " given twice");
}

std::vector<OptionLine> ApplyOverrides(std::vector<OptionLine> profile,
                                       const std::vector<OptionLine>& overrides) {
  for (const auto& o : overrides) {
    bool replaced = false;
    for (auto& line : profile)
      if (line.name == o.name) {
        line.value = o.value;
        replaced = true;
      }
    if (!replaced) profile.push_back(o);
  }
  return profile;
}

std::vector<std::string> Texts(const std::vector<OptionLine>& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.Text());
  return texts;
}

}  // namespace cli
