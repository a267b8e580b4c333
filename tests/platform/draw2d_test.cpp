/*
 * Tests the 2D drawing calls by drawing into the back buffer of a 160 x 120 test window and
 * reading pixels back. The fixture opens the display, resets the draw state and clears to black
 * before each test, then resets and closes after it. Each test sets colour, blend, transform,
 * viewport or font state, draws, then checks single pixels with EXPECT_PIXEL or counts changed
 * pixels in a box with CountNot. Tests that try several cases call ResetDrawState and Cls between
 * them so one case's state cannot leak into the next. The last test runs with no display open and
 * only checks that the calls return and keep their plain state.
 */
#include "platform/draw2d.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/console.h"
#include "platform/display.h"
#include "tests/platform/display_test_support.h"
#include "platform/display_text.h"
#include "platform/image.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace platform;
using testdisplay::Pixel;

// An absolute system path: when this font is not installed, LoadImageFont returns nullptr and the
// TrueType test stops at its ASSERT.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
using Colour = std::array<int, 3>;

class Draw2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The macro's ASSERT only returns from SetUp; a fatal failure there keeps the test body from
    // running.
    GF_OPEN_TEST_DISPLAY(160, 120);
    ResetDrawState();
    Cls();
  }
  void TearDown() override {
    // State is reset before the display closes, so the next test, including the one with no
    // display, starts from defaults.
    ResetDrawState();
    CloseDisplay();
  }
  // Leaves texture unit 1 active and texturing with a black texture, as a multitextured
  // brush may: anything drawn through unit 1 would come out black.
  static void LeaveUnitOneBlackAndActive() {
    static GLuint black = 0;
    const unsigned char pixel[4] = {0, 0, 0, 255};
    // With GL_MODULATE and a black texel, any fragment textured through unit 1 is multiplied to
    // black, so a later draw that does not switch units or disable unit 1 shows up as a wrong
    // pixel.
    glActiveTexture(GL_TEXTURE1);
    glGenTextures(1, &black);
    glBindTexture(GL_TEXTURE_2D, black);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
  }
  // Pixels in the rectangle [x0, x1) x [y0, y1) that differ from `background`.
  static int CountNot(int x0, int y0, int x1, int y1, Colour background) {
    // Each Pixel call does its own glFinish and one-pixel read, so a 160 x 30 box costs 4800
    // reads; the tolerance is 8 per channel rather than EXPECT_PIXEL's 3, to allow for antialiased
    // text edges.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!testdisplay::Near(Pixel(x, y), background, 8)) ++n;
    return n;
  }
};

TEST_F(Draw2DTest, SolidRectCoversExactlyItsPixels) {
  SetColor(200, 100, 50);
  // Width 30 and height 15 from (10, 20) cover x 10..39 and y 20..34; the far edges are exclusive,
  // which the pixels just outside each side check.
  DrawRect(10, 20, 30, 15);
  EXPECT_PIXEL(10, 20, 200, 100, 50);
  EXPECT_PIXEL(39, 34, 200, 100, 50);
  EXPECT_PIXEL(9, 20, 0, 0, 0);
  EXPECT_PIXEL(40, 34, 0, 0, 0);
  EXPECT_PIXEL(39, 35, 0, 0, 0);
  EXPECT_PIXEL(10, 19, 0, 0, 0);
}

