/*
 * Implements the colour helpers and the Canvas pixel operations. Every write goes through `Set`,
 * which drops coordinates outside the picture. Shapes therefore scan a bounding box and test each
 * pixel centre (x + 0.5, y + 0.5) against the shape. The colour helpers lift results that would be
 * visible pure black to (1, 1, 1). To combine canvases, `Draw` blends non-transparent pixels,
 * `Paste` overwrites everything, and `Crop`, `MirroredX` and `Rotated` return new canvases.
 */
#include "tools/assetmaker/canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/assetmaker/dmath.h"

namespace assetmaker {

namespace {
// Adding 0.5 before the truncating cast rounds to nearest after clamping: 127.6 becomes 128, -3
// becomes 0, and 300 becomes 255.
uint8_t Clamp8(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }
}  // namespace

Rgba Opaque(int r, int g, int b) {
  Rgba c{Clamp8(static_cast<float>(r)), Clamp8(static_cast<float>(g)),
         Clamp8(static_cast<float>(b)), 255};
  if (c.r == 0 && c.g == 0 && c.b == 0) c = {1, 1, 1, 255};
  return c;
}

Rgba WithAlpha(int r, int g, int b, int a) {
  return {Clamp8(static_cast<float>(r)), Clamp8(static_cast<float>(g)),
          Clamp8(static_cast<float>(b)), Clamp8(static_cast<float>(a))};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  auto m = [t](uint8_t x, uint8_t y) { return Clamp8(x + (static_cast<float>(y) - x) * t); };
  Rgba c{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
  // Only an opaque result is lifted, so a partly transparent mix may still come out black.
  if (c.a == 255 && c.r == 0 && c.g == 0 && c.b == 0) c = {1, 1, 1, 255};
  return c;
}

Rgba Shade(Rgba c, float f) {
  Rgba s{Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a};
  // The lift applies to any visible alpha, not only opaque: `Shade(Opaque(1, 1, 1), 0.2)` rounds
  // each channel to 0 and is lifted back to (1, 1, 1).
  if (s.a > 0 && s.r == 0 && s.g == 0 && s.b == 0) s = {1, 1, 1, s.a};
  return s;
}

// The pixel count is computed in `size_t` so that width times height cannot overflow `int`, and
// each `Rgba` default-initialises to (0, 0, 0, 0).
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

Rgba Canvas::Get(int x, int y) const {
  if (!Inside(x, y)) return {};
  // Row-major layout: pixel (x, y) is stored at index y * width + x.
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::Set(int x, int y, Rgba c) {
  if (!Inside(x, y)) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::Blend(int x, int y, Rgba c) {
  if (!Inside(x, y) || c.a == 0) return;
  Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
  // An opaque source or an empty destination is a plain copy; this also avoids dividing by an
  // output alpha of zero.
  if (c.a == 255 || d.a == 0) {
    d = c;
    return;
  }
  // Straight-alpha "over": the output alpha is sa + da(1 - sa), and each channel is the
  // alpha-weighted sum divided by it. Example: source alpha 128 over an opaque pixel gives oa = 1
  // and each channel ≈ 0.502·s + 0.498·t.
  const float sa = c.a / 255.0f, da = d.a / 255.0f;
  const float oa = sa + da * (1 - sa);
  auto ch = [&](uint8_t s, uint8_t t) { return Clamp8((s * sa + t * da * (1 - sa)) / oa); };
  d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), Clamp8(oa * 255)};
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
  // The loop bounds are clamped to the canvas, and a zero or negative width or height draws
  // nothing.
  for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) Set(i, j, c);
}

void Canvas::FillCircle(float cx, float cy, float radius, Rgba c) {
  FillEllipse(cx, cy, radius, radius, c);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
  // A zero or negative radius draws nothing and also prevents division by zero below.
  if (rx <= 0 || ry <= 0) return;
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // The pixel centre is tested in coordinates scaled to the unit circle. With centre (2, 2)
      // and radius 1, pixel (1, 1) gives 0.25 + 0.25 ≤ 1 and is set, while pixel (0, 2) gives dx =
      // -1.5 and is not.
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Set(x, y, c);
    }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float thickness, Rgba c) {
  // The radius never drops below half a pixel, so a thin line still sets the pixels whose centres
  // lie on the segment.
  const float r = std::max(0.5f, thickness * 0.5f);
  const int minx = static_cast<int>(std::floor(std::min(x0, x1) - r)),
            maxx = static_cast<int>(std::ceil(std::max(x0, x1) + r));
  const int miny = static_cast<int>(std::floor(std::min(y0, y1) - r)),
            maxy = static_cast<int>(std::ceil(std::max(y0, y1) + r));
  const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Projects the pixel centre onto the segment and clamps to [0, 1], so distance past an end
      // is measured to that endpoint, giving round caps; a zero-length segment becomes a disc.
      float t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
      t = std::clamp(t, 0.0f, 1.0f);
      const float ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= r * r) Set(x, y, c);
    }
}

