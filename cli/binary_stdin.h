#pragma once
// The standard input taken byte for byte (posix/ and windows/): option lines
// read from it keep every byte of their values.

namespace cli {

// Windows reads the standard input as text by default, which drops CRs and
// ends at the first Ctrl-Z byte; POSIX has no such mode.
void ReadStdinAsBytes();

}  // namespace cli
