/*
 * Parses and checks NAME=VALUE option lines and reads whole option files of them, reporting each
 * bad line with its file and line number. ReadOptionFile runs every line through ParseOptionLine,
 * NameLines and the caller's check, and gathers the failures so they are raised together.
 * ApplyOverrides and Texts then shape the checked lines.
 */
#include "cli/option_lines.h"

#include <map>

#include "cli/bad_lines.h"
#include "cli/exit_codes.h"
#include "cli/line_input.h"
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
  // The line also needs an "=" after the name, so a name may be at most 198 characters.
  if (name.size() + 1 > kMaxLineLength)
    fail("option name longer than " + std::to_string(kMaxLineLength - 1) + " characters");
}

OptionLine ParseOptionLine(const std::string& text, const std::string& where, std::size_t size) {
  if (size == std::string::npos) size = text.size();
  const auto fail = [&](const std::string& reason) {
    throw InputError(where + ": " + reason + ": " + QuotedStart(text, size));
  };
  // The split is at the first "=", so "A=b=c" gives name "A" and value "b=c".
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) fail("not an option line NAME=VALUE");
  if (eq == 0) fail("option line without a name");
  OptionLine line{text.substr(0, eq), text.substr(eq + 1)};
  CheckOptionName(line.name, where);
  if (text.find('\0') != std::string::npos) fail("NUL byte in the option line");
  // size is tested rather than the length of text, because text may be only the start of a cut
  // line.
  if (size > kMaxLineLength)
    fail("option line longer than " + std::to_string(kMaxLineLength) +
         " characters cannot be read back");
  return line;
}

void NameLines::Add(const OptionLine& line, std::size_t number, const std::string& where) {
  // emplace keeps the first line number when the name is already present.
  const auto [first, added] = lines_.emplace(line.name, number);
  if (!added)
    throw InputError(where + ": option " + line.name + " given twice (first on line " +
                     std::to_string(first->second) + ")");
}

std::vector<OptionLine> ReadOptionFile(const std::string& path, const LineCheck& check) {
  const std::string name = InputName(path);
  std::vector<OptionLine> lines;
  BadLines bad(name);
  NameLines names;
  // One byte beyond the longest line tells a line too long.
  ForEachLine(path, kMaxLineLength + 1, [&](const InputLine& in) {
    // Only a "#" as the very first byte makes a comment, so "  #x" is parsed and fails as not an
    // option line. text is never empty here, since a line that is not blank has at least one
    // stored byte.
    if (in.blank || in.text[0] == '#') return;
    const std::string where = name + ":" + std::to_string(in.number);
    bad.Checked([&] {
      const OptionLine line = ParseOptionLine(in.text, where, in.size);
      names.Add(line, in.number, where);
      if (check) check(line, where);
      lines.push_back(line);
    });
  });
  bad.RaiseIfAny();
  if (lines.empty()) throw InputError(name + ": no option lines");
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
    // Every line of that name is replaced. For example, profile A=1,B=2 with overrides B=3,C=4
    // gives A=1,B=3,C=4.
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
