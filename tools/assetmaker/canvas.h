// An RGBA8 picture in memory and the few drawing operations the asset maker's art is built from.
// Coordinates are pixels, x right and y down, (0, 0) the top-left pixel. Every operation clips to
// the picture, so callers may draw partly outside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetmaker {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// Opaque colour from 0-255 components; a visible colour in masked sheets must not be (0, 0, 0),
// so Opaque lifts pure black to (1, 1, 1).
Rgba Opaque(int r, int g, int b);
// Colour with alpha, for sheets that carry a real alpha channel.
Rgba WithAlpha(int r, int g, int b, int a);
// Linear mix of two colours (t = 0 gives a, 1 gives b), alpha mixed as well.
Rgba Mix(Rgba a, Rgba b, float t);
// Colour scaled in brightness by f (1 keeps it), clamped, alpha kept; never pure black when opaque.
Rgba Shade(Rgba c, float f);

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);  // filled with transparent black (0, 0, 0, 0)

  int width() const { return width_; }
  int height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgba Get(int x, int y) const;      // transparent black outside
  void Set(int x, int y, Rgba c);    // replaces the pixel; ignored outside
  void Blend(int x, int y, Rgba c);  // "over" compositing by c's alpha
  const std::vector<Rgba>& pixels() const { return pixels_; }
  std::vector<Rgba>& pixels() { return pixels_; }

  void FillRect(int x, int y, int w, int h, Rgba c);
  void FillCircle(float cx, float cy, float radius, Rgba c);  // pixel centres within radius
  void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
  // A line of the given thickness (a capsule): pixel centres within thickness/2 of the segment.
  void Line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
  void Pixel(float x, float y, Rgba c) { Set(static_cast<int>(x), static_cast<int>(y), c); }
  // Convex or concave polygon, even-odd rule at pixel centres.
  void FillPolygon(const std::vector<float>& xy, Rgba c);

  // Copies src (opaque pixels only, alpha > 0) with its top-left at (dx, dy).
  void Draw(const Canvas& src, int dx, int dy);
  // Copies every pixel of src, transparent ones included.
  void Paste(const Canvas& src, int dx, int dy);
  Canvas Crop(int x, int y, int w, int h) const;
  Canvas MirroredX() const;
  // Nearest-neighbour rotation by degrees clockwise about (cx, cy), same size.
  Canvas Rotated(float degrees, float cx, float cy) const;

  // Adds a one-pixel outline of colour c around every pixel with alpha > 0 (4-neighbourhood),
  // on transparent pixels only.
  void Outline(Rgba c);
  // Makes every fully transparent pixel (0, 0, 0, 0): the background rule of every sheet.
  void ClearTransparent();

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace assetmaker

namespace assetmaker {

// A picture and the file name (without folder or extension) it is saved under.
struct NamedCanvas {
  std::string name;
  Canvas canvas;
};

}  // namespace assetmaker
