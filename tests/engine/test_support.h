#pragma once
// Helpers shared by the engine tests: PNG files of chosen pixels, an OpenGL display (under Xvfb in
// CI) and texels read back.

#include <GL/glew.h>

#include "tests/support/png_files.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace test_support {

// Writes a PNG of w x h whose pixel (x, y) is colour(x, y) as 0xAARRGGBB. With `alpha` false
// the file is RGB (no alpha channel) and the colour's alpha is ignored.
inline bool WritePng(const std::string& path, int w, int h,
                     const std::function<uint32_t(int, int)>& colour, bool alpha = true) {
  return testfiles::WritePixelPng(path, w, h, colour, alpha);
}

// The display opened through the platform layer (an OpenGL compatibility context, GLEW loaded)
// for the life of the object. ok() is false when no X display is available.
class GLContext {
 public:
  explicit GLContext(int width = 64, int height = 64) {
    if (!std::getenv("DISPLAY")) return;
    ok_ = platform::OpenDisplay(width, height, 32, 60,
                                platform::GRAPHICS_BACKBUFFER | platform::GRAPHICS_DEPTHBUFFER);
  }
  ~GLContext() {
    if (ok_) platform::CloseDisplay();
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// Texel (x, y) of level 0 of a 2D texture name, as 0xAARRGGBB.
inline uint32_t ReadTexel(uint32_t name, int x, int y) {
  glBindTexture(GL_TEXTURE_2D, name);
  GLint w = 0;
  GLint h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  std::vector<uint8_t> texels(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  const uint8_t* p = &texels[(static_cast<size_t>(y) * w + x) * 4];
  return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

}  // namespace test_support
