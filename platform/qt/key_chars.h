#pragma once
// The characters a key press types, as a Windows edit's key-press event
// reports them: printable characters one UTF-16 unit at a time, Backspace 8,
// Tab 9, Enter 13, Escape 27 and Ctrl+A..Ctrl+Z 1..26 (Ctrl+V is 22).
// Keys that type nothing (arrows, Delete, function keys) give no characters.
#include <QString>

class QKeyEvent;

namespace platform {

QString TypedChars(const QKeyEvent& event);

// Alt (without Ctrl, which makes AltGr) with a key that has text: an
// accelerator key. The windows have none, so such a key does nothing and
// must never reach an edit as text.
bool IsAcceleratorKey(const QKeyEvent& event);

}  // namespace platform
