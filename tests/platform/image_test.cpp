/*
 * Checks image loading and drawing on a 120 x 100 test display. A 16 x 16 PNG strip is written to
 * a temporary folder, cut into 8 x 8 frames by LoadAnimImage, drawn with DrawImage and read back
 * pixel by pixel. Each test starts on a pure blue screen, so a blue reading means nothing was
 * drawn there. Handles, origin, scale, colour and blend are shared draw state, which the tests set
 * back before later draws.
 */
#include "platform/image.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/display.h"
#include "tests/platform/display_test_support.h"
#include "platform/draw2d.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace platform;

// Colours are packed 0xAARRGGBB, the form WriteRgbaPng takes, and all four are fully opaque.
constexpr unsigned kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlack = 0xFF000000u,
                   kWhite = 0xFFFFFFFFu;

// A strip of three 8 x 8 cells in a 16 x 16 picture (cells 0, 1 on the top row, cell 2 below):
// cell 0 red with a black 4 x 4 centre, cell 1 green, cell 2 white, the fourth cell black.
std::vector<unsigned> StripPixels() {
  std::vector<unsigned> p(16 * 16, kBlack);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      unsigned c = kBlack;
      // Top-left cell, frame 0: red except where x and y are both in 2..5. Drawn at (10,10), the
      // black square covers 12..15 and (17,17) stays red.
      if (y < 8 && x < 8)
        c = (x >= 2 && x < 6 && y >= 2 && y < 6) ? kBlack : kRed;
      else if (y < 8)
        c = kGreen;
      else if (x < 8)
        c = kWhite;
      p[size_t(y) * 16 + x] = c;
    }
  return p;
}

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testfiles::WriteRgbaPng(strip, 16, 16, StripPixels()));
    GF_OPEN_TEST_DISPLAY(120, 100);
    ResetDrawState();
    // Pure blue appears in no cell, so any blue pixel read later is untouched background.
    SetClsColor(0, 0, 255);
    Cls();
  }
  void TearDown() override { CloseDisplay(); }
  testsupport::TempFolder dir;
  const std::string strip = dir.file("strip.png");
};

TEST_F(ImageTest, FramesAreCutLeftToRightTopToBottom) {
  auto image = LoadAnimImage(strip, 8, 8, 0, 3, 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->frameCount(), 3);
  EXPECT_EQ(ImageWidth(image), 8);
  EXPECT_EQ(ImageHeight(image), 8);
  DrawImage(image, 10, 10, 0);
  DrawImage(image, 30, 10, 1);
  DrawImage(image, 50, 10, 2);
  DrawImage(image, 70, 10, 3);  // no such frame: nothing
  DrawImage(image, 70, 10, -1);
  // Frame 0 covers 10..17, so (18,18) is one past its corner, and (73,13) stays blue because
  // neither frame 3 nor -1 drew.
  EXPECT_PIXEL(10, 10, 255, 0, 0);
  EXPECT_PIXEL(17, 17, 255, 0, 0);
  EXPECT_PIXEL(18, 18, 0, 0, 255);
  EXPECT_PIXEL(33, 13, 0, 255, 0);
  EXPECT_PIXEL(53, 13, 255, 255, 255);
  EXPECT_PIXEL(73, 13, 0, 0, 255);

  // Starting at cell 1 makes this image's frame 0 the green cell.
  auto fromSecond = LoadAnimImage(strip, 8, 8, 1, 2, 0);
  ASSERT_NE(fromSecond, nullptr);
  DrawImage(fromSecond, 90, 10, 0);
  EXPECT_PIXEL(93, 13, 0, 255, 0);
}

TEST_F(ImageTest, MaskedImagesLeavePureBlackTransparent) {
  auto masked = LoadAnimImage(strip, 8, 8, 0, 1, MASKEDIMAGE);
  auto unmasked = LoadAnimImage(strip, 8, 8, 0, 1, 0);
  ASSERT_TRUE(masked && unmasked);
  DrawImage(masked, 10, 10);
  DrawImage(unmasked, 30, 10);
  // Drawn at (10,10), the centre spans 12..15, and masking lets the blue background show through
  // its pure black.
  EXPECT_PIXEL(13, 13, 0, 0, 255);  // black centre: the background shows
  EXPECT_PIXEL(10, 10, 255, 0, 0);
  EXPECT_PIXEL(33, 13, 0, 0, 0);  // unmasked: drawn black
  SetBlend(ALPHABLEND);
  DrawImage(masked, 50, 10);
  EXPECT_PIXEL(53, 13, 0, 0, 255);
  EXPECT_PIXEL(50, 10, 255, 0, 0);
}

