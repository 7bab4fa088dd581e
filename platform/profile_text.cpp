#include "platform/profile_text.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/text.h"

namespace platform {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// A UTF-8 byte-order mark (editors add one) is no part of the first line;
// writes keep it, since they copy the bytes around the lines they change.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of the text: [begin, end) is its content without its line end;
// next is where the following line starts. A line ends at LF, at CR LF or at
// a lone CR, as the system's profile functions read it.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

// Where the line end at or after pos starts, and how many bytes it takes.
std::pair<std::size_t, std::size_t> FindLineEnd(const std::string& text, std::size_t pos) {
  const std::size_t at = text.find_first_of("\r\n", pos);
  if (at == std::string::npos) return {text.size(), 0};
  const bool crlf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
  return {at, crlf ? 2 : 1};
}

std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t begin = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (begin < text.size()) {
    const auto [end, length] = FindLineEnd(text, begin);
    lines.push_back({begin, end, end + length});
    begin = end + length;
  }
  return lines;
}

// What one line means to the layout.
struct Parsed {
  enum Kind { kOther, kHeader, kKey } kind = kOther;
  std::string name;        // section name or key, trimmed
  std::size_t keyEnd = 0;  // offset in the raw line just after the key
  // Offset in the raw line just after the "=", or nothing for a key line
  // without "=": a key without a value.
  std::optional<std::size_t> valueBegin;
};

Parsed ParseLine(const std::string& raw) {
  Parsed parsed;
  std::size_t first = 0;
  while (first < raw.size() && static_cast<unsigned char>(raw[first]) <= 32) ++first;
  if (first == raw.size() || raw[first] == ';') return parsed;
  const std::size_t close = raw[first] == '[' ? raw.find(']', first + 1) : std::string::npos;
  if (close != std::string::npos) {
    parsed.kind = Parsed::kHeader;
    parsed.name = Trim(raw.substr(first + 1, close - first - 1));
    return parsed;
  }
  const std::size_t eq = raw.find('=', first);
  parsed.kind = Parsed::kKey;
  parsed.name = Trim(raw.substr(first, eq == std::string::npos ? eq : eq - first));
  parsed.keyEnd = first + parsed.name.size();
  if (eq != std::string::npos) parsed.valueBegin = eq + 1;
  return parsed;
}

std::string ReadableValue(const std::string& raw) {
  std::string value = Trim(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (value.size() > kMaxProfileValue) value.resize(kMaxProfileValue);
  return value;
}

// The line end of the text's first line, for the lines a write adds.
std::string LineEndOf(const std::string& text) {
  const auto [at, length] = FindLineEnd(text, 0);
  return length == 0 ? "\r\n" : text.substr(at, length);
}

}  // namespace

std::optional<std::string> LookupProfileValue(const std::string& content,
                                              const std::string& section, const std::string& key) {
  const std::string wantedSection = Trim(section);
  const std::string wantedKey = Trim(key);
  if (wantedKey.empty()) return std::nullopt;
  bool inSection = false;
  for (const Line& line : SplitLines(content)) {
    const std::string raw = content.substr(line.begin, line.end - line.begin);
    const Parsed parsed = ParseLine(raw);
    if (parsed.kind == Parsed::kHeader) {
      // Only the first section of a name counts.
      if (inSection) return std::nullopt;
      inSection = SameName(parsed.name, wantedSection);
    } else if (inSection && parsed.kind == Parsed::kKey && SameName(parsed.name, wantedKey)) {
      // A key without a value reads as missing, and hides later lines of it.
      if (!parsed.valueBegin) return std::nullopt;
      return ReadableValue(raw.substr(*parsed.valueBegin));
    }
  }
  return std::nullopt;
}

std::string SetProfileValue(const std::string& content, const std::string& section,
                            const std::string& key, const std::string& value) {
  const std::string wantedSection = Trim(section);
  const std::string wantedKey = Trim(key);
  const std::string eol = LineEndOf(content);

  // Only the first section of the name counts: its key line is rewritten in
  // place, or the entry goes after its last non-blank line.
  bool inSection = false;
  std::optional<std::size_t> insertAfter;  // index of a line of that section
  const std::vector<Line> lines = SplitLines(content);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const std::string raw = content.substr(line.begin, line.end - line.begin);
    const Parsed parsed = ParseLine(raw);
    if (parsed.kind == Parsed::kHeader) {
      if (inSection) break;
      inSection = SameName(parsed.name, wantedSection);
      if (inSection) insertAfter = i;
      continue;
    }
    if (!inSection) continue;
    if (parsed.kind == Parsed::kKey && SameName(parsed.name, wantedKey)) {
      return content.substr(0, line.begin + parsed.keyEnd) + "=" + value + content.substr(line.end);
    }
    if (!Trim(raw).empty()) insertAfter = i;
  }

  const std::string entry = wantedKey + "=" + value + eol;
  if (insertAfter) {
    const Line& line = lines[*insertAfter];
    const bool ended = line.next > line.end;
    return content.substr(0, line.next) + (ended ? "" : eol) + entry + content.substr(line.next);
  }
  std::string result = content;
  if (!result.empty() && result != kByteOrderMark && result.back() != '\n' && result.back() != '\r')
    result += eol;
  return result + "[" + wantedSection + "]" + eol + entry;
}

std::string ProfileEntryProblem(const std::string& section, const std::string& key,
                                const std::string& value) {
  const auto hasBreak = [](const std::string& s) { return s.find_first_of("\r\n") != s.npos; };
  if (hasBreak(section) || hasBreak(key) || hasBreak(value))
    return "a setting cannot hold a line break";
  if (section.find(']') != std::string::npos) return "a section name cannot hold \"]\"";
  const std::string trimmedKey = Trim(key);
  if (trimmedKey.empty()) return "a key name cannot be empty";
  if (trimmedKey.find('=') != std::string::npos || trimmedKey.front() == '[' ||
      trimmedKey.front() == ';')
    return "a key name cannot hold \"=\" or start with \"[\" or \";\"";
  return {};
}

}  // namespace platform
