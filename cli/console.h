#pragma once
// The error output's terminal and the escape sequences that redraw the
// progress line (posix/ and windows/).

namespace cli {

// While it lives, the error output's terminal acts on escape sequences such
// as ESC [ K where it can: a Windows console is switched to its
// virtual-terminal mode, and back to its own mode afterwards.
class EscapeSequenceMode {
 public:
  EscapeSequenceMode();
  ~EscapeSequenceMode();
  EscapeSequenceMode(const EscapeSequenceMode&) = delete;
  EscapeSequenceMode& operator=(const EscapeSequenceMode&) = delete;

  // False where escape sequences would show as text.
  bool On() const { return on_; }

 private:
  bool on_ = false;
  // A Windows console's own mode, put back at the end (unused elsewhere).
  [[maybe_unused]] bool changed_ = false;
  [[maybe_unused]] unsigned long previous_ = 0;
};

}  // namespace cli
