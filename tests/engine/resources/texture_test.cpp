#include "engine/resources/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/render/gl_release.h"
#include "engine/engine_state.h"
#include "platform/console.h"
#include "platform/pixmap.h"
#include "tests/engine/test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/display_required.h"
#include "tests/support/fresh_state.h"

namespace {

using test_support::GLContext;
using test_support::ReadTexel;
using test_support::WritePng;
using testsupport::TempFolder;

// Every test starts with an empty cache and no filters, and leaves them so.
class TextureTest : public FreshState<resetEngineState> {
 protected:
  TempFolder dir;
};

// A sheet of 16 x 16 cells, each filled with a colour that names its cell: red = column,
// green = row, blue 200.
uint32_t CellColour(int x, int y) {
  return 0xFF000000u | (uint32_t(x / 16) << 16) | (uint32_t(y / 16) << 8) | 200u;
}

TEST_F(TextureTest, SizesAreRoundedUpToPowersOfTwo) {
  const std::string f = dir.file("odd.png");
  ASSERT_TRUE(WritePng(f, 100, 60, [](int, int) { return 0xFF808080u; }));
  auto tex = TTexture::LoadTexture(f, 1);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->TextureWidth(), 128);
  EXPECT_EQ(tex->TextureHeight(), 64);
  EXPECT_EQ(tex->no_frames, 1);
}

TEST_F(TextureTest, CacheAnswersTheSameTextureForTheSameFileAndFlags) {
  const std::string f = dir.file("sheet.png");
  ASSERT_TRUE(WritePng(f, 32, 32, CellColour));
  auto a = TTexture::LoadTexture(f, 5);
  auto b = TTexture::LoadTexture(f, 5);
  auto c = TTexture::LoadTexture(f, 1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Frame arguments are not part of the key: the first load wins.
  EXPECT_EQ(TTexture::LoadAnimTexture(f, 5, 16, 16, 0, 4), a);
  EXPECT_EQ(TTexture::tex_list().size(), 2u);
  // A texture whose settings changed after loading no longer matches.
  a->ScaleTexture(2, 4);
  EXPECT_FLOAT_EQ(a->u_scale, 0.5f);
  EXPECT_FLOAT_EQ(a->v_scale, 0.25f);
  EXPECT_NE(TTexture::LoadTexture(f, 5), a);
}

TEST_F(TextureTest, FiltersAddFlagsByFileName) {
  std::filesystem::create_directories(dir.path() / "gfx/tiles");
  std::filesystem::create_directories(dir.path() / "gfx/sprites");
  const std::string tiles = dir.file("gfx/tiles/tiles1.png");
  const std::string sprite = dir.file("gfx/sprites/Arrow.png");
  ASSERT_TRUE(WritePng(tiles, 16, 16, CellColour));
  ASSERT_TRUE(WritePng(sprite, 16, 16, CellColour));
  TTexture::TextureFilter("tiles", 16);
  EXPECT_EQ(TTexture::LoadTexture(tiles, 1)->flags, 17);
  EXPECT_EQ(TTexture::LoadTexture(sprite, 1)->flags, 1);
  TTexture::TextureFilter("", 8);
  EXPECT_EQ(TTexture::LoadTexture(sprite, 2)->flags, 10);
}

TEST_F(TextureTest, MissingOrCorruptFilesAnswerNullAndLeaveNoCacheEntry) {
  const std::string corrupt = dir.file("corrupt.png");
  {
    std::FILE* f = std::fopen(corrupt.c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\n this is not an image", f);
    std::fclose(f);
  }
  const std::string truncated = dir.file("truncated.png");
  ASSERT_TRUE(WritePng(truncated, 64, 64, CellColour));
  std::filesystem::resize_file(truncated, 60);

  platform::ConsoleCapture console;
  EXPECT_EQ(TTexture::LoadTexture(dir.file("absent.png"), 1), nullptr);
  EXPECT_EQ(TTexture::LoadTexture(corrupt, 1), nullptr);
  EXPECT_EQ(TTexture::LoadTexture(truncated, 5), nullptr);
  EXPECT_TRUE(TTexture::tex_list().empty());
  EXPECT_TRUE(console.contains("corrupt.png"));
  // A later good file of the same name loads normally.
  ASSERT_TRUE(WritePng(corrupt, 8, 8, CellColour));
  EXPECT_NE(TTexture::LoadTexture(corrupt, 1), nullptr);
  EXPECT_EQ(TTexture::tex_list().size(), 1u);
}

TEST_F(TextureTest, InvalidFrameLayoutsAnswerNull) {
  const std::string f = dir.file("sheet.png");
  ASSERT_TRUE(WritePng(f, 64, 32, CellColour));
  struct Case {
    int fw, fh, count;
  };
  const Case cases[] = {{0, 16, 1},   {16, 0, 1},  {-16, 16, 1},
                        {128, 16, 1}, {16, 64, 1}, {16, 16, 0}};
  platform::ConsoleCapture console;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fw) + "x" + std::to_string(c.fh) + " x" +
                 std::to_string(c.count));
    EXPECT_EQ(TTexture::LoadAnimTexture(f, 4, c.fw, c.fh, 0, c.count), nullptr);
    EXPECT_TRUE(TTexture::tex_list().empty());
  }
  EXPECT_FALSE(console.lines().empty());
}