TEST_F(Draw2DTest, BlendModesMixWithWhatIsThere) {
  struct Case {
    int blend;
    float alpha;
    Colour background, colour, expected;
  };
  // Worked blends: ALPHABLEND at 0.5 gives 255 x 0.5 = 127.5 rounding to 128, and 200 x 0.5 = 100
  // for blue; at 0.25, 200 x 0.25 + 100 x 0.75 = 125. LIGHTBLEND adds colour times alpha, 100 +
  // 100 x 0.5 = 150, and clamps at 255. SHADEBLEND multiplies, 200 x 128 / 255 is about 100.
  const Case cases[] = {
      {SOLIDBLEND, 0.2f, {0, 0, 200}, {255, 0, 0}, {255, 0, 0}},  // alpha ignored
      {MASKBLEND, 0.4f, {0, 0, 200}, {255, 0, 0}, {0, 0, 200}},   // below half: nothing
      {MASKBLEND, 0.6f, {0, 0, 200}, {255, 0, 0}, {255, 0, 0}},   // at least half: opaque
      {ALPHABLEND, 0.5f, {0, 0, 200}, {255, 0, 0}, {128, 0, 100}},
      {ALPHABLEND, 0.25f, {100, 100, 100}, {200, 200, 200}, {125, 125, 125}},
      {LIGHTBLEND, 1.0f, {100, 50, 0}, {100, 100, 100}, {200, 150, 100}},
      {LIGHTBLEND, 0.5f, {100, 50, 0}, {100, 100, 100}, {150, 100, 50}},
      {LIGHTBLEND, 1.0f, {200, 200, 200}, {100, 100, 100}, {255, 255, 255}},  // saturates
      {SHADEBLEND, 1.0f, {200, 100, 50}, {128, 255, 0}, {100, 100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "blend " << c.blend << " alpha " << c.alpha);
    ResetDrawState();
    SetClsColor(c.background[0], c.background[1], c.background[2]);
    Cls();
    SetBlend(c.blend);
    SetAlpha(c.alpha);
    SetColor(c.colour[0], c.colour[1], c.colour[2]);
    DrawRect(20, 20, 10, 10);
    EXPECT_PIXEL(25, 25, c.expected[0], c.expected[1], c.expected[2]);
    // (35, 35) lies outside the 20..29 rect, so it shows that Cls took the case's clear colour and
    // that blending leaves undrawn pixels alone.
    EXPECT_PIXEL(35, 35, c.background[0], c.background[1], c.background[2]);
  }
}

TEST_F(Draw2DTest, OriginHandleScaleAndRotationPlaceTheRect) {
  SetColor(255, 255, 255);
  SetOrigin(50, 40);
  SetHandle(5, 5);
  // Position (0, 0) plus origin (50, 40) minus handle (5, 5) puts the top-left corner at (45, 35).
  DrawRect(0, 0, 10, 10);  // covers 45..54 x 35..44
  EXPECT_PIXEL(45, 35, 255, 255, 255);
  EXPECT_PIXEL(54, 44, 255, 255, 255);
  EXPECT_PIXEL(44, 35, 0, 0, 0);
  EXPECT_PIXEL(55, 44, 0, 0, 0);

  ResetDrawState();
  Cls();
  SetScale(2, 3);
  // Scale applies to the size and not to the position: (10, 10) stays put, 5 x 2 = 10 wide and 5 x
  // 3 = 15 high.
  DrawRect(10, 10, 5, 5);  // covers 10..19 x 10..24
  EXPECT_PIXEL(19, 24, 255, 255, 255);
  EXPECT_PIXEL(20, 12, 0, 0, 0);
  EXPECT_PIXEL(12, 25, 0, 0, 0);

  ResetDrawState();
  Cls();
  SetRotation(90);          // clockwise: the rect's x axis points down the screen
  // The length of 20 runs down from y 60 and the height of 4 turns to run leftward from x 60, so
  // the rect lands on x 56..59.
  DrawRect(60, 60, 20, 4);  // covers 56..59 x 60..79
  EXPECT_PIXEL(58, 70, 255, 255, 255);
  EXPECT_PIXEL(57, 78, 255, 255, 255);
  EXPECT_PIXEL(62, 62, 0, 0, 0);
  EXPECT_PIXEL(70, 61, 0, 0, 0);
}

TEST_F(Draw2DTest, ViewportClipsDrawsAndCls) {
  SetClsColor(0, 0, 255);
  SetViewport(10, 10, 30, 20);
  Cls();
  SetColor(0, 255, 0);
  // A rect over the whole window is clipped to the viewport's 10..39 x 10..29, and Cls fills only
  // the viewport, since (40, 29) and (9, 9) stay black rather than blue.
  DrawRect(0, 0, 160, 120);
  EXPECT_PIXEL(10, 10, 0, 255, 0);
  EXPECT_PIXEL(39, 29, 0, 255, 0);
  EXPECT_PIXEL(40, 29, 0, 0, 0);
  EXPECT_PIXEL(9, 9, 0, 0, 0);
  SetViewport(0, 0, 0, 0);  // whole display again
  SetColor(255, 0, 0);
  DrawRect(100, 100, 5, 5);
  EXPECT_PIXEL(102, 102, 255, 0, 0);
}

TEST_F(Draw2DTest, LinesLightBothEndsAndTakeTheirWidth) {
  SetColor(255, 255, 0);
  // Both end pixels, x 5 and x 50, must be lit, and with the default width of 1 the row two below
  // stays dark.
  DrawLine(5, 100, 50, 100);
  EXPECT_PIXEL(5, 100, 255, 255, 0);
  EXPECT_PIXEL(27, 100, 255, 255, 0);
  EXPECT_PIXEL(50, 100, 255, 255, 0);
  EXPECT_PIXEL(51, 100, 0, 0, 0);
  EXPECT_PIXEL(27, 102, 0, 0, 0);
  DrawLine(80, 10, 80, 40);
  EXPECT_PIXEL(80, 10, 255, 255, 0);
  EXPECT_PIXEL(80, 40, 255, 255, 0);
  SetLineWidth(3);
  DrawLine(5, 80, 50, 80);
  // Width 3 centred on y 80 lights rows 79..81; row 83 stays dark.
  EXPECT_PIXEL(27, 81, 255, 255, 0);
  EXPECT_PIXEL(27, 79, 255, 255, 0);
  EXPECT_PIXEL(27, 83, 0, 0, 0);
}

TEST_F(Draw2DTest, BuiltinFontDrawsWhenNoFontIsSet) {
  EXPECT_EQ(GetImageFont(), nullptr);
  // Built-in text measures one fixed cell per character, so "ab" is two cells and the empty string
  // is 0.
  EXPECT_EQ(TextWidth("ab"), 2 * DISPLAY_TEXT_CELL_WIDTH);
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextHeight("x"), DISPLAY_TEXT_CELL_HEIGHT);
  SetColor(255, 255, 255);
  DrawText("HI", 20, 30);
  const int lit = CountNot(20, 30, 20 + TextWidth("HI"), 30 + TextHeight("HI"), {0, 0, 0});
  EXPECT_GT(lit, 15);
  EXPECT_EQ(CountNot(0, 0, 160, 30, {0, 0, 0}), 0);  // nothing above the line
  EXPECT_PIXEL(20, 31, 255, 255, 255);               // H's left stem, first row
}

