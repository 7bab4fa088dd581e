/*
 * Reads a file or the standard input in 64 KiB blocks and feeds them to LineSplitter. LineSplitter
 * cuts them at LF, strips a CR just before it, and hands each line to the caller's function as
 * soon as it is finished. Only the first keep bytes of a line are stored, while its full length
 * and blankness are still counted.
 */
#include "cli/line_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "cli/binary_stdin.h"
#include "cli/exit_codes.h"

namespace cli {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Splits what in holds into lines as they arrive; nothing beyond keep bytes
// of one line is held.
class LineSplitter {
 public:
  LineSplitter(std::size_t keep, const std::function<void(const InputLine&)>& take)
      : keep_(keep), take_(take) {
    line_.number = 1;
  }

  void Add(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const char c = bytes[i];
      if (c == '\n') {
        Finish();
        continue;
      }
      if (line_.size < keep_) line_.text += c;
      ++line_.size;
      // A CR counts only where it is not the line end's.
      if (lastWasCr_) line_.blank = false;
      lastWasCr_ = c == '\r';
      if (!lastWasCr_) line_.blank = line_.blank && (c == ' ' || c == '\t');
    }
  }

  // The last line, when the input does not end in a line end.
  void End() {
    // A final LF has already finished the last line, so an input ending in one gives no extra
    // empty line.
    if (line_.size > 0) Finish();
  }

 private:
  void Finish() {
    // Example: with keep 200, "a\r\n" leaves text "a\r" and size 2, cut back to "a" and 1. When
    // the CR lay beyond keep it was never stored, so only size shrinks.
    if (lastWasCr_) {
      if (!line_.Cut()) line_.text.pop_back();
      --line_.size;
    }
    take_(line_);
    line_.number++;
    line_.text.clear();
    line_.size = 0;
    line_.blank = true;
    lastWasCr_ = false;
  }

  std::size_t keep_;
  const std::function<void(const InputLine&)>& take_;
  InputLine line_;
  bool lastWasCr_ = false;
};

}  // namespace

std::string InputName(const std::string& path) {
  return path == kStandardInput ? "standard input" : path;
}

void ForEachLine(const std::string& path, std::size_t keep,
                 const std::function<void(const InputLine&)>& take) {
  const std::string cannot = "cannot read " + InputName(path) + ": ";
  std::unique_ptr<std::FILE, CloseFile> opened;
  std::FILE* in = stdin;
  if (path == kStandardInput) {
    ReadStdinAsBytes();
  } else {
    std::error_code ignored;
    // If this check fails, the code falls through to fopen, whose errno then names the problem.
    if (std::filesystem::is_directory(path, ignored))
      throw InputError(cannot + "it is a directory");
    opened.reset(std::fopen(path.c_str(), "rb"));
    if (!opened) throw InputError(cannot + std::strerror(errno));
    in = opened.get();
  }
  LineSplitter lines(keep, take);
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t count = std::fread(buffer, 1, sizeof buffer, in);
    lines.Add(buffer, count);
    // A short read means end of file or an error. ferror tells them apart, and on an error the
    // unfinished last line is not handed on.
    if (count < sizeof buffer) break;
  }
  if (std::ferror(in)) throw InputError(cannot + "read error");
  lines.End();
}

}  // namespace cli
