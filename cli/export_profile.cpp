#include "cli/export_profile.h"

#include "cli/exit_codes.h"
#include "cli/text.h"

namespace cli {

std::string ProfileLineProblem(const OptionLine& line) {
  // The reader ends a line at LF and drops a CR before it; a CR elsewhere
  // would survive it, but not every editor or transfer on the way.
  struct Byte {
    char byte;
    const char* name;
  };
  for (const Byte& b :
       {Byte{'\n', "a line feed"}, Byte{'\r', "a carriage return"}, Byte{'\0', "a NUL byte"}})
    if (line.value.find(b.byte) != std::string::npos)
      return std::string("the value holds ") + b.name + ", which an option line cannot hold";
  if (!line.name.empty() && line.name[0] == '#')
    return "a line starting with \"#\" is read as a comment";
  if (line.Text().size() > kMaxLineLength)
    return "the line would be longer than the " + std::to_string(kMaxLineLength) +
           " characters an option line may have";
  try {
    ParseOptionLine(line.Text(), "");
  } catch (const InputError&) {
    return "an option line cannot hold it";
  }
  return {};
}

std::string ProfileText(const std::string& header, const std::vector<OptionLine>& lines) {
  std::string text = "# " + Escape(header) + "\n";
  for (const auto& line : lines) text += line.Text() + "\n";
  return text;
}

}  // namespace cli
