#pragma once
// Device text: what the window's texts become on their way to the device and
// the settings files, single-byte text in the system's code page (UTF-8 on
// Linux, where a character may take more than one byte). Every conversion
// goes through Ansi, and every limit on such a text counts its bytes.
#include <QString>
#include <string>

namespace platform {

std::string Ansi(const QString& text);
QString FromAnsi(const std::string& text);

// How many bytes Ansi(text) has.
int AnsiLength(const QString& text);
// The longest run of whole characters from the start of text whose device
// text fits into `bytes` bytes.
QString AnsiLeft(const QString& text, int bytes);

// Removes blanks and control characters (codes 0..32) at both ends.
QString TrimBlanks(const QString& text);
// Nothing left once TrimBlanks has run.
bool IsBlank(const QString& text);

}  // namespace platform
