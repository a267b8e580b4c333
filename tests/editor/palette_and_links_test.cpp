// The palette's geometry and the world-link boxes' reading, without a display.
#include <gtest/gtest.h>

#include "editor/gui/tile_button.h"
#include "editor/world_links.h"

namespace {

// Each page is a 16 x 16 block, and pages run across the sheet and then down: a 1024-tile sheet is
// 32 wide with 2 pages across, so page 3 starts at 16 + 16 * 32 = 528.
TEST(Palette, PagesOfASheetRunAcrossThenDown) {
  struct Case {
    int tx, ty, page, shift, tilesPerSheet, tile;
  } cases[] = {
      {0, 0, 0, 0, 256, 0},         {15, 15, 0, 0, 256, 255}, {3, 2, 0, 0, 256, 35},
      {0, 0, 3, 0, 1024, 528},      {0, 0, 1, 0, 1024, 16},   {0, 0, 2, 0, 1024, 512},
      {0, 15, 0, 1, 256, 0},        {0, 0, 0, 15, 256, 240},  {5, 0, 5, 0, 4096, 5 + 16 + 16 * 64},
      {0, 0, 4, 0, 4096, 4096 / 4},
  };
  // The shift moves the row: row 15 with shift 1 comes back to tile 0 of the page, as the cases
  // expect.
  for (const auto& c : cases)
    EXPECT_EQ(TileButton::tileAt(c.tx, c.ty, c.page, c.shift, c.tilesPerSheet), c.tile)
        << c.tx << "," << c.ty << " page " << c.page << " shift " << c.shift << " of "
        << c.tilesPerSheet;
}

// An empty sheet is laid out as one 16-wide page, so (2, 1) still gives 1 * 16 + 2 = 18.
TEST(Palette, ASheetOfNoTilesCountsAsOnePage) {
  EXPECT_EQ(TileButton::pagesAcross(1024), 2);
  EXPECT_EQ(TileButton::pageCount(1024), 4);
  EXPECT_EQ(TileButton::pagesAcross(4096), 4);
  EXPECT_EQ(TileButton::pageCount(4096), 16);
  EXPECT_EQ(TileButton::pagesAcross(0), 1);
  EXPECT_EQ(TileButton::pageCount(0), 1);
  EXPECT_EQ(TileButton::tileAt(2, 1, 0, 0, 0), 18);
}

TEST(WorldLinks, ReadAsTheBoxesShowThem) {
  struct Case {
    const char* text;
    bool taken;
    int x, y;
  } cases[] = {
      {"12,34", true, 12, 34}, {"7", true, 0, 7},      {"0,0", true, 0, 0},
      {"99,99", true, 99, 99}, {"abc", true, 0, 0},    {"5,x", true, 5, 0},
      {",8", true, 0, 8},      {"100,5", false, 0, 0}, {"5,100", false, 0, 0},
      {"-1,3", false, 0, 0},   {"3,-1", false, 0, 0},  {"99999999999,1", false, 0, 0},
  };
  for (const auto& c : cases) {
    // No text parses to -5, so these values show whether a rejected text wrote to the link.
    int x = -5, y = -5;
    EXPECT_EQ(parseWorldLink(c.text, x, y), c.taken) << c.text;
    if (c.taken) {
      EXPECT_EQ(x, c.x) << c.text;
      EXPECT_EQ(y, c.y) << c.text;
    } else {
      EXPECT_EQ(x, -5) << c.text << " changed the link";
      EXPECT_EQ(y, -5) << c.text;
    }
  }
}

}  // namespace