TEST_F(Draw2DTest, TrueTypeTextDrawsInsideItsBoxAndScales) {
  auto font = LoadImageFont(kFont, 16);
  ASSERT_NE(font, nullptr);
  SetImageFont(font);
  const int w2 = TextWidth("ab"), w4 = TextWidth("abcd"), h = TextHeight("ab");
  EXPECT_GT(w2, 10);
  // Only a fixed-pitch font makes four characters exactly twice as wide as two.
  EXPECT_EQ(w4, 2 * w2);  // a fixed-pitch font
  EXPECT_GE(h, 16);
  EXPECT_LE(h, 24);
  SetColor(255, 255, 255);
  SetBlend(ALPHABLEND);
  DrawText("Wag", 10, 10);
  const int w = TextWidth("Wag");
  EXPECT_GT(CountNot(10, 10, 10 + w, 10 + h, {0, 0, 0}), 40);
  EXPECT_EQ(CountNot(0, 0, 160, 10, {0, 0, 0}), 0);
  EXPECT_EQ(CountNot(10 + w + 1, 0, 160, 60, {0, 0, 0}), 0);

  Cls();
  SetScale(2, 2);
  DrawText("Wag", 10, 10);
  // Scale 2 grows the text rightward and downward from its position, so the scaled word's second
  // half lies between 10 + w and 10 + 2w.
  EXPECT_GT(CountNot(10 + w, 10, 10 + 2 * w, 10 + 2 * h, {0, 0, 0}),
            40);  // second half of the scaled text
  EXPECT_EQ(CountNot(10 + 2 * w + 2, 0, 160, 120, {0, 0, 0}), 0);
}

TEST_F(Draw2DTest, MissingFontIsOneLineAndTheBuiltinFontStays) {
  testsupport::TempFolder dir;
  const std::string garbage = dir.file("Garbage.ttf");
  const char bytes[] = "\0\1\0\0 not really a font";
  // The explicit length keeps the embedded zero bytes that a plain C-string write would stop at,
  // and drops only the literal's terminating zero.
  std::ofstream(garbage, std::ios::binary) << std::string(bytes, sizeof bytes - 1);
  ConsoleCapture console;
  EXPECT_EQ(LoadImageFont("/nonexistent/Topaz.ttf", 16), nullptr);
  EXPECT_EQ(LoadImageFont(kFont, 0), nullptr);
  EXPECT_EQ(LoadImageFont(garbage, 16), nullptr);
  ASSERT_EQ(console.lines().size(), 3u);
  EXPECT_EQ(console.lines()[0], "FONT: [/nonexistent/Topaz.ttf] could not be read");
  EXPECT_EQ(console.lines()[2], "FONT: [" + garbage + "] could not be read");
  SetImageFont(nullptr);
  // After SetImageFont(nullptr), measurements fall back to the built-in cell metrics.
  EXPECT_EQ(TextWidth("abc"), 3 * DISPLAY_TEXT_CELL_WIDTH);
}

