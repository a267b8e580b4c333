/*
 * Encodes canvases as PNG in memory and writes byte buffers into the data folder, counting
 * written, unchanged and failed files. EncodePng gives libpng a callback that appends to a vector.
 * Output::Write replaces a file, through a temporary sibling and a rename, only when its bytes
 * differ. An empty buffer, which EncodePng returns on failure, counts as a failure.
 */
#include "tools/assetmaker/output.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assetmaker {

namespace {

// libpng write callback set by png_set_write_fn; the io pointer is the output vector, so each
// chunk libpng emits is appended in order.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// All output already sits in the vector, so a flush has nothing to do.
void NoFlush(png_structp) {}

// Returns false only when the file cannot be opened, so a missing target just compares as
// different in Write.
bool ReadWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return out;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(canvas.height()));
  // libpng reports errors by longjmp; nothing here owns memory that the jump would leak.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return out;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
               static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  // Rows point straight into the canvas pixels at 4 bytes per pixel; a width of 256 gives a row
  // stride of 1024 bytes.
  auto* base = reinterpret_cast<png_bytep>(const_cast<Rgba*>(canvas.pixels().data()));
  for (int y = 0; y < canvas.height(); ++y)
    rows[static_cast<size_t>(y)] = base + static_cast<size_t>(y) * canvas.width() * 4;
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool Output::Write(const std::string& relative_path, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(data_dir_) / relative_path;
  if (bytes.empty()) {
    std::printf("ASSETS: [%s] has no content, not written\n", relative_path.c_str());
    ++failed_;
    return false;
  }
  std::vector<uint8_t> old;
  // Equal bytes leave the file and its modification time untouched.
  if (ReadWhole(path, old) && old == bytes) {
    ++unchanged_;
    return true;
  }
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // The temporary sits in the target's folder, so the rename stays in one folder and a partly
  // written file never takes the target's name.
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::printf("ASSETS: [%s] could not be written\n", path.string().c_str());
      ++failed_;
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    std::printf("ASSETS: [%s] could not be renamed into place: %s\n", path.string().c_str(),
                ec.message().c_str());
    fs::remove(temp, ec);
    ++failed_;
    return false;
  }
  ++written_;
  return true;
}

bool Output::CopyFile(const std::string& source, const std::string& relative_path) {
  std::vector<uint8_t> bytes;
  // An empty source is refused here, so the one message names both the source and the target.
  if (!ReadWhole(source, bytes) || bytes.empty()) {
    std::printf("ASSETS: [%s] could not be read, [%s] not made\n", source.c_str(),
                relative_path.c_str());
    ++failed_;
    return false;
  }
  return Write(relative_path, bytes);
}

}  // namespace assetmaker
