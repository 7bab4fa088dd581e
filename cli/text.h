#pragma once
// Small text helpers of the command line program.
#include <string>
#include <vector>

namespace cli {

// Backslash as "\\", bytes below 0x20 and 0x7F as "\xHH": one printable line.
std::string Escape(const std::string& text);
std::string Unescape(const std::string& text);

std::vector<std::string> SplitTabs(const std::string& line);

// Without blanks and tabs at both ends.
std::string TrimSpace(const std::string& text);

// Every line of the file, line ends (LF or CR LF) removed; raises InputError
// naming the file when it cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);

// Text quoted for messages: "value".
std::string Quoted(const std::string& text);

}  // namespace cli