TEST_F(ImageTest, HandlesPlaceTheImage) {
  auto image = LoadAnimImage(strip, 8, 8, 1, 1, 0);  // green
  ASSERT_NE(image, nullptr);
  // The handle moves to half of 8 x 8, (4,4), so the image spans 40 - 4 = 36 to 36 + 7 = 43.
  MidHandleImage(image);
  DrawImage(image, 40, 40);  // covers 36..43
  EXPECT_PIXEL(36, 36, 0, 255, 0);
  EXPECT_PIXEL(43, 43, 0, 255, 0);
  EXPECT_PIXEL(35, 40, 0, 0, 255);
  EXPECT_PIXEL(44, 40, 0, 0, 255);

  SetImageHandle(image, 8, 8);  // bottom-right corner at the draw position
  SetOrigin(10, 0);
  // With handle (8,8) and origin (10,0), x runs 70 + 10 - 8 = 72 to 79 and y runs 40 - 8 = 32 to
  // 39; (80,39) and (79,40) lie just outside.
  DrawImage(image, 70, 40);  // covers 72..79 x 32..39
  EXPECT_PIXEL(72, 32, 0, 255, 0);
  EXPECT_PIXEL(79, 39, 0, 255, 0);
  EXPECT_PIXEL(80, 39, 0, 0, 255);
  EXPECT_PIXEL(79, 40, 0, 0, 255);

  SetOrigin(0, 0);
  SetImageHandle(image, 0, 0);
  SetScale(2, 2);
  // Scale 2 turns the 8-pixel cell into 16 pixels, so 10 + 15 = 25 is the last pixel covered and
  // 26 is background.
  DrawImage(image, 10, 60);  // covers 10..25 x 60..75
  EXPECT_PIXEL(25, 75, 0, 255, 0);
  EXPECT_PIXEL(26, 70, 0, 0, 255);
  SetScale(1, 1);
  SetColor(255, 0, 255);  // colour tints the image
  DrawImage(image, 90, 60);
  // Magenta (255,0,255) over green (0,255,0) leaves 0 in every channel when each pair is
  // multiplied, so the pixel reads black.
  EXPECT_PIXEL(93, 63, 0, 0, 0);
}

TEST_F(ImageTest, MissingAndShortFilesAreOneLineAndDrawNothing) {
  ConsoleCapture console;
  const std::string missing = dir.file("missing.png");
  EXPECT_EQ(LoadImage(missing), nullptr);
  EXPECT_EQ(LoadAnimImage(missing, 8, 8, 0, 2), nullptr);
  EXPECT_EQ(LoadAnimImage(strip, 0, 8, 0, 2), nullptr);
  ASSERT_EQ(console.lines().size(), 3u);
  EXPECT_EQ(console.lines()[0], "IMAGE: [" + missing + "] could not be read");
  std::shared_ptr<TImage> none;
  DrawImage(none, 10, 10);
  MidHandleImage(none);
  SetImageHandle(none, 1, 1);
  EXPECT_EQ(ImageWidth(none), 0);
  EXPECT_PIXEL(10, 10, 0, 0, 255);

  console.clear();
  // Asking for six frames still gives six, with one warning line; frames 4 and 5 have no cell and
  // draw nothing.
  auto many = LoadAnimImage(strip, 8, 8, 0, 6, 0);  // four cells in the picture
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(many->frameCount(), 6);
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_EQ(console.lines()[0], "IMAGE: [" + strip + "] holds fewer than 6 cells");
  DrawImage(many, 10, 10, 5);  // an empty frame: transparent
  EXPECT_PIXEL(12, 12, 0, 0, 255);
}

TEST_F(ImageTest, ImageSurvivesReopeningTheDisplay) {
  auto image = LoadImage(strip, 0);
  ASSERT_NE(image, nullptr);
  DrawImage(image, 0, 0);
  ASSERT_TRUE(OpenDisplay(120, 100));
  ResetDrawState();
  DrawImage(image, 0, 0);
  // Green spans x 8..15 of the top row, so (9,1) shows the image still draws after OpenDisplay
  // runs again.
  EXPECT_PIXEL(9, 1, 0, 255, 0);
}

}  // namespace
