// Test helpers for tests that need a display (run under a virtual X server).
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "platform/display.h"
#include "tests/support/display_required.h"

namespace testdisplay {

// Opens a small window for the test; without an X display the test skips (fails under CI).
#define GF_OPEN_TEST_DISPLAY(w, h)                                                          \
  do {                                                                                      \
    if (!std::getenv("DISPLAY")) GF_NO_DISPLAY("no X display (run under xvfb-run)");        \
    ASSERT_TRUE(platform::OpenDisplay(                                                      \
        (w), (h), 32, 60, platform::GRAPHICS_BACKBUFFER | platform::GRAPHICS_DEPTHBUFFER)); \
  } while (0)

// The colour of back-buffer pixel (x, y), y counted downward from the top of the window.
inline std::array<int, 3> Pixel(int x, int y) {
  unsigned char p[4] = {};
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, platform::GraphicsHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}

// True when the colours match within `tolerance` per channel.
inline bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}
inline bool NearColour(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  return Near(a, b, 3);
}

// Expects back-buffer pixel (x, y) to be (r, g, b) within 3 per channel.
#define EXPECT_PIXEL(x, y, r, g, b)                                   \
  EXPECT_PRED2(testdisplay::NearColour, testdisplay::Pixel((x), (y)), \
               (std::array<int, 3>{(r), (g), (b)}))                   \
      << "at (" << (x) << ", " << (y) << ")"

}  // namespace testdisplay

// Prints pixels as (r, g, b) in failure messages.
namespace std {
inline void PrintTo(const array<int, 3>& c, ostream* os) {
  *os << "(" << c[0] << ", " << c[1] << ", " << c[2] << ")";
}
}  // namespace std
