#pragma once
// Output to a pipe whose reader has gone ("| head -1"): the write fails, and
// the program goes on without that output (posix/ and windows/).

namespace cli {

// POSIX ends a program writing to such a pipe (SIGPIPE) unless it ignores
// the signal; Windows only fails the write.
void IgnoreBrokenPipes();

}  // namespace cli
