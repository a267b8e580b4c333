// Test helper shared by every suite: PNG files written with libpng.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace testfiles {

// Writes a PNG of the given libpng colour type and bit depth, row y's packed bytes from row(y),
// one row at a time (a picture of any size without holding it whole). For palette images
// `palette` holds RGB triples and `trns` the alpha of the first entries.
inline bool WritePngRows(const std::string& path, int width, int height, int colourType,
                         int bitDepth, const std::function<const unsigned char*(int y)>& row,
                         const std::vector<unsigned char>& palette = {},
                         const std::vector<unsigned char>& trns = {}) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> pal;
  if (!palette.empty()) {
    for (size_t i = 0; i + 2 < palette.size(); i += 3)
      pal.push_back(png_color{palette[i], palette[i + 1], palette[i + 2]});
    png_set_PLTE(png, info, pal.data(), int(pal.size()));
  }
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), int(trns.size()), nullptr);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, row(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

// The same with every row given: `rows` holds the packed row bytes, one entry per row.
inline bool WritePng(const std::string& path, int width, int height, int colourType, int bitDepth,
                     const std::vector<std::vector<unsigned char>>& rows,
                     const std::vector<unsigned char>& palette = {},
                     const std::vector<unsigned char>& trns = {}) {
  if (rows.size() != size_t(height)) return false;
  return WritePngRows(
      path, width, height, colourType, bitDepth, [&rows](int y) { return rows[size_t(y)].data(); },
      palette, trns);
}

// Writes an 8-bit PNG of w x h whose pixel (x, y) is colour(x, y) as 0xAARRGGBB. With `alpha`
// false the file is RGB (no alpha channel) and the colour's alpha is ignored.
inline bool WritePixelPng(const std::string& path, int width, int height,
                          const std::function<std::uint32_t(int, int)>& colour, bool alpha = true) {
  const int channels = alpha ? 4 : 3;
  std::vector<std::vector<unsigned char>> rows(
      height, std::vector<unsigned char>(size_t(width) * channels));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = colour(x, y);
      unsigned char* p = &rows[y][size_t(x) * channels];
      p[0] = (c >> 16) & 255;
      p[1] = (c >> 8) & 255;
      p[2] = c & 255;
      if (alpha) p[3] = (c >> 24) & 255;
    }
  return WritePng(path, width, height, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, 8, rows);
}

// Writes an RGBA8 PNG from 0xAARRGGBB pixels, rows top to bottom.
inline bool WriteRgbaPng(const std::string& path, int width, int height,
                         const std::vector<unsigned>& argb) {
  return WritePixelPng(path, width, height,
                       [&](int x, int y) { return argb[size_t(y) * width + x]; });
}

}  // namespace testfiles
