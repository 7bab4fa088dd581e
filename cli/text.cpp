/*
 * Escapes bytes into one printable line and back, splits and trims lines, quotes bad input for
 * messages (cutting long input at a UTF-8 character boundary) and reads a file as lines. Unescape
 * reads "\xHH" with uppercase digits, as Escape writes it, and reads any other backslash pair as
 * its second byte.
 */
#include "cli/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cli/exit_codes.h"

namespace cli {
namespace {

// Uppercase only: in Unescape, "\x1f" is not a hex escape and becomes "x1f".
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A tab gives "\x09". The UTF-8 bytes C3 A9 are kept by Escape and written as "\xC3\xA9" by
// EscapeToAscii.
std::string EscapeBytes(const std::string& text, bool asciiOnly) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F || (asciiOnly && byte > 0x7F)) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string Escape(const std::string& text) { return EscapeBytes(text, false); }

std::string EscapeToAscii(const std::string& text) { return EscapeBytes(text, true); }

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash as the last byte is kept as it is.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
    } else if (text[i + 1] == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 &&
               HexDigit(text[i + 3]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      i += 3;
    } else {
      out += text[i + 1];
      ++i;
    }
  }
  return out;
}

// Always returns at least one field: an empty line gives one empty field, and "a\t\tb" gives "a",
// "" and "b".
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

std::string TrimSpace(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // Only blanks and tabs are trimmed; a CR or newline stays.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string QuotedExcerpt(const std::string& text, std::size_t bytes) {
  return QuotedStart(text, text.size(), bytes);
}

std::string QuotedStart(const std::string& start, std::size_t size, std::size_t bytes) {
  // Quoted whole only when the full input is present and fits.
  if (size <= bytes && start.size() == size) return Quoted(start);
  // UTF-8 characters are at most four bytes, so at most three steps back are needed. With 60 bytes
  // and byte 60 continuing a character that starts at 59, the cut is 59.
  std::size_t cut = std::min(bytes, start.size());
  // Back to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
  for (int i = 0;
       i < 3 && cut < start.size() && (static_cast<unsigned char>(start[cut]) & 0xC0) == 0x80; ++i)
    --cut;
  return Quoted(start.substr(0, cut)) + " (cut: the first " + std::to_string(cut) + " of " +
         std::to_string(size) + " bytes)";
}

std::vector<std::string> ReadTextLines(const std::string& path) {
  std::error_code ignored;
  // Tested first, so a directory gets its own message.
  if (std::filesystem::is_directory(path, ignored))
    throw InputError("cannot read " + path + ": it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError("cannot read " + path + ": " + std::strerror(errno));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // A last line without a line end is still read; reaching the end is not an error, only bad() is.
  if (in.bad()) throw InputError("cannot read " + path + ": read error");
  return lines;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // Escape already doubles each backslash, so only the double quote is left to escape.
  for (char c : Escape(text)) out += c == '"' ? std::string("\\\"") : std::string(1, c);
  return out + "\"";
}

std::string Counted(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace cli
