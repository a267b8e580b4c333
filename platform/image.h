// Images for the 2D layer: one or more equal frames from a PNG, drawn with the 2D state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/draw2d_gl.h"
#include "platform/pixmap.h"

namespace platform {

// ---- Image flags ----
constexpr int MASKEDIMAGE = 1;    // pure black (0, 0, 0) pixels become transparent
constexpr int FILTEREDIMAGE = 2;  // linear filtering when drawn scaled or rotated (else nearest)
constexpr int DEFAULT_IMAGE_FLAGS = MASKEDIMAGE | FILTEREDIMAGE;

// An image: `frames` pictures of width x height pixels, each its own GL texture made on first
// draw, and a handle: the image's point placed at the draw position.
class TImage {
 public:
  TImage(std::vector<std::shared_ptr<TPixmap>> frames, int width, int height, int flags);
  // `cellCount` frames of width x height, cut at their first use from the cells of `sheet`, left
  // to right and top to bottom from cell `firstCell` (>= 0) on; cells beyond it are transparent.
  TImage(std::shared_ptr<const TPixmap> sheet, int firstCell, int cellCount, int width, int height,
         int flags);

  int width() const { return width_; }
  int height() const { return height_; }
  int frameCount() const { return int(frames_.size()); }
  int flags() const { return flags_; }
  // 0 <= index < frameCount. Cuts the frame at its first use: the main thread, as drawing.
  const TPixmap& frame(int index) const;
  float handleX = 0;  // pixels from the image's top-left, before scale and rotation
  float handleY = 0;

  void BindFrame(int index) const;  // GL context current

 private:
  std::shared_ptr<const TPixmap> sheet_;  // null when the frames were given whole
  int firstCell_ = 0;
  mutable std::vector<std::shared_ptr<TPixmap>> frames_;
  int width_, height_, flags_;
  mutable std::vector<std::unique_ptr<draw2d_gl::LazyTexture>> textures_;
};

// ---- Loading (needs no display: textures are made at the first draw) ----
// Any thread. Drawing, and letting go of the last reference to an image that was drawn (which
// deletes its textures), belong to the main thread.
// A one-frame image from a PNG; a missing or bad file answers nullptr and prints one line
// "IMAGE: [path] could not be read".
std::shared_ptr<TImage> LoadImage(const std::string& path, int flags = DEFAULT_IMAGE_FLAGS);
std::shared_ptr<TImage> LoadImage(const TPixmap& pixmap, int flags = DEFAULT_IMAGE_FLAGS);
// Frames of cellWidth x cellHeight cut from the PNG left to right, top to bottom, starting at cell
// `firstCell`. Cells asked for beyond the picture are transparent frames, with one line
// "IMAGE: [path] holds fewer than N cells"; a missing file or a cell size < 1 answers nullptr.
std::shared_ptr<TImage> LoadAnimImage(const std::string& path, int cellWidth, int cellHeight,
                                      int firstCell, int cellCount,
                                      int flags = DEFAULT_IMAGE_FLAGS);

// ---- Handles and sizes (a nullptr image is ignored / reads 0) ----
void SetImageHandle(TImage* image, float x, float y);
inline void SetImageHandle(const std::shared_ptr<TImage>& image, float x, float y) {
  SetImageHandle(image.get(), x, y);
}
void MidHandleImage(TImage* image);  // handle at the centre: (width / 2, height / 2)
inline void MidHandleImage(const std::shared_ptr<TImage>& image) { MidHandleImage(image.get()); }
int ImageWidth(const TImage* image);
inline int ImageWidth(const std::shared_ptr<TImage>& image) { return ImageWidth(image.get()); }
int ImageHeight(const TImage* image);
inline int ImageHeight(const std::shared_ptr<TImage>& image) { return ImageHeight(image.get()); }

// ---- Drawing ----
// Draws frame `frame` with its handle at (x, y) plus the origin, scaled, rotated, coloured and
// blended by the 2D state. A nullptr image or a frame outside 0..frameCount-1 draws nothing.
void DrawImage(const TImage* image, float x, float y, int frame = 0);
inline void DrawImage(const std::shared_ptr<TImage>& image, float x, float y, int frame = 0) {
  DrawImage(image.get(), x, y, frame);
}

}  // namespace platform
