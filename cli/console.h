#pragma once
// The error output's terminal and the escape sequences that redraw the
// progress line (posix/ and windows/).

namespace cli {

// True when the error output's terminal acts on escape sequences such as
// ESC [ K, after switching them on where the system needs that (a Windows
// console); false where they would be printed as they are.
bool EnableEscapeSequences();

}  // namespace cli
