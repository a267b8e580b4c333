#include "world/text/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ten units a character, as a fixed-width font draws.
int tenEach(std::string_view line) { return int(line.size()) * 10; }

TEST(LineBreaks, BreakBetweenWordsKeepTheTextsLinesAndShortenOnlyAWordTooWide) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 100, {""}},
      {"fits on one", 110, {"fits on one"}},
      {"gfx/sprites/melee.att was NOT saved: No space left on device",
       240,
       {"gfx/sprites/melee.att", "was NOT saved: No space", "left on device"}},
      {"first\nsecond line here", 100, {"first", "second", "line here"}},
      {"a\n\nb", 100, {"a", "", "b"}},
      // A word wider than the width keeps its start and its end, wherever it stands.
      {"map/a_very_long_room_name.map was not saved", 150, {"map/a_...me.map", "was not saved"}},
      {"ab", 10, {"..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> lines = breakIntoLines(c.text, c.width, tenEach);
    EXPECT_EQ(lines, c.lines);
  }
}

// However narrow, every line fits but for "..." itself, and every word of the text shows whole
// where it fits on a line of its own.
TEST(LineBreaks, EveryLineFitsTheWidth) {
  const std::string text = "gfx/sprites/staff.att was NOT saved: Read-only file system";
  for (int width = 30; width <= 700; width += 10) {
    std::string joined;
    for (const std::string& line : breakIntoLines(text, width, tenEach)) {
      EXPECT_LE(tenEach(line), width) << line << " at " << width;
      joined += (joined.empty() ? "" : " ") + line;
    }
    if (width >= tenEach("gfx/sprites/staff.att")) {
      EXPECT_EQ(joined, text) << width;
    }
  }
}

}  // namespace
