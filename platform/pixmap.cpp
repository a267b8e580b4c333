// Pixmaps: RGBA8 pictures in memory, read from PNG files through libpng.
#include "platform/pixmap.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "platform/thread.h"

namespace platform {

TPixmap::TPixmap(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

TPixmap::TPixmap(int width, int height, UnsetTag)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {}

std::shared_ptr<TPixmap> TPixmap::Unfilled(int width, int height) {
  return std::shared_ptr<TPixmap>(new TPixmap(width, height, UnsetTag{}));
}

uint32_t TPixmap::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
}

void TPixmap::WritePixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = uint8_t(argb >> 16);
  p[1] = uint8_t(argb >> 8);
  p[2] = uint8_t(argb);
  p[3] = uint8_t(argb >> 24);
}

void TPixmap::Fill(uint32_t argb) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) WritePixel(x, y, argb);
}

std::shared_ptr<TPixmap> TPixmap::Window(int x, int y, int w, int h) const {
  // Rows are copied whole; only a window reaching outside this picture needs clearing first.
  const bool inside = x >= 0 && y >= 0 && int64_t(x) + w <= width_ && int64_t(y) + h <= height_;
  auto out = inside ? Unfilled(w, h) : std::make_shared<TPixmap>(w, h);
  const int x0 = std::max(x, 0), x1 = int(std::min<int64_t>(int64_t(x) + out->width_, width_));
  const int y0 = std::max(y, 0), y1 = int(std::min<int64_t>(int64_t(y) + out->height_, height_));
  if (x0 >= x1) return out;
  const size_t rowBytes = size_t(x1 - x0) * 4;
  for (int sy = y0; sy < y1; ++sy)
    std::memcpy(&out->pixels_[(size_t(sy - y) * size_t(out->width_) + size_t(x0 - x)) * 4],
                &pixels_[(size_t(sy) * size_t(width_) + size_t(x0)) * 4], rowBytes);
  return out;
}

std::shared_ptr<TPixmap> TPixmap::Resize(int w, int h) const {
  auto out = std::make_shared<TPixmap>(w, h);
  if (width_ == 0 || height_ == 0) return out;
  for (int j = 0; j < out->height_; ++j) {
    const int sy = int((int64_t(j) * height_) / out->height_);
    for (int i = 0; i < out->width_; ++i) {
      const int sx = int((int64_t(i) * width_) / out->width_);
      out->WritePixel(i, j, ReadPixel(sx, sy));
    }
  }
  return out;
}

std::shared_ptr<TPixmap> TPixmap::Mask(int r, int g, int b) const {
  auto out = std::make_shared<TPixmap>(*this);
  for (size_t i = 0; i + 3 < out->pixels_.size(); i += 4) {
    uint8_t* p = &out->pixels_[i];
    p[3] = (p[0] == r && p[1] == g && p[2] == b) ? 0 : 255;
  }
  return out;
}

std::shared_ptr<TPixmap> CreatePixmap(int width, int height) {
  return std::make_shared<TPixmap>(width, height);
}

namespace {

// The bounds of a decoded picture. Every picture of the game is far below them (the largest is
// 1024 x 1024, 4 MB); the side limit drops to the largest texture the display's GL takes.
constexpr int kMostSide = MOST_PICTURE_SIDE;
constexpr size_t kMostPrefetchers = 4;
constexpr uint64_t kMostBytes = uint64_t(64) << 20;
constexpr size_t kMostFileBytes = size_t(256) << 20;  // a PNG file larger is not even read
std::atomic<int> sideLimit{kMostSide};

// libpng reports errors by longjmp; nothing with a destructor may live between setjmp and the
// reads.
void PngError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }
void PngWarning(png_structp, png_const_charp) {}

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Decodes into `pixels`, which the caller sized; false on any libpng error. Kept free of
// objects with destructors because libpng leaves it by longjmp.
bool ReadRows(png_structp png, png_infop info, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

// Deflate packs at most about 1032 bytes into one: a file too small to hold the rows its header
// claims is corrupt, and is refused before the pixels are allocated.
bool PlausibleSize(png_structp png, png_infop info, size_t fileSize) {
  const double stored =
      double(png_get_image_height(png, info)) * double(png_get_rowbytes(png, info) + 1);
  return stored <= double(fileSize) * 1100.0 + 65536.0;
}

// libpng's read callback: the next bytes of the file through the bounded reader. A file that ends
// early is a libpng error, which leaves the decode by longjmp.
void ReadFromStream(png_structp png, png_bytep out, png_size_t count) {
  auto* in = static_cast<ByteReader*>(png_get_io_ptr(png));
  const auto bytes = in->ReadBytes(count);
  if (bytes.size() != count) png_error(png, "the file ends early");
  std::memcpy(out, bytes.data(), count);
}

bool ReadHeader(png_structp png, png_infop info, size_t fileSize, png_uint_32& w, png_uint_32& h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  if (!PlausibleSize(png, info, fileSize)) return false;
  int depth = 0, colour = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
  if (depth == 16) png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == size_t(w) * 4;
}

}  // namespace

