// Fonts from files: a damaged or oversized font is refused by its glyph sizes and its atlas size
// before the atlas is made. Needs no display.
#include "platform/image_font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/console.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// A bitmap font of 16 pixels whose letter "A" is a side x side block, as a damaged font can
// describe it.
std::string bitmapFont(int side) {
  const std::string bytes(size_t(side + 7) / 8 * 2, 'F');
  std::string bdf =
      "STARTFONT 2.1\nFONT -gf-block-medium-r-normal--16-160-75-75-c-80-iso8859-1\n"
      "SIZE 16 75 75\nFONTBOUNDINGBOX " +
      std::to_string(side) + " " + std::to_string(side) +
      " 0 0\nSTARTPROPERTIES 3\nPIXEL_SIZE 16\nFONT_ASCENT 14\nFONT_DESCENT 2\n"
      "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\n"
      "BBX " +
      std::to_string(side) + " " + std::to_string(side) + " 0 0\nBITMAP\n";
  for (int row = 0; row < side; ++row) bdf += bytes + "\n";
  return bdf + "ENDCHAR\nENDFONT\n";
}

}  // namespace

TEST(ImageFont, GlyphsAndAtlasPastTheirBoundsRefuseTheFont) {
  testsupport::TempFolder dir;
  const std::string small = dir.file("small.bdf"), block = dir.file("block.bdf");
  std::ofstream(small) << bitmapFont(12);
  std::ofstream(block) << bitmapFont(300);

  platform::ConsoleCapture console;
  const auto fine = platform::LoadImageFont(small, 16);
  ASSERT_NE(fine, nullptr) << "a bitmap font of glyphs inside the bounds loads";
  EXPECT_EQ(fine->glyph('A').advance, 8);
  EXPECT_NE(platform::LoadImageFont(kFont, 16), nullptr);
  EXPECT_TRUE(console.lines().empty());

  EXPECT_EQ(platform::LoadImageFont(block, 16), nullptr);
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_EQ(console.lines()[0], "FONT: [" + block +
                                    "] has a glyph of 300 x 300 pixels at size 16, more than 64 "
                                    "a side; not loaded");
  // Glyphs inside their bound, but too many rows of them for the atlas.
  const auto large = platform::LoadImageFont(kFont, 250);
  EXPECT_EQ(large, nullptr) << "atlas " << large->atlas().height() << " pixels high";
  ASSERT_EQ(console.lines().size(), 2u);
  EXPECT_TRUE(console.contains("] needs a glyph atlas")) << console.lines()[1];
}
