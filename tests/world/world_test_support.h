#pragma once
// Shared helpers of the world tests: a temporary working folder laid out like the game's data folder,
// PNG tile sheets of chosen sizes, and a reset of the world's program-wide state.

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "world/edit_batch.h"
#include "world/editor_link.h"
#include "world/program_state.h"
#include "world/tile_props.h"

namespace worldtest {

// Writes a w by h PNG (opaque black) at path. Only the size matters to the code under test.
inline bool writePng(const std::string& path, int w, int h) {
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(w) * 3, 0);
    for (int y = 0; y < h; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// Resets the world's program-wide state that the tests touch.
inline void resetWorldState() {
    setCurrentRoom(nullptr);
    TileProps::sets = {};
    EditBatch::undo.clear();
    EditorLink::mode = 0;
    EditorLink::selHeight = 0;
    EditorLink::resetLayerList = nullptr;
}

// A fresh temporary folder with "map" and "gfx/tiles", made the working folder for the test; the
// world's program-wide state is reset before and after.
class WorkFolder : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorldState();
        old_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "gf_world_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "map");
        std::filesystem::create_directories(dir_ / "gfx" / "tiles");
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        resetWorldState();
    }

    // The shipped sheet sizes: tiles1.png 1024 wide (4096 tiles), tiles2-4.png 256 wide (256 tiles).
    // The height is not looked at, so the sheets are one tile high to keep the tests quick.
    void writeStandardSheets() {
        ASSERT_TRUE(writePng("gfx/tiles/tiles1.png", 1024, 16));
        for (int n = 2; n <= 4; ++n) ASSERT_TRUE(writePng("gfx/tiles/tiles" + std::to_string(n) + ".png", 256, 16));
    }

    std::filesystem::path dir_;
    std::filesystem::path old_;
};

}  // namespace worldtest