TEST_F(TextureTest, AlphaFromBrightnessAndBlackMask) {
  // Opaque colours in a file without an alpha channel.
  const std::string rgb = dir.file("rgb.png");
  ASSERT_TRUE(WritePng(
      rgb, 4, 1,
      [](int x, int) {
        const uint32_t c[] = {0xFF0000u, 0x000000u, 0x010000u, 0xFFFFFFu};
        return c[x];
      },
      false));
  auto alpha = TTexture::LoadTexture(rgb, 2);
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->FrameTexels(0)->ReadPixel(0, 0) >> 24, 85u);
  EXPECT_EQ(alpha->FrameTexels(0)->ReadPixel(3, 0) >> 24, 255u);
  auto masked = TTexture::LoadTexture(rgb, 4);
  EXPECT_EQ(masked->FrameTexels(0)->ReadPixel(1, 0) >> 24, 0u);
  EXPECT_EQ(masked->FrameTexels(0)->ReadPixel(2, 0) >> 24, 255u);
  // Both: alpha from brightness, then black masked out.
  auto both = TTexture::LoadTexture(rgb, 6);
  EXPECT_EQ(both->FrameTexels(0)->ReadPixel(0, 0) >> 24, 255u);
  EXPECT_EQ(both->FrameTexels(0)->ReadPixel(1, 0) >> 24, 0u);
  // The frames of a sheet get theirs cell by cell; the decoded picture, shared with other
  // readers of the file, stays as it was.
  auto sheet = TTexture::LoadAnimTexture(rgb, 4 + 256, 1, 1, 0, 4);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->FrameTexels(1)->ReadPixel(0, 0) >> 24, 0u);
  EXPECT_EQ(sheet->FrameTexels(2)->ReadPixel(0, 0) >> 24, 255u);
  EXPECT_EQ(sheet->FrameTexels(4), nullptr);
  EXPECT_EQ(platform::SharedPixmap(rgb)->ReadPixel(1, 0) >> 24, 255u);
  // A file with its own alpha keeps it under flag 2.
  const std::string rgba = dir.file("rgba.png");
  ASSERT_TRUE(WritePng(rgba, 1, 1, [](int, int) { return 0x40FF0000u; }));
  EXPECT_EQ(TTexture::LoadTexture(rgba, 2)->FrameTexels(0)->ReadPixel(0, 0) >> 24, 0x40u);
}

TEST_F(TextureTest, BareNameInTheWorkingFolderIsFound) {
  std::shared_ptr<TTexture> tex;
  {
    const testsupport::WorkingFolder working(dir.path());
    ASSERT_TRUE(WritePng("bare.png", 4, 4, CellColour));
    tex = TTexture::LoadTexture("gfx\\sprites\\bare.png", 1);
  }
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->file, "bare.png");
  EXPECT_EQ(TTexture::FileAbs("a\\b.png"), std::filesystem::current_path().string() + "/a/b.png");
  EXPECT_EQ(TTexture::FileAbs("/abs/c.png"), "/abs/c.png");
}

