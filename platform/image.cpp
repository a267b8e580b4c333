// Images for the 2D layer: one or more equal frames from a PNG, drawn with the 2D state.
#include "platform/image.h"

#include <GL/glew.h>

#include <algorithm>

#include "platform/console.h"

namespace platform {
namespace {

// Makes the image's own pixmap ready to draw: with MASKEDIMAGE, black turns transparent.
std::shared_ptr<TPixmap> Prepared(std::shared_ptr<TPixmap> own, int flags) {
  // With MASKEDIMAGE, the loop walks the pixmap four bytes per pixel. It zeroes the fourth byte of
  // every pixel whose first three bytes are all zero. The pixels are changed in place, so callers
  // pass a pixmap that belongs to this image alone.
  if (flags & MASKEDIMAGE) {
    uint8_t* p = own->data();
    const size_t n = size_t(own->width()) * size_t(own->height());
    for (size_t i = 0; i < n; ++i, p += 4)
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) p[3] = 0;
  }
  return own;
}

}  // namespace

TImage::TImage(std::vector<std::shared_ptr<TPixmap>> frames, int width, int height, int flags)
    : frames_(std::move(frames)), width_(width), height_(height), flags_(flags) {
  // Each frame gets one texture slot. A slot stays null until BindFrame first draws that frame.
  textures_.resize(frames_.size());
}

TImage::TImage(std::shared_ptr<const TPixmap> sheet, int firstCell, int cellCount, int width,
               int height, int flags)
    : sheet_(std::move(sheet)),
      firstCell_(firstCell),
      frames_(size_t(std::max(cellCount, 0))),
      width_(width),
      height_(height),
      flags_(flags) {
  textures_.resize(frames_.size());
}

const TPixmap& TImage::frame(int index) const {
  // `cut` refers into the mutable frames_, so the pixmap stored below is reused by every later
  // call for this index.
  auto& cut = frames_[size_t(index)];
  if (cut) return *cut;
  // Cells that only partly fit at the right or bottom edge are dropped by the integer division.
  // Example: a 256 x 70 sheet with 32 x 32 cells gives across = 8 and cells = 16. With firstCell
  // 5, index 3 is cell 8, cut at (0, 32). Cell 16 or beyond becomes a fresh CreatePixmap instead.
  const int across = sheet_->width() / width_;
  const int cells = across * (sheet_->height() / height_);
  const int cell = firstCell_ + index;
  cut = cell < cells ? Prepared(sheet_->Window((cell % across) * width_, (cell / across) * height_,
                                               width_, height_),
                                flags_)
                     : CreatePixmap(width_, height_);
  return *cut;
}

void TImage::BindFrame(int index) const {
  auto& texture = textures_[size_t(index)];
  // The texture object is made at the first bind.
  if (!texture) texture = std::make_unique<draw2d_gl::LazyTexture>();
  // FILTEREDIMAGE picks linear filtering; without it, nearest.
  texture->Bind(frame(index), (flags_ & FILTEREDIMAGE) != 0);
}

std::shared_ptr<TImage> LoadImage(const TPixmap& pixmap, int flags) {
  // The caller's pixmap is copied into a new TPixmap, so masking never alters it.
  return std::make_shared<TImage>(std::vector{Prepared(std::make_shared<TPixmap>(pixmap), flags)},
                                  pixmap.width(), pixmap.height(), flags);
}

std::shared_ptr<TImage> LoadImage(const std::string& path, int flags) {
  const auto pixmap = SharedPixmap(path);
  if (!pixmap) {
    Print("IMAGE: [" + path + "] could not be read");
    return nullptr;
  }
  return LoadImage(*pixmap, flags);
}

std::shared_ptr<TImage> LoadAnimImage(const std::string& path, int cellWidth, int cellHeight,
                                      int firstCell, int cellCount, int flags) {
  const auto pixmap = SharedPixmap(path);
  // These checks come before the divisions by cell size below.
  if (!pixmap || cellWidth < 1 || cellHeight < 1 || firstCell < 0 || cellCount < 1) {
    Print("IMAGE: [" + path + "] could not be read");
    return nullptr;
  }
  const int across = pixmap->width() / cellWidth;
  const int cells = across * (pixmap->height() / cellHeight);
  // This is only a warning: the image is still built, and frame() gives the missing cells blank
  // pixmaps.
  if (firstCell + cellCount > cells)
    Print("IMAGE: [" + path + "] holds fewer than " + std::to_string(firstCell + cellCount) +
          " cells");
  // A sheet of thousands of tiles is drawn a few at a time: each frame is cut at its first draw.
  return std::make_shared<TImage>(pixmap, firstCell, cellCount, cellWidth, cellHeight, flags);
}

void SetImageHandle(TImage* image, float x, float y) {
  if (!image) return;
  image->handleX = x;
  image->handleY = y;
}

void MidHandleImage(TImage* image) {
  // Integer halves: a 5 x 7 image gets handle (2, 3).
  if (image) SetImageHandle(image, float(image->width() / 2), float(image->height() / 2));
}

int ImageWidth(const TImage* image) { return image ? image->width() : 0; }
int ImageHeight(const TImage* image) { return image ? image->height() : 0; }

void DrawImage(const TImage* image, float x, float y, int frame) {
  // frame is range-checked here because BindFrame and frame() index their vectors without checks.
  if (!image || frame < 0 || frame >= image->frameCount()) return;
  // When Apply2DState reports false, nothing is bound or drawn.
  if (!draw2d_gl::Apply2DState(true)) return;
  image->BindFrame(frame);
  // The quad spans from minus the handle to size minus the handle in local space, so the handle
  // lands on (x, y). Example: a mid-handled 32 x 32 image covers -16..16.
  const float x0 = -image->handleX, y0 = -image->handleY;
  glBegin(GL_QUADS);
  draw2d_gl::Quad(draw2d_gl::CurrentTransform(x, y), x0, y0, x0 + float(image->width()),
                  y0 + float(image->height()));
  glEnd();
}

}  // namespace platform