TEST_F(Draw2DTest, DrawsCorrectlyAfterForeignGlState) {
  // State a 3D renderer may leave behind.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glClearDepth(0.0);
  // A depth clear of 0 with GL_LESS means no fragment can pass, so the draws below pass only if
  // they disable the depth test.
  glClear(GL_DEPTH_BUFFER_BIT);  // every fragment now fails a depth test
  glEnable(GL_LIGHTING);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT_AND_BACK);
  glEnable(GL_FOG);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_NEVER, 0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(3, 4, -5);
  glViewport(0, 0, 10, 10);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glEnable(GL_TEXTURE_2D);
  glMatrixMode(GL_TEXTURE);  // unit 0's texture matrix squeezed to a corner
  glScalef(0.01f, 0.01f, 1);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  LeaveUnitOneBlackAndActive();
  glMatrixMode(GL_TEXTURE);  // unit 1's too
  glScalef(0.01f, 0.01f, 1);
  // A transparent black current colour: the rect and text pass only if each draw sets its own
  // colour.
  glColor4f(0, 0, 0, 0);

  TPixmap halves(8, 2);  // left half red, right half blue
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 2; ++y) halves.WritePixel(x, y, x < 4 ? 0xFFFF0000u : 0xFF0000FFu);
  // The image drawn at (40, 20) spans x 40..47; 41 falls in the red half (x < 4) and 46 in the
  // blue half.
  DrawImage(LoadImage(halves, 0), 40, 20);
  EXPECT_PIXEL(41, 20, 255, 0, 0);
  EXPECT_PIXEL(46, 21, 0, 0, 255);
  SetColor(10, 200, 30);
  DrawRect(100, 60, 20, 20);
  EXPECT_PIXEL(110, 70, 10, 200, 30);
  DrawText("X", 10, 90);
  EXPECT_GT(CountNot(10, 90, 10 + TextWidth("X"), 90 + TextHeight("X"), {0, 0, 0}), 3);
}

TEST_F(Draw2DTest, DisplayTextDrawsAtWindowPixelsAndRestoresState) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 100);
  GLfloat before[16];
  glGetFloatv(GL_PROJECTION_MATRIX, before);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glDisable(GL_LIGHTING);
  glColor3f(1, 1, 1);
  glEnable(GL_BLEND);
  LeaveUnitOneBlackAndActive();

  // DisplayText must draw at window pixels despite the frustum set above, then put back the
  // projection, the enable flags, the matrix mode and the active texture unit, which the checks
  // below read.
  DisplayText(40, 50, "Text 12");
  EXPECT_GT(
      CountNot(40, 50, 40 + 7 * DISPLAY_TEXT_CELL_WIDTH, 50 + DISPLAY_TEXT_CELL_HEIGHT, {0, 0, 0}),
      30);
  EXPECT_EQ(CountNot(0, 0, 160, 50, {0, 0, 0}), 0);
  EXPECT_PIXEL(40, 51, 255, 255, 255);  // T's bar, first row

  GLfloat after[16];
  glGetFloatv(GL_PROJECTION_MATRIX, after);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  GLint mode = 0, unit = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  EXPECT_EQ(unit, GL_TEXTURE1);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "unit 1 textures again";
  // Makes unit 0 active again so the unit 1 state this test left behind does not carry into
  // TearDown.
  glActiveTexture(GL_TEXTURE0);
}

TEST(Draw2DNoDisplay, DrawsNothingAndDoesNotCrash) {
  // A plain TEST with no fixture, so no display is open here; colour state is still kept and text
  // is measured with the built-in cell width.
  ASSERT_FALSE(DisplayOpen());
  SetColor(1, 2, 3);
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(b, 3);
  Cls();
  DrawRect(0, 0, 10, 10);
  DrawLine(0, 0, 5, 5);
  DrawText("abc", 0, 0);
  DisplayText(0, 0, "abc");
  EXPECT_EQ(TextWidth("abc"), 3 * DISPLAY_TEXT_CELL_WIDTH);
  ResetDrawState();
}

}  // namespace