TEST_F(TextureTest, CreatedMipmappedTextureCountsItsLevels) {
  auto tex = TTexture::CreateTexture(16, 16, 8, 1);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->CountMipmaps(), 4);
  EXPECT_EQ(tex->MipmapWidth(2), 4);
  EXPECT_EQ(tex->MipmapWidth(4), 1);
  EXPECT_EQ(tex->MipmapWidth(5), 0);
  EXPECT_EQ(tex->MipmapHeight(-1), 0);
  EXPECT_EQ(TTexture::tex_list().size(), 1u);
}

// ---- With an OpenGL context ----

class TextureGLTest : public TextureTest {
 protected:
  void SetUp() override {
    TextureTest::SetUp();
    if (!gl.ok()) GF_NO_DISPLAY("no OpenGL display");
  }
  GLContext gl;
};

TEST_F(TextureGLTest, AnimTextureCutsCellsRowByRowAndWraps) {
  const std::string f = dir.file("sheet.png");
  ASSERT_TRUE(WritePng(f, 64, 32, CellColour));
  struct Case {
    int first;
    std::vector<std::pair<int, int>> cells;
  };
  const Case cases[] = {
      {5, {{1, 1}, {2, 1}, {3, 1}}},
      {7, {{3, 1}, {0, 0}, {1, 0}}},  // past the last cell: back to the first row
      {9, {{1, 0}}},                  // a first frame past the cells wraps as well
  };
  int flags = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // Distinct flags keep the cache from answering the earlier load.
    auto tex =
        TTexture::LoadAnimTexture(f, flags, 16, 16, c.first, static_cast<int>(c.cells.size()));
    flags += 256;
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->no_frames, static_cast<int>(c.cells.size()));
    EXPECT_EQ(tex->TextureWidth(), 16);
    for (size_t i = 0; i < c.cells.size(); ++i) {
      const uint32_t name = tex->FrameName(static_cast<int>(i));
      ASSERT_NE(name, 0u);
      const uint32_t expected = 0xFF000000u | (uint32_t(c.cells[i].first) << 16) |
                                (uint32_t(c.cells[i].second) << 8) | 200u;
      EXPECT_EQ(ReadTexel(name, 8, 8), expected) << "frame " << i;
    }
    EXPECT_EQ(tex->FrameName(static_cast<int>(c.cells.size())), 0u);
  }
}

// A frame is uploaded straight from the decoded picture when its texels need nothing done, and
// from a masked (or resized) copy of its cell otherwise.
TEST_F(TextureGLTest, FramesUploadTheirCellWithTheMaskApplied) {
  struct Case {
    const char* name;
    int cell;                 // pixels a side
    uint32_t left, right;     // the two cells' colour in the file
    uint32_t texel0, texel1;  // what frames 0 and 1 hold
  };
  const Case cases[] = {
      {"already masked", 16, 0x00000000u, 0xFF808080u, 0x00000000u, 0xFF808080u},
      {"opaque black", 16, 0xFF000000u, 0xFF808080u, 0x00000000u, 0xFF808080u},
      {"translucent colour", 16, 0x40000000u, 0x40808080u, 0x00000000u, 0xFF808080u},
      {"cells resized", 12, 0x00000000u, 0xFF808080u, 0x00000000u, 0xFF808080u},
  };
  int flags = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string f = dir.file(std::string(c.name) + ".png");
    ASSERT_TRUE(
        WritePng(f, 2 * c.cell, c.cell, [&](int x, int) { return x < c.cell ? c.left : c.right; }));
    auto tex = TTexture::LoadAnimTexture(f, flags, c.cell, c.cell, 0, 2);
    flags += 256;
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->TextureWidth(), 16);
    EXPECT_EQ(ReadTexel(tex->FrameName(0), 15, 15), c.texel0);
    EXPECT_EQ(ReadTexel(tex->FrameName(1), 15, 15), c.texel1);
  }
}

