// Fonts for the 2D layer: FreeType rasterisation of 8-bit character codes into one atlas.
#include "platform/image_font.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/console.h"

namespace platform {

TImageFont::TImageFont(std::shared_ptr<TPixmap> atlas, const std::array<Glyph, 256>& glyphs,
                       int height, bool smooth)
    : atlas_(std::move(atlas)), glyphs_(glyphs), height_(height), smooth_(smooth) {}

int TImageFont::TextWidth(std::string_view text) const {
  int width = 0;
  for (char c : text) width += glyphs_[static_cast<unsigned char>(c)].advance;
  return width;
}

void TImageFont::DrawGlyphs(std::string_view text, const draw2d_gl::Transform& t, float left,
                            float top) const {
  texture_.Bind(*atlas_, smooth_);
  const float aw = float(atlas_->width()), ah = float(atlas_->height());
  float pen = left;
  glBegin(GL_QUADS);
  for (char c : text) {
    const Glyph& g = glyph(static_cast<unsigned char>(c));
    if (g.width > 0 && g.height > 0) {
      const float x0 = pen + float(g.offsetX), y0 = top + float(g.offsetY);
      draw2d_gl::Quad(t, x0, y0, x0 + float(g.width), y0 + float(g.height), float(g.atlasX) / aw,
                      float(g.atlasY) / ah, float(g.atlasX + g.width) / aw,
                      float(g.atlasY + g.height) / ah);
    }
    pen += float(g.advance);
  }
  glEnd();
}

namespace {

constexpr int kFirstCode = 32;
constexpr int kAtlasWidth = 512;
constexpr int kPadding = 2;  // empty pixels between glyphs so filtering never picks up a neighbour
// Bounds that every sound font is far below: a glyph at most this many times the pixel size a side
// (and never wider than the atlas), an atlas of at most 512 x 4096 pixels (8 MB).
constexpr int kGlyphSizes = 4;
constexpr int kMostAtlasHeight = 4096;

// The one FreeType library of the process, made on first use and kept for the process's life.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

struct FaceCloser {
  FT_Face face = nullptr;
  ~FaceCloser() {
    if (face) FT_Done_Face(face);
  }
};

struct Rendered {
  int width = 0, height = 0, left = 0, top = 0, advance = 0;
  std::vector<uint8_t> coverage;
};

}  // namespace

std::shared_ptr<TImageFont> LoadImageFont(const std::string& path, int size) {
  // One FreeType library serves the process, and faces may not be made on it concurrently.
  static std::mutex freetype;
  std::lock_guard lock(freetype);
  auto fail = [&]() -> std::shared_ptr<TImageFont> {
    Print("FONT: [" + path + "] could not be read");
    return nullptr;
  };
  FT_Library lib = Library();
  FaceCloser f;
  if (!lib || size <= 0 || FT_New_Face(lib, path.c_str(), 0, &f.face) != 0) return fail();
  if (FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(size)) != 0) return fail();
  const int ascender = int(std::lround(f.face->size->metrics.ascender / 64.0));
  const int descender = int(std::lround(f.face->size->metrics.descender / 64.0));
  const int height = std::max(1, ascender - descender);

  // A damaged font can describe glyphs of any size: each glyph is measured before it is rendered,
  // and the atlas is measured before it is made.
  const int mostGlyph = std::min(kGlyphSizes * size, kAtlasWidth - 2 * kPadding);
  auto tooLarge = [&](const std::string& what) -> std::shared_ptr<TImageFont> {
    Print("FONT: [" + path + "] " + what + "; not loaded");
    return nullptr;
  };

  // Render every code once, then pack the bitmaps row by row into the atlas.
  std::vector<Rendered> rendered(256);
  for (int code = kFirstCode; code < 256; ++code) {
    const FT_UInt index = FT_Get_Char_Index(f.face, FT_ULong(code));
    if (index == 0 && code != ' ') continue;
    if (FT_Load_Glyph(f.face, index, FT_LOAD_DEFAULT) != 0) continue;
    const FT_GlyphSlot slot = f.face->glyph;
    const long glyphW = slot->format == FT_GLYPH_FORMAT_BITMAP ? long(slot->bitmap.width)
                                                               : (slot->metrics.width + 63) / 64;
    const long glyphH = slot->format == FT_GLYPH_FORMAT_BITMAP ? long(slot->bitmap.rows)
                                                               : (slot->metrics.height + 63) / 64;
    if (glyphW < 0 || glyphH < 0 || glyphW > mostGlyph || glyphH > mostGlyph)
      return tooLarge("has a glyph of " + std::to_string(glyphW) + " x " + std::to_string(glyphH) +
                      " pixels at size " + std::to_string(size) + ", more than " +
                      std::to_string(mostGlyph) + " a side");
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
    if (long(slot->bitmap.width) > mostGlyph || long(slot->bitmap.rows) > mostGlyph)
      return tooLarge("has a glyph of " + std::to_string(slot->bitmap.width) + " x " +
                      std::to_string(slot->bitmap.rows) + " pixels at size " +
                      std::to_string(size) + ", more than " + std::to_string(mostGlyph) +
                      " a side");
    Rendered& r = rendered[code];
    r.advance = int(std::lround(slot->advance.x / 64.0));
    r.left = slot->bitmap_left;
    r.top = slot->bitmap_top;
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
    r.width = int(slot->bitmap.width);
    r.height = int(slot->bitmap.rows);
    r.coverage.resize(size_t(r.width) * r.height);
    for (int y = 0; y < r.height; ++y)
      std::copy_n(slot->bitmap.buffer + y * slot->bitmap.pitch, r.width,
                  r.coverage.begin() + y * r.width);
  }

  std::array<TImageFont::Glyph, 256> glyphs{};
  int penX = kPadding, penY = kPadding, rowHeight = 0;
  for (int code = 0; code < 256; ++code) {
    const Rendered& r = rendered[code];
    if (penX + r.width + kPadding > kAtlasWidth) {
      penX = kPadding;
      penY += rowHeight + kPadding;
      rowHeight = 0;
    }
    TImageFont::Glyph& g = glyphs[code];
    g = {penX, penY, r.width, r.height, r.left, ascender - r.top, r.advance};
    penX += r.width + kPadding;
    rowHeight = std::max(rowHeight, r.height);
  }
  const int atlasHeight = penY + rowHeight + kPadding;
  if (atlasHeight > kMostAtlasHeight)
    return tooLarge("needs a glyph atlas " + std::to_string(atlasHeight) + " pixels high, more " +
                    "than " + std::to_string(kMostAtlasHeight));
  auto atlas = CreatePixmap(kAtlasWidth, atlasHeight);
  // White everywhere, so filtering at glyph edges blends towards white at alpha 0, not black.
  atlas->Fill(0x00FFFFFFu);
  for (int code = 0; code < 256; ++code) {
    const Rendered& r = rendered[code];
    const TImageFont::Glyph& g = glyphs[code];
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x)
        atlas->WritePixel(g.atlasX + x, g.atlasY + y,
                          (uint32_t(r.coverage[size_t(y) * r.width + x]) << 24) | 0xFFFFFFu);
  }
  return std::make_shared<TImageFont>(atlas, glyphs, height, true);
}

}  // namespace platform
