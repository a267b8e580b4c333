// Pixmaps: RGBA8 pictures in memory, read from PNG files through libpng. No GL: loading and
// editing work on any thread (room loaders included); a pixmap belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The widest and highest picture the decoder ever takes, in pixels: every sheet's frames, and the
// frame numbers and pixel offsets that name a place in a sheet, lie within it.
constexpr int MOST_PICTURE_SIDE = 16384;

// One RGBA8 picture, rows top to bottom, 4 bytes a pixel (red, green, blue, alpha).
// A plain value type: copying copies the pixels.
class TPixmap {
 public:
  TPixmap(int width, int height);  // all pixels 0 (transparent black); sizes < 0 become 0
  // A pixmap whose pixels are left as the allocator gives them, for a caller that writes every
  // one (a decoder, a copy): saves clearing memory that is about to be overwritten.
  static std::shared_ptr<TPixmap> Unfilled(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t* data() { return pixels_.data(); }  // width * height * 4 bytes
  const uint8_t* data() const { return pixels_.data(); }

  // Pixel as 0xAARRGGBB; a pixel outside the picture reads 0.
  uint32_t ReadPixel(int x, int y) const;
  // Sets the pixel from 0xAARRGGBB; a pixel outside the picture is ignored.
  void WritePixel(int x, int y, uint32_t argb);
  void Fill(uint32_t argb);  // every pixel set from 0xAARRGGBB

  // A copy of the rectangle (x, y, w, h) in pixels; parts outside this picture are transparent
  // black.
  std::shared_ptr<TPixmap> Window(int x, int y, int w, int h) const;
  // A copy scaled to w x h with nearest-pixel sampling (w or h < 1 gives an empty pixmap).
  std::shared_ptr<TPixmap> Resize(int w, int h) const;
  // A copy in which every pixel of colour (r, g, b) gets alpha 0 and every other pixel alpha 255.
  std::shared_ptr<TPixmap> Mask(int r, int g, int b) const;

 private:
  // Value-initialises nothing: sizing the vector leaves its bytes unset (the constructors say
  // when they are cleared).
  template <typename T>
  struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
      using other = UnsetAllocator<U>;
    };
    template <typename U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };
  struct UnsetTag {};
  TPixmap(int width, int height, UnsetTag);

  int width_;
  int height_;
  std::vector<uint8_t, UnsetAllocator<uint8_t>> pixels_;
};

// Reads a PNG file of any colour type and depth, converted to RGBA8: a copy of its shared pixmap
// (below), the caller's to change. A missing, unreadable or corrupt file answers nullptr and prints
// one line "PIXMAP: [path] could not be read", followed by ": " and the reason for a picture too
// large.
std::shared_ptr<TPixmap> LoadPixmap(const std::string& path);
// As LoadPixmap, but the shared picture itself (below) rather than a copy: for a reader that
// changes nothing.
std::shared_ptr<const TPixmap> LoadSharedPixmap(const std::string& path);
// The decoded picture of a PNG file, shared and never changed: a file is decoded once per launch
// and handed out again while it stays as it was (same size and modification time), so that the
// texture, the 2D image and whoever needs only the size of one file share one decode. Decoded
// pictures are kept while they take up to 128 MB together (the oldest let go first). Silent;
// nullptr when the file cannot be read. Any thread.
std::shared_ptr<const TPixmap> SharedPixmap(const std::string& path);
// Starts decoding the files on worker threads into the shared pictures above, in the order given,
// and returns at once: a later SharedPixmap or LoadPixmap of one finds it decoded, or waits for
// the decode under way instead of repeating it. Files that cannot be read are left to the later
// call, which reports them as before. Any thread.
void PrefetchPixmaps(std::vector<std::string> paths);
// Decodes a PNG file's bytes, read through the bounded reader; nullptr (silent) for anything that
// is not a whole, readable PNG. A picture wider or higher than the side limit, or over 64 MB
// decoded, is refused before its pixels are allocated, and `fault` (when given) says so.
std::shared_ptr<TPixmap> DecodePixmap(std::span<const uint8_t> bytes, std::string* fault = nullptr);
// The widest and highest picture the decoder takes, at most (and at first) MOST_PICTURE_SIDE: the
// display sets it to the largest texture its GL reports. Any thread.
void SetPixmapSideLimit(int pixels);
// A new pixmap of w x h transparent black pixels.
std::shared_ptr<TPixmap> CreatePixmap(int width, int height);
// Free-function forms of the TPixmap methods, as the game writes them.
inline std::shared_ptr<TPixmap> PixmapWindow(const TPixmap& p, int x, int y, int w, int h) {
  return p.Window(x, y, w, h);
}
inline std::shared_ptr<TPixmap> ResizePixmap(const TPixmap& p, int w, int h) {
  return p.Resize(w, h);
}
inline std::shared_ptr<TPixmap> MaskPixmap(const TPixmap& p, int r, int g, int b) {
  return p.Mask(r, g, b);
}
inline uint32_t ReadPixel(const TPixmap& p, int x, int y) { return p.ReadPixel(x, y); }
inline void WritePixel(TPixmap& p, int x, int y, uint32_t argb) { p.WritePixel(x, y, argb); }

}  // namespace platform