// Frames are uploaded while the renderer binds layers: an upload must not change what is bound.
TEST_F(TextureGLTest, AFrameUploadedAtItsFirstUseLeavesTheBoundTextureBound) {
  const std::string f = dir.file("sheet.png");
  ASSERT_TRUE(WritePng(f, 32, 32, CellColour));
  auto tex = TTexture::LoadAnimTexture(f, 1, 16, 16, 0, 4);
  ASSERT_NE(tex, nullptr);
  GLuint other = 0;
  glGenTextures(1, &other);
  glBindTexture(GL_TEXTURE_2D, other);
  ASSERT_NE(tex->FrameName(2), 0u);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), other);
  glDeleteTextures(1, &other);
}

TEST_F(TextureGLTest, FreeTextureDeletesItsNames) {
  const std::string f = dir.file("sheet.png");
  ASSERT_TRUE(WritePng(f, 32, 32, CellColour));
  auto tex = TTexture::LoadAnimTexture(f, 1, 16, 16, 0, 4);
  ASSERT_NE(tex, nullptr);
  for (int frame = 0; frame < 4; ++frame) tex->FrameName(frame);
  const std::vector<uint32_t> names = tex->gltex;
  for (uint32_t n : names) EXPECT_TRUE(glIsTexture(n));
  tex->FreeTexture();
  for (uint32_t n : names) EXPECT_FALSE(glIsTexture(n));
  EXPECT_TRUE(tex->gltex.empty());
  EXPECT_EQ(tex->pixmap, nullptr);
  EXPECT_TRUE(TTexture::tex_list().empty());
  // Loading again makes a fresh texture.
  EXPECT_NE(TTexture::LoadTexture(f, 1), tex);
}

TEST_F(TextureGLTest, NamesOfATextureDroppedOnAnotherThreadAreDeletedOnTheMainThread) {
  const std::string f = dir.file("sheet.png");
  ASSERT_TRUE(WritePng(f, 16, 16, CellColour));
  auto tex = TTexture::LoadTexture(f, 1);
  ASSERT_NE(tex, nullptr);
  TTexture::tex_list().clear();
  const uint32_t name = tex->FrameName(0);
  std::thread([t = std::move(tex)]() mutable { t.reset(); }).join();
  EXPECT_TRUE(glIsTexture(name));  // no OpenGL call was made on the other thread
  EXPECT_GE(gl_release::PendingGLReleases(), 1);
  gl_release::DrainGLReleases();
  EXPECT_EQ(gl_release::PendingGLReleases(), 0);
  EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TextureTest, NamesOfAClosedDisplayAreNeverDeletedInTheNextOne) {
  const std::string f = dir.file("sheet.png");
  ASSERT_TRUE(WritePng(f, 16, 16, CellColour));
  std::shared_ptr<TTexture> old_tex;
  {
    GLContext first;
    if (!first.ok()) GF_NO_DISPLAY("no OpenGL display");
    old_tex = TTexture::LoadAnimTexture(f, 1, 8, 8, 0, 2);
    ASSERT_NE(old_tex, nullptr);
    ASSERT_NE(old_tex->FrameName(0), 0u);
    TTexture::tex_list().clear();
  }
  GLContext second;
  ASSERT_TRUE(second.ok());
  auto new_tex = TTexture::LoadTexture(f, 1);
  ASSERT_NE(new_tex, nullptr);
  ASSERT_TRUE(glIsTexture(new_tex->FrameName(0)));
  // A frame of the closed display's texture never drawn there gets no name in this one.
  EXPECT_EQ(old_tex->FrameName(1), 0u);
  old_tex.reset();  // its name may well be the number the new texture got
  gl_release::DrainGLReleases();
  EXPECT_TRUE(glIsTexture(new_tex->gltex[0]));
  EXPECT_EQ(gl_release::PendingGLReleases(), 0);
}

}  // namespace