void SetPixmapSideLimit(int pixels) { sideLimit = std::clamp(pixels, 1, kMostSide); }

namespace {

// Decoded pictures by path, with the file's size and modification time when it was read.
struct Decoded {
  long long size = 0;
  std::filesystem::file_time_type written;
  std::shared_ptr<const TPixmap> pixmap;
};
constexpr size_t kKeptBytesLimit = size_t(128) << 20;
std::mutex decodedMutex;
std::map<std::string, Decoded> decoded;
std::deque<std::string> decodedOrder;  // oldest first
size_t decodedBytes = 0;
// Files some thread is decoding now: another asking for one waits for that decode instead of
// repeating it.
std::set<std::string> decoding;
std::condition_variable decodingEnded;

size_t bytesOf(const TPixmap& p) { return size_t(p.width()) * size_t(p.height()) * 4; }

// Keeps `pixmap` as the decode of `path`, letting the oldest others go while the kept pictures
// take more than the limit. The caller holds decodedMutex.
void keepDecoded(const std::string& path, long long size, std::filesystem::file_time_type written,
                 const std::shared_ptr<const TPixmap>& pixmap) {
  const auto found = decoded.find(path);
  if (found != decoded.end()) {
    decodedBytes -= bytesOf(*found->second.pixmap);
    found->second = {size, written, pixmap};
  } else {
    decoded.emplace(path, Decoded{size, written, pixmap});
    decodedOrder.push_back(path);
  }
  decodedBytes += bytesOf(*pixmap);
  while (decodedBytes > kKeptBytesLimit && decodedOrder.size() > 1) {
    const std::string oldest = decodedOrder.front();
    decodedOrder.pop_front();
    if (oldest == path) {
      decodedOrder.push_back(path);  // the picture just read stays
      continue;
    }
    const auto entry = decoded.find(oldest);
    if (entry == decoded.end()) continue;
    decodedBytes -= bytesOf(*entry->second.pixmap);
    decoded.erase(entry);
  }
}

// The shared decode of a file, decoding it when it is new or has changed since; `fault` says why a
// readable file was refused.
std::shared_ptr<const TPixmap> sharedDecode(const std::string& path, std::string* fault) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return nullptr;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return nullptr;
  {
    std::unique_lock<std::mutex> lock(decodedMutex);
    decodingEnded.wait(lock, [&] { return !decoding.contains(path); });
    const auto found = decoded.find(path);
    // A picture decoded before the side limit was lowered is decoded (and refused) again.
    if (found != decoded.end() && found->second.size == static_cast<long long>(size) &&
        found->second.written == written && found->second.pixmap->width() <= sideLimit &&
        found->second.pixmap->height() <= sideLimit)
      return found->second.pixmap;
    decoding.insert(path);
  }
  // The file leaves the decoding set however the decode ends, or its waiters would wait forever.
  struct DecodeEnd {
    const std::string& path;
    std::shared_ptr<const TPixmap> pixmap;
    long long size;
    std::filesystem::file_time_type written;
    ~DecodeEnd() {
      {
        const std::lock_guard<std::mutex> lock(decodedMutex);
        if (pixmap) keepDecoded(path, size, written, pixmap);
        decoding.erase(path);
      }
      decodingEnded.notify_all();
    }
  } end{path, nullptr, static_cast<long long>(size), written};
  const auto bytes = LoadFile(path, kMostFileBytes);
  end.pixmap = bytes ? DecodePixmap(*bytes, fault) : nullptr;
  return end.pixmap;
}

