#include "tools/assetmaker/gui_art.h"

#include <algorithm>
#include <cmath>

#include "tools/assetmaker/noise.h"
#include "tools/assetmaker/pixel_font.h"
#include "tools/assetmaker/dmath.h"
#include "world/rooms/auto_tile_masks.h"

namespace assetmaker {

namespace {

// The six brush icons (1x1, 2x2, 3x3, 4x4, fill, stamp) in a 16 by 96 column; frame n of the
// strip has icon n highlighted.
Canvas Tools() {
  Canvas sheet(96, 96);
  const Rgba box = WithAlpha(20, 40, 60, 220), lit = WithAlpha(250, 210, 60, 255),
             ink = WithAlpha(230, 236, 240, 255);
  const Rgba inkLit = WithAlpha(40, 30, 10, 255);
  for (int frame = 0; frame < 6; ++frame)
    for (int icon = 0; icon < 6; ++icon) {
      const int ox = frame * 16, oy = icon * 16;
      const bool on = icon == frame;
      sheet.FillRect(ox + 1, oy + 1, 14, 14, on ? lit : box);
      const Rgba fg = on ? inkLit : ink;
      if (icon < 4) {
        // An n by n grid of cells.
        const int n = icon + 1, cell = 10 / n;
        const int start = 8 - (cell * n) / 2;
        for (int j = 0; j < n; ++j)
          for (int i = 0; i < n; ++i)
            sheet.FillRect(ox + start + i * cell, oy + start + j * cell, cell - 1, cell - 1, fg);
      } else if (icon == 4) {
        // Fill: a tipped bucket pouring.
        sheet.FillPolygon(
            {static_cast<float>(ox + 3), static_cast<float>(oy + 6), static_cast<float>(ox + 9),
             static_cast<float>(oy + 3), static_cast<float>(ox + 12), static_cast<float>(oy + 9),
             static_cast<float>(ox + 6), static_cast<float>(oy + 12)},
            fg);
        sheet.FillRect(ox + 11, oy + 10, 2, 4, fg);
      } else {
        // Stamp: a handle over a block.
        sheet.FillRect(ox + 6, oy + 3, 4, 5, fg);
        sheet.FillRect(ox + 3, oy + 8, 10, 3, fg);
        sheet.FillRect(ox + 3, oy + 12, 10, 1, fg);
      }
    }
  return sheet;
}

// The guide laid over palette rows 10 to 15 when a page is an automatic-tiling page: for each of
// the 54 shapes a small map of the neighbours it is drawn for (filled: must be there; faint: may
// be there), and a thin frame round the automatic columns.
Canvas AutoGuide() {
  // Neighbour bit for each cell of the 3 by 3 map (centre 0).
  constexpr int bits[3][3] = {{128, 1, 16}, {8, 0, 2}, {64, 4, 32}};
  Canvas c(256, 96);
  const Rgba frame = WithAlpha(255, 255, 255, 70);
  const Rgba must = WithAlpha(255, 230, 80, 230), may = WithAlpha(255, 230, 80, 90),
             centre = WithAlpha(255, 255, 255, 230);
  const Rgba back = WithAlpha(0, 0, 0, 110);
  for (int r = 0; r < 6; ++r)
    for (int col = 0; col < 9; ++col) {
      const int ox = col * 16, oy = r * 16;
      for (int i = 0; i < 16; ++i) {
        c.Set(ox + i, oy, frame);
        c.Set(ox, oy + i, frame);
      }
      c.FillRect(ox + 1, oy + 1, 7, 7, back);
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          const int b = bits[j][i];
          Rgba dot{};
          if (b == 0)
            dot = centre;
          else if (AUTO_TILE_MASKS[r][col] & b)
            dot = must;
          else if (AUTO_TILE_CARE[r][col] & b)
            dot = may;
          if (dot.a) c.FillRect(ox + 2 + i * 2, oy + 2 + j * 2, 1, 1, dot);
        }
    }
  // Close the frame on the right of column 8 and below row 15.
  for (int y = 0; y < 96; ++y) c.Set(9 * 16, y, frame);
  for (int x = 0; x < 9 * 16; ++x) c.Set(x, 95, frame);
  return c;
}

// A dusk landscape with the title; masked, so no pixel is pure black.
Canvas Title() {
  Canvas c(640, 360);
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x) {
      const float t = y / 360.0f;
      Rgba sky = Mix(Opaque(28, 22, 64), Opaque(220, 110, 80), Pow(t, 1.6f));
      // Dithered bands keep the gradient in a pixel-art palette.
      if (((x + y) & 1) && Hash01(static_cast<uint32_t>(y / 6)) < 0.5f) sky = Shade(sky, 0.96f);
      c.Set(x, y, sky);
    }
  // Stars.
  for (int i = 0; i < 120; ++i) {
    const int x = static_cast<int>(Hash(static_cast<uint32_t>(i), 1) % 640),
              y = static_cast<int>(Hash(static_cast<uint32_t>(i), 2) % 150);
    c.Set(x, y, Opaque(240, 236, 210));
  }
  // Moon.
  c.FillCircle(590, 150, 22, Opaque(250, 236, 200));
  c.FillCircle(600, 143, 20,
               Mix(Opaque(28, 22, 64), Opaque(220, 110, 80), Pow(143 / 360.0f, 1.6f)));
  // Far mountains, near hills and a castle on the fell.
  for (int x = 0; x < 640; ++x) {
    const float far = 210 - 60 * Fractal(x / 60.0f, 0, 3) - 20 * Sin(x / 90.0f);
    const float near = 270 - 40 * Fractal(x / 45.0f, 5, 4);
    for (int y = static_cast<int>(far); y < 360; ++y) c.Set(x, y, Opaque(70, 52, 92));
    for (int y = static_cast<int>(near); y < 360; ++y) c.Set(x, y, Opaque(40, 34, 58));
  }
  const Rgba castle = Opaque(26, 22, 38);
  c.FillRect(420, 190, 90, 80, castle);
  c.FillRect(410, 160, 22, 110, castle);
  c.FillRect(500, 150, 24, 120, castle);
  c.FillRect(450, 130, 26, 70, castle);
  for (int x = 410; x < 524; x += 8)
    c.FillRect(x, 150 + (x > 432 && x < 500 ? 36 : 0), 4, 6, castle);
  c.FillPolygon({446, 130, 463, 100, 480, 130}, castle);
  for (int i = 0; i < 5; ++i)
    c.FillRect(430 + i * 17, 210 + (i % 2) * 14, 4, 6, Opaque(250, 200, 90));
  // Title and subtitle.
  const std::string title = "GLOAMFELL";
  const int scale = 8;
  const int tx = 320 - TextWidth(title, scale) / 2;
  DrawText(c, tx + 4, 44, title, scale, Opaque(20, 14, 30));
  DrawText(c, tx, 40, title, scale, Opaque(246, 214, 120));
  const std::string sub = "LOADING THE FELLS...";
  DrawText(c, 320 - TextWidth(sub, 2) / 2, 320, sub, 2, Opaque(230, 226, 240));
  return c;
}

