// How the progress line is redrawn: with escape sequences where the
// terminal acts on them, else with a carriage return and blanks only.
#include <gtest/gtest.h>

#include "cli/progress.h"

namespace {

TEST(Progress, RedrawUsesEscapeSequencesOnlyWhereTheTerminalTakesThem) {
  const struct {
    const char* text;
    std::size_t shown;
    bool escapes;
    const char* expected;
  } cases[] = {
      {"ok 1, failed 0", 0, true, "\r\x1b[Kok 1, failed 0"},
      {"", 14, true, "\r\x1b[K"},
      {"ok 1", 0, false, "\rok 1"},
      // A shorter line blanks out the rest of the longer one before it.
      {"ok 12", 8, false, "\rok 12   "},
      {"ok 12345", 5, false, "\rok 12345"},
      // Cleared: all blanks, the cursor back at the start for the next line.
      {"", 6, false, "\r      \r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " over " + std::to_string(c.shown));
    const std::string out = cli::RedrawText(c.text, c.shown, c.escapes);
    EXPECT_EQ(out, c.expected);
    if (!c.escapes) {
      EXPECT_EQ(out.find('\x1b'), std::string::npos);
    }
  }
}

}  // namespace
