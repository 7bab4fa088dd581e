#pragma once
// Option files and the standard input, read a line at a time with each line
// kept only up to a bound: a huge input costs no more memory than the lines
// taken from it.
#include <cstddef>
#include <functional>
#include <string>

namespace cli {

// The path that stands for the standard input.
constexpr char kStandardInput[] = "-";

struct InputLine {
  std::size_t number = 0;  // from 1
  std::string text;        // the line without its end (LF or CR LF), cut to the bound
  std::size_t size = 0;    // the whole line's length without its end
  bool blank = true;       // only blanks and tabs (or nothing)

  bool Cut() const { return text.size() < size; }
};

// The name of an input in messages: the path, or "standard input".
std::string InputName(const std::string& path);

// Calls take for every line of the file (the standard input for "-"), each
// kept up to keep bytes. Raises InputError naming the input when it cannot
// be read.
void ForEachLine(const std::string& path, std::size_t keep,
                 const std::function<void(const InputLine&)>& take);

}  // namespace cli
