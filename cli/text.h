#pragma once
// Small text helpers of the command line program.
#include <string>
#include <vector>

namespace cli {

// Backslash as "\\", bytes below 0x20 and 0x7F as "\xHH": one printable line.
std::string Escape(const std::string& text);
// As Escape, and every byte from 0x80 up as "\xHH" too: plain ASCII.
std::string EscapeToAscii(const std::string& text);
std::string Unescape(const std::string& text);

std::vector<std::string> SplitTabs(const std::string& line);

// Without blanks and tabs at both ends.
std::string TrimSpace(const std::string& text);

// Bytes of a bad input that a message quotes.
constexpr std::size_t kExcerptBytes = 60;

// Bad input quoted for a message, as Quoted does, but at most its first
// bytes (never half a UTF-8 character); a longer input is cut and the
// message says so: "APN=xxx" (cut: the first 60 of 5000138 bytes).
std::string QuotedExcerpt(const std::string& text, std::size_t bytes = kExcerptBytes);
// As QuotedExcerpt, for an input of which only start was kept (more than
// bytes of it when size is larger): size is the whole input's length.
std::string QuotedStart(const std::string& start, std::size_t size,
                        std::size_t bytes = kExcerptBytes);

// Every line of the file, line ends (LF or CR LF) removed; raises InputError
// naming the file when it cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);

// Text quoted for messages: "value", escaped as Escape does and with a
// double quote inside as \", so a value can never end the quotes early.
std::string Quoted(const std::string& text);

// A count with its noun: "1 device", "2 devices".
std::string Counted(std::size_t count, const std::string& one, const std::string& many);

}  // namespace cli