// The worker threads of PrefetchPixmaps; at the program's end they finish before the decodes
// above go.
std::vector<std::shared_ptr<TThread>>& prefetchers() {
  static std::vector<std::shared_ptr<TThread>> threads;
  return threads;
}

}  // namespace

std::shared_ptr<const TPixmap> SharedPixmap(const std::string& path) {
  return sharedDecode(path, nullptr);
}

void PrefetchPixmaps(std::vector<std::string> paths) {
  if (paths.empty()) return;
  struct Queue {
    std::vector<std::string> paths;
    std::atomic<size_t> next{0};
  };
  auto queue = std::make_shared<Queue>();
  queue->paths = std::move(paths);
  const size_t cores = std::max(std::thread::hardware_concurrency(), 2u);
  const size_t workers = std::min({queue->paths.size(), cores / 2, kMostPrefetchers});
  static std::mutex threadsMutex;
  const std::lock_guard<std::mutex> lock(threadsMutex);
  auto& threads = prefetchers();
  std::erase_if(threads, [](const std::shared_ptr<TThread>& t) { return !t->Running(); });
  for (size_t i = 0; i < workers; ++i)
    threads.push_back(CreateThread([queue] {
      for (size_t k = queue->next++; k < queue->paths.size(); k = queue->next++)
        sharedDecode(queue->paths[k], nullptr);
    }));
}

std::shared_ptr<const TPixmap> LoadSharedPixmap(const std::string& path) {
  std::string fault;
  auto shared = sharedDecode(path, &fault);
  if (!shared)
    Print("PIXMAP: [" + path + "] could not be read" + (fault.empty() ? "" : ": ") + fault);
  return shared;
}

std::shared_ptr<TPixmap> LoadPixmap(const std::string& path) {
  const auto shared = LoadSharedPixmap(path);
  return shared ? std::make_shared<TPixmap>(*shared) : nullptr;
}

std::shared_ptr<TPixmap> DecodePixmap(std::span<const uint8_t> bytes, std::string* fault) {
  auto fail = []() -> std::shared_ptr<TPixmap> { return nullptr; };
  ByteReader in(bytes);
  const auto sig = in.ReadBytes(8);
  if (!in.ok() || png_sig_cmp(sig.data(), 0, 8) != 0) return fail();

  PngReader r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!r.png) return fail();
  r.info = png_create_info_struct(r.png);
  if (!r.info) return fail();
  png_set_read_fn(r.png, &in, ReadFromStream);
  png_set_sig_bytes(r.png, 8);
  // Refuse absurd sizes before allocating (a corrupt header must not exhaust memory).
  png_set_user_limits(r.png, kMostSide, kMostSide);

  png_uint_32 w = 0, h = 0;
  if (!ReadHeader(r.png, r.info, bytes.size(), w, h) || w == 0 || h == 0) return fail();
  // A few kilobytes of deflated rows can stand for gigabytes of pixels: the decoded size is
  // bounded before anything is allocated for it.
  const int side = sideLimit;
  if (w > png_uint_32(side) || h > png_uint_32(side) || uint64_t(w) * h * 4 > kMostBytes) {
    if (fault)
      *fault = std::to_string(w) + " x " + std::to_string(h) + " pixels, more than a picture " +
               "may have (" + std::to_string(side) + " a side, " +
               std::to_string(kMostBytes >> 20) + " MB decoded)";
    return fail();
  }
  auto pixmap = TPixmap::Unfilled(int(w), int(h));
  std::vector<png_bytep> rows(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixmap->data() + size_t(y) * w * 4;
  if (!ReadRows(r.png, r.info, rows)) return fail();
  return pixmap;
}

}  // namespace platform
