// Test helpers for tests that need a display (run under a virtual X server).
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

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

// A band of back-buffer rows read at once, for tests that look at many pixels.
struct Rows {
  int top = 0, width = 0, height = 0;
  std::vector<unsigned char> rgba;  // the band's rows from its top, four bytes a pixel

  // The colour of window pixel (x, y), y counted downward from the top of the window (inside the
  // band).
  std::array<int, 3> at(int x, int y) const {
    const unsigned char* p = &rgba[(size_t(y - top) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
};

// The back buffer's rows from `top` (counted downward from the top of the window), `height` of
// them, across the whole window.
inline Rows ReadRows(int top, int height) {
  Rows rows{top, platform::GraphicsWidth(), height, {}};
  std::vector<unsigned char> bottomUp(size_t(rows.width) * size_t(height) * 4);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, platform::GraphicsHeight() - top - height, rows.width, height, GL_RGBA,
               GL_UNSIGNED_BYTE, bottomUp.data());
  const size_t stride = size_t(rows.width) * 4;
  rows.rgba.resize(bottomUp.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + size_t(height - 1 - y) * stride, stride,
                rows.rgba.data() + size_t(y) * stride);
  return rows;
}
// The whole window.
inline Rows ReadFrame() { return ReadRows(0, platform::GraphicsHeight()); }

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
