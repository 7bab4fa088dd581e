/*
 * Turns an option map into the store's text and parses it back. FormatStore writes a header
 * comment and then one escaped name=value line per option, in the map's key order. ParseStore
 * splits the text into lines, skips blank lines and lines starting with '#', and hands each other
 * line to ParseLine. ParseLine splits at the first '=' and unescapes both sides.
 */
#include "emulator/store_format.h"

namespace emulator {
namespace {

constexpr char kHeader[] = "# device-emulator option store: name=value, \\\\ and \\xHH escapes\n";
constexpr char kHex[] = "0123456789ABCDEF";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes EscapeText. A backslash must start either "\\" or "\x" followed by two hex digits in
// either case. Any other backslash fails the whole line.
bool Unescape(std::string_view text, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\\') {
      out->push_back(c);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out->push_back('\\');
      ++i;
      continue;
    }
    // Also fails when fewer than three characters follow the backslash, so no index past the end
    // is read.
    if (i + 3 >= text.size() || text[i + 1] != 'x') return false;
    const int hi = HexDigit(text[i + 2]);
    const int lo = HexDigit(text[i + 3]);
    // "\x00" is refused, which is why NUL is the one byte a value cannot hold.
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
    out->push_back(static_cast<char>(hi * 16 + lo));
    i += 3;
  }
  return true;
}

}  // namespace

std::string EscapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string FormatLine(const std::string& name, const std::string& value) {
  std::string line = EscapeText(name);
  // ParseStore skips any line starting with '#'. Unescape turns "\x23" back into '#', so the
  // option survives a round trip.
  if (!line.empty() && line[0] == '#') line.replace(0, 1, "\\x23");  // not a comment
  line += '=';
  line += EscapeText(value);
  return line;
}

const char* ParseLine(std::string_view line, std::string* name, std::string* value) {
  const std::size_t eq = line.find('=');
  // The split is at the first '=', so a value may contain '=' but an empty name is refused.
  if (eq == std::string_view::npos || eq == 0) return "not a name=value line";
  if (!Unescape(line.substr(0, eq), name) || !Unescape(line.substr(eq + 1), value))
    return "bad escape sequence";
  return nullptr;
}

std::string FormatStore(const OptionMap& options) {
  std::string out = kHeader;
  for (const auto& [name, value] : options) {
    out += FormatLine(name, value);
    out += '\n';
  }
  return out;
}

bool ParseStore(std::string_view text, OptionMap* options, std::string* error) {
  OptionMap result;
  std::size_t lineNo = 0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a line feed is still parsed, and the loop then ends.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    // A store edited on Windows ends its lines in CR LF; a CR of a value is
    // always escaped, so a raw one can only be such a line end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    std::string name, value;
    if (const char* why = ParseLine(line, &name, &value)) {
      *error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    }
    // A repeated name is refused rather than letting one of its values win.
    if (!result.emplace(std::move(name), std::move(value)).second) {
      *error = "line " + std::to_string(lineNo) + ": option appears twice";
      return false;
    }
  }
  *options = std::move(result);
  return true;
}

}  // namespace emulator
