// Fonts for the 2D layer: every glyph of character codes 0-255 rasterised once into one atlas
// pixmap (white, coverage in alpha), uploaded to a GL texture on first draw.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/draw2d_gl.h"
#include "platform/pixmap.h"

namespace platform {

class TImageFont {
 public:
  // One glyph: its rectangle in the atlas and where it sits relative to the pen, which starts at
  // the top-left of the line; `advance` moves the pen right. All in pixels.
  struct Glyph {
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    int advance = 0;
  };

  // `smooth` picks linear filtering when the font is drawn scaled (else nearest pixels).
  TImageFont(std::shared_ptr<TPixmap> atlas, const std::array<Glyph, 256>& glyphs, int height,
             bool smooth);

  int height() const { return height_; }  // line height in pixels
  const Glyph& glyph(unsigned char code) const { return glyphs_[code]; }
  int TextWidth(std::string_view text) const;  // sum of the advances
  const TPixmap& atlas() const { return *atlas_; }
  // Draws the text's glyphs with the line's top-left at local (left, top), mapped through t, in
  // the GL state the caller applied (texturing on). Binds the atlas texture. Main thread.
  void DrawGlyphs(std::string_view text, const draw2d_gl::Transform& t, float left,
                  float top) const;

 private:
  std::shared_ptr<TPixmap> atlas_;
  std::array<Glyph, 256> glyphs_;
  int height_;
  bool smooth_;
  mutable draw2d_gl::LazyTexture texture_;
};

// Rasterises the TrueType (or other FreeType-readable) font file at `size` pixels per em for the
// character codes 32-255 (8-bit text, codes taken as Latin-1). A missing or unreadable file
// answers nullptr and prints one line "FONT: [path] could not be read". Needs no display; any
// thread (loads run one at a time). Drawing with the font belongs to the main thread.
std::shared_ptr<TImageFont> LoadImageFont(const std::string& path, int size);

// The display's built-in bitmap font (6 x 12 pixel cells, ASCII 32-126) as an image font.
std::shared_ptr<TImageFont> BuiltinFont();

}  // namespace platform