void Canvas::FillPolygon(const std::vector<float>& xy, Rgba c) {
  const size_t n = xy.size() / 2;
  // With fewer than three points nothing is drawn, and an odd trailing value is ignored.
  if (n < 3) return;
  float miny = xy[1], maxy = xy[1], minx = xy[0], maxx = xy[0];
  for (size_t i = 0; i < n; ++i) {
    minx = std::min(minx, xy[2 * i]);
    maxx = std::max(maxx, xy[2 * i]);
    miny = std::min(miny, xy[2 * i + 1]);
    maxy = std::max(maxy, xy[2 * i + 1]);
  }
  for (int y = static_cast<int>(std::floor(miny)); y <= static_cast<int>(std::ceil(maxy)); ++y)
    for (int x = static_cast<int>(std::floor(minx)); x <= static_cast<int>(std::ceil(maxx)); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      bool in = false;
      // Casts a ray rightward from the pixel centre and toggles on each edge it crosses. The
      // straddle test guarantees yi != yj, so the division is safe.
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
      }
      if (in) Set(x, y, c);
    }
}

void Canvas::Draw(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const Rgba c = src.Get(x, y);
      // Only pixels with alpha > 0 are blended, so the source's transparent areas leave the
      // destination untouched.
      if (c.a > 0) Blend(dx + x, dy + y, c);
    }
}

void Canvas::Paste(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) Set(dx + x, dy + y, src.Get(x, y));
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.Set(i, j, Get(x + i, y + j));
  return out;
}

Canvas Canvas::MirroredX() const {
  Canvas out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, Get(x, y));
  return out;
}

Canvas Canvas::Rotated(float degrees, float cx, float cy) const {
  Canvas out(width_, height_);
  const float a = Rad(degrees), ca = Cos(a), sa = Sin(a);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Inverse rotation of the destination pixel centre into the source.
      const float px = x + 0.5f - cx, py = y + 0.5f - cy;
      const float sx = ca * px + sa * py + cx, sy = -sa * px + ca * py + cy;
      // Flooring picks the source pixel that contains the point. Destination pixels whose source
      // falls outside become transparent, and because the size is kept, rotated corners are cut
      // off.
      out.Set(x, y, Get(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
    }
  return out;
}

void Canvas::Outline(Rgba c) {
  // The solid mask is taken before any writes, so outline pixels added during the pass do not
  // count as solid and the outline stays one pixel wide.
  std::vector<uint8_t> solid(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); ++i) solid[i] = pixels_[i].a > 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (solid[static_cast<size_t>(y) * width_ + x]) continue;
      auto at = [&](int i, int j) {
        return Inside(i, j) && solid[static_cast<size_t>(j) * width_ + i];
      };
      if (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1)) Set(x, y, c);
    }
}

void Canvas::ClearTransparent() {
  // Zeroes the colour of alpha-0 pixels; for example, (200, 10, 10, 0) becomes (0, 0, 0, 0).
  for (Rgba& p : pixels_)
    if (p.a == 0) p = {};
}

}  // namespace assetmaker