// A banner of text on a dark band; outside the band the picture is black (masked: transparent).
Canvas Banner(const std::string& text, Rgba colour, Rgba band, bool laurels) {
  const int scale = 8;
  const int w = std::max(480, TextWidth(text, scale) + 96), h = 160;
  Canvas c(w, h);
  for (int y = 24; y < h - 24; ++y)
    for (int x = 0; x < w; ++x) {
      const float edge = std::min({x / 48.0f, (w - 1 - x) / 48.0f, 1.0f});
      // Dither the band's ends away into the transparent black.
      if (Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 5) < edge) c.Set(x, y, band);
    }
  const int tx = (w - TextWidth(text, scale)) / 2, ty = (h - 7 * scale) / 2;
  DrawText(c, tx + 4, ty + 4, text, scale, Opaque(16, 10, 12));
  DrawText(c, tx, ty, text, scale, colour);
  if (laurels)
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 6; ++i) {
        const float cx = w / 2.0f + side * (TextWidth(text, scale) / 2.0f + 24 + i * 2),
                    cy = h / 2.0f - 24 + i * 10;
        c.FillEllipse(cx, cy, 6, 3, Opaque(120, 180, 70));
      }
  return c;
}

}  // namespace

std::vector<NamedCanvas> MakeGuiPictures() {
  std::vector<NamedCanvas> out;
  out.push_back({"tools", Tools()});
  out.push_back({"auto", AutoGuide()});
  out.push_back({"titlescreen", Title()});
  out.push_back({"youdied", Banner("YOU DIED", Opaque(220, 40, 36), Opaque(30, 10, 14), false)});
  out.push_back({"victory", Banner("VICTORY!", Opaque(250, 210, 80), Opaque(20, 24, 50), true)});
  return out;
}

}  // namespace assetmaker
