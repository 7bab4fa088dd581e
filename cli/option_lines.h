#pragma once
// Option lines given on the command line or in files (profiles, --file, the
// per-device lines of a device list), checked before any device is touched.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cli {

struct OptionLine {
  std::string name;
  std::string value;
  std::string Text() const { return name + "=" + value; }
};

// Longest line that can be read back whole: the value has to fit in the
// device read's 200-byte buffer after the name and its NUL.
constexpr std::size_t kMaxLineLength = 199;

// Checks an option name: printable characters without blanks, short enough
// for the device read. Raises InputError with where in front.
void CheckOptionName(const std::string& name, const std::string& where);

// Checks "NAME=VALUE": a name of printable characters without blanks, the
// value exactly as given (it may be empty). Raises InputError with where
// (a file and line, or "argument 2") in front of the reason. size: the
// whole line's length when text is only its start (a line read cut short).
OptionLine ParseOptionLine(const std::string& text, const std::string& where,
                           std::size_t size = std::string::npos);

// The option names of one file (or of one device's lines) with the line
// each was first given on.
class NameLines {
 public:
  // Raises InputError naming both lines when the name was given before.
  void Add(const OptionLine& line, std::size_t number, const std::string& where);

 private:
  std::map<std::string, std::size_t> lines_;
};

// A further check of a good line; raises InputError with where in front.
using LineCheck = std::function<void(const OptionLine& line, const std::string& where)>;

// An option file ("-": the standard input): one line per option; blank lines
// and lines starting with "#" are skipped. A "#" elsewhere is part of the
// value. Raises InputError for an unreadable file, a file without option
// lines, or the bad lines (also those check refuses) and names given twice,
// all of them (up to kMaxBadLines) in one message. Only the option lines are
// held, so a huge input of other lines costs no memory.
std::vector<OptionLine> ReadOptionFile(const std::string& path, const LineCheck& check = {});

// Raises InputError when a name appears twice (the second write would undo
// the first, and the first could never be verified).
void CheckUniqueNames(const std::vector<OptionLine>& lines, const std::string& where);

// The profile with each override replacing the line of the same name in
// place; overrides of names the profile lacks are added at the end.
std::vector<OptionLine> ApplyOverrides(std::vector<OptionLine> profile,
                                       const std::vector<OptionLine>& overrides);

std::vector<std::string> Texts(const std::vector<OptionLine>& lines);

}  // namespace cli
