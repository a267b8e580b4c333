// Test helper: PNG files written with libpng.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testfiles {

// Writes a PNG of the given libpng colour type and bit depth; `rows` holds the packed row bytes.
// For palette images `palette` holds RGB triples and `trns` the alpha of the first entries.
inline bool WritePng(const std::string& path, int width, int height, int colourType, int bitDepth,
                     const std::vector<std::vector<unsigned char>>& rows,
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
    for (const auto& row : rows) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// Writes an RGBA8 PNG from 0xAARRGGBB pixels, rows top to bottom.
inline bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<unsigned>& argb) {
    std::vector<std::vector<unsigned char>> rows(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned p = argb[size_t(y) * width + x];
            rows[y].insert(rows[y].end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                           static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)});
        }
    return WritePng(path, width, height, PNG_COLOR_TYPE_RGBA, 8, rows);
}

}  // namespace testfiles
