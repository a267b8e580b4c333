// The 2D transform: handle, then scale, then rotation, then origin + position, checked for rects,
// images and text against a brute-force mapping of an untransformed draw, pixel by pixel.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/display.h"
#include "tests/platform/display_test_support.h"
#include "platform/draw2d.h"
#include "platform/image.h"

namespace {

using namespace platform;
using testdisplay::Pixel;
using Colour = std::array<int, 3>;

class Draw2DTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GF_OPEN_TEST_DISPLAY(240, 180);
    ResetDrawState();
    Cls();
  }
  void TearDown() override {
    ResetDrawState();
    CloseDisplay();
  }
};

// A shape that can be drawn at a position, with a handle set in its own way, covering width x
// height local pixels when untransformed.
struct Shape {
  const char* name;
  std::function<void(float x, float y)> draw;
  std::function<void(float x, float y)> setHandle;
  int width, height;
};

struct Placement {
  float scaleX, scaleY, degrees, originX, originY, handleX, handleY, x, y;
};

// Where the centre of local pixel (u, v) lands in window pixels: the handle is taken off, then
// the point is scaled, turned clockwise on screen (y grows downward), and moved to the draw
// position plus the origin.
void Landing(const Placement& p, int u, int v, int& px, int& py) {
  const double lx = (u + 0.5 - p.handleX) * p.scaleX, ly = (v + 0.5 - p.handleY) * p.scaleY;
  const double a = p.degrees * 3.14159265358979 / 180.0;
  const double sx = lx * std::cos(a) - ly * std::sin(a), sy = lx * std::sin(a) + ly * std::cos(a);
  px = int(std::floor(sx + p.x + p.originX));
  py = int(std::floor(sy + p.y + p.originY));
}

// Draws the shape untransformed at (8, 8), reads it and a one-pixel ring around it, then draws it
// placed and expects every local pixel (ring included) to land on a window pixel of its colour.
// Every placement scales by at least 2, so each landing point lies well inside its pixel's image.
void ExpectPlacedLikeReference(const Shape& shape, const Placement& p) {
  ResetDrawState();
  Cls();
  shape.setHandle(0, 0);
  shape.draw(8, 8);
  std::vector<Colour> reference;
  for (int v = -1; v <= shape.height; ++v)
    for (int u = -1; u <= shape.width; ++u) reference.push_back(Pixel(8 + u, 8 + v));

  Cls();
  SetScale(p.scaleX, p.scaleY);
  SetRotation(p.degrees);
  SetOrigin(p.originX, p.originY);
  shape.setHandle(p.handleX, p.handleY);
  shape.draw(p.x, p.y);
  int mismatches = 0, lit = 0;
  size_t i = 0;
  for (int v = -1; v <= shape.height; ++v)
    for (int u = -1; u <= shape.width; ++u, ++i) {
      int px, py;
      Landing(p, u, v, px, py);
      const Colour got = Pixel(px, py);
      if (reference[i] != Colour{0, 0, 0}) ++lit;
      if (!testdisplay::Near(got, reference[i], 8) && mismatches++ < 3)
        ADD_FAILURE() << shape.name << ": local (" << u << ", " << v << ") landed on (" << px
                      << ", " << py << ") with (" << got[0] << ", " << got[1] << ", " << got[2]
                      << "), expected (" << reference[i][0] << ", " << reference[i][1] << ", "
                      << reference[i][2] << ")";
    }
  EXPECT_EQ(mismatches, 0) << shape.name;
  EXPECT_GT(lit, 5) << shape.name << ": the reference drew something";
  shape.setHandle(0, 0);
}

TEST_F(Draw2DTransformTest, HandleScaleRotationThenOriginAndPosition) {
  // A picture with no symmetry: a mirrored or turned draw cannot pass for the right one.
  TPixmap picture(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      picture.WritePixel(x, y,
                         0xFF000000u | unsigned(40 * x + 30) << 16 | unsigned(60 * y + 40) << 8 |
                             unsigned(x == 0 && y == 0 ? 255 : 90));
  auto image = LoadImage(picture, 0);
  ASSERT_NE(image, nullptr);

  const Shape shapes[] = {
      {"rect", [](float x, float y) { DrawRect(x, y, 7, 3); },
       [](float x, float y) { SetHandle(x, y); }, 7, 3},
      {"image", [&](float x, float y) { DrawImage(image, x, y); },
       [&](float x, float y) { SetImageHandle(image, x, y); }, 6, 4},
      {"text", [](float x, float y) { DrawText("F7", x, y); },
       [](float x, float y) { SetHandle(x, y); }, TextWidth("F7"), TextHeight("F7")},
  };
  const Placement placements[] = {
      {2, 3, 90, 20, 10, 2, 1, 100, 60},  // a quarter turn: non-uniform scale shows the order
      {3, 2, 30, -10, 15, 4, 3, 120, 70},
      {-3, 2, 0, 5, 5, 1, 1, 150, 80},  // mirrored, as left-facing creatures are drawn
      {2, 2, 200, 0, 0, 3, 2, 120, 90},
  };
  for (const Shape& shape : shapes)
    for (const Placement& p : placements) {
      SCOPED_TRACE(testing::Message() << shape.name << " at " << p.degrees << " degrees, scale "
                                      << p.scaleX << " x " << p.scaleY);
      ExpectPlacedLikeReference(shape, p);
    }
}

TEST_F(Draw2DTransformTest, ScaledAndTurnedLinesStillLightTheirEndPixels) {
  SetColor(255, 255, 255);
  SetScale(2, 2);
  DrawLine(10, 10, 20, 10);  // scaled from its start: reaches x = 30
  EXPECT_PIXEL(10, 10, 255, 255, 255);
  EXPECT_PIXEL(30, 10, 255, 255, 255);
  EXPECT_PIXEL(31, 10, 0, 0, 0);
  EXPECT_PIXEL(20, 9, 0, 0, 0);
  EXPECT_PIXEL(20, 11, 0, 0, 0);

  SetRotation(90);
  SetOrigin(5, 5);
  DrawLine(40, 40, 50, 40);  // turned to point down the screen from (45, 45)
  EXPECT_PIXEL(45, 45, 255, 255, 255);
  EXPECT_PIXEL(45, 55, 255, 255, 255);
  EXPECT_PIXEL(45, 65, 255, 255, 255);
  EXPECT_PIXEL(45, 66, 0, 0, 0);
  EXPECT_PIXEL(44, 55, 0, 0, 0);
  EXPECT_PIXEL(46, 55, 0, 0, 0);
}

}  // namespace
