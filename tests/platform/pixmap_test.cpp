#include "platform/pixmap.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/console.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::LoadPixmap;
using testsupport::TempFolder;

struct PngCase {
  const char* name;
  int colourType;
  int depth;
  std::vector<std::vector<unsigned char>> rows;  // two pixels in one row
  std::vector<unsigned char> palette;
  std::vector<unsigned char> trns;
  uint32_t expected[2];  // 0xAARRGGBB
};

TEST(PixmapLoad, EveryColourTypeBecomesRgba8) {
  const std::vector<PngCase> cases = {
      {"rgba8",
       PNG_COLOR_TYPE_RGBA,
       8,
       {{10, 20, 30, 40, 250, 251, 252, 253}},
       {},
       {},
       {0x280A141Eu, 0xFDFAFBFCu}},
      {"rgb8",
       PNG_COLOR_TYPE_RGB,
       8,
       {{10, 20, 30, 200, 100, 0}},
       {},
       {},
       {0xFF0A141Eu, 0xFFC86400u}},
      {"rgb16",
       PNG_COLOR_TYPE_RGB,
       16,
       {{0xAB, 0, 0x12, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0}},
       {},
       {},
       {0xFFAB12FFu, 0xFF000080u}},
      {"gray8", PNG_COLOR_TYPE_GRAY, 8, {{0, 77}}, {}, {}, {0xFF000000u, 0xFF4D4D4Du}},
      {"gray1", PNG_COLOR_TYPE_GRAY, 1, {{0x40}}, {}, {}, {0xFF000000u, 0xFFFFFFFFu}},
      {"grayalpha",
       PNG_COLOR_TYPE_GRAY_ALPHA,
       8,
       {{100, 50, 200, 255}},
       {},
       {},
       {0x32646464u, 0xFFC8C8C8u}},
      {"palette4",
       PNG_COLOR_TYPE_PALETTE,
       4,
       {{0x01}},
       {255, 0, 0, 0, 0, 255},
       {},
       {0xFFFF0000u, 0xFF0000FFu}},
      {"palette_trns",
       PNG_COLOR_TYPE_PALETTE,
       8,
       {{0, 1}},
       {255, 0, 0, 0, 255, 0},
       {0},
       {0x00FF0000u, 0xFF00FF00u}},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(std::string(c.name) + ".png");
    ASSERT_TRUE(testfiles::WritePng(path, 2, 1, c.colourType, c.depth, c.rows, c.palette, c.trns));
    auto pixmap = LoadPixmap(path);
    ASSERT_NE(pixmap, nullptr);
    EXPECT_EQ(pixmap->width(), 2);
    EXPECT_EQ(pixmap->height(), 1);
    EXPECT_EQ(pixmap->ReadPixel(0, 0), c.expected[0]);
    EXPECT_EQ(pixmap->ReadPixel(1, 0), c.expected[1]);
  }
}

TEST(PixmapLoad, RowsAreTopToBottom) {
  TempFolder dir;
  const std::string path = dir.file("tall.png");
  ASSERT_TRUE(testfiles::WriteRgbaPng(path, 1, 3, {0xFF110000u, 0xFF002200u, 0xFF000033u}));
  auto p = LoadPixmap(path);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->ReadPixel(0, 0), 0xFF110000u);
  EXPECT_EQ(p->ReadPixel(0, 2), 0xFF000033u);
}

TEST(PixmapLoad, EachFileIsDecodedOnceWhileItStaysAsItWas) {
  TempFolder dir;
  const std::string path = dir.file("shared.png");
  ASSERT_TRUE(testfiles::WriteRgbaPng(path, 2, 1, {0xFF110000u, 0xFF002200u}));
  const auto first = platform::SharedPixmap(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(platform::SharedPixmap(path), first);
  // LoadPixmap hands out copies: changing one changes neither the shared picture nor the next.
  auto copy = LoadPixmap(path);
  ASSERT_NE(copy, nullptr);
  copy->WritePixel(0, 0, 0xFF0000FFu);
  EXPECT_EQ(first->ReadPixel(0, 0), 0xFF110000u);
  EXPECT_EQ(LoadPixmap(path)->ReadPixel(0, 0), 0xFF110000u);
  // A file written again (another size) is decoded again.
  ASSERT_TRUE(testfiles::WriteRgbaPng(path, 3, 1, {0xFF000033u, 0xFF000033u, 0xFF000033u}));
  const auto again = platform::SharedPixmap(path);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width(), 3);
  EXPECT_EQ(again->ReadPixel(0, 0), 0xFF000033u);
  // A file that is gone is not answered from memory.
  std::remove(path.c_str());
  EXPECT_EQ(platform::SharedPixmap(path), nullptr);
}

// Pictures decoded on worker threads while this thread asks for them: each answer is the one
// shared decode (a file under way is waited for, not decoded twice over it), and a file the
// workers could not read is reported by the later load as before, once.
TEST(PixmapPrefetch, LoadsShareTheWorkersDecodesAndStillReportBadFiles) {
  TempFolder dir;
  std::vector<std::string> paths;
  for (unsigned n = 0; n < 12; ++n) {
    paths.push_back(dir.file("sheet" + std::to_string(n) + ".png"));
    std::vector<unsigned> pixels(256 * 256);
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xFF000000u | unsigned(i * 2654435761u + n);
    ASSERT_TRUE(testfiles::WriteRgbaPng(paths.back(), 256, 256, pixels));
  }
  const std::string bad = dir.file("bad.png");
  std::ofstream(bad, std::ios::binary) << "not a picture";
  const std::string missing = dir.file("missing.png");
  std::vector<std::string> asked = paths;
  asked.insert(asked.begin() + 3, bad);
  asked.insert(asked.begin() + 5, missing);

  platform::ConsoleCapture console;
  platform::PrefetchPixmaps(asked);
  for (size_t n = paths.size(); n-- > 0;) {  // from the end, to meet the workers midway
    SCOPED_TRACE(paths[n]);
    const auto first = platform::SharedPixmap(paths[n]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ReadPixel(1, 0), 0xFF000000u | ((2654435761u + unsigned(n)) & 0xFFFFFFu));
    EXPECT_EQ(platform::SharedPixmap(paths[n]), first);
  }
  EXPECT_TRUE(console.lines().empty());
  for (const std::string& path : {bad, missing}) {
    console.clear();
    EXPECT_EQ(LoadPixmap(path), nullptr);
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{"PIXMAP: [" + path + "] could not be read"});
  }
}

TEST(PixmapLoad, BadFilesAnswerNullWithOneLine) {
  TempFolder dir;
  const std::string good = dir.file("good.png");
  std::vector<unsigned> pixels(64 * 64, 0xFF336699u);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] ^= unsigned(i * 2654435761u) & 0xFFFFFFu;
  ASSERT_TRUE(testfiles::WriteRgbaPng(good, 64, 64, pixels));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 200u);

  auto writeFile = [&](const std::string& name, const std::string& content) {
    std::ofstream(dir.file(name), std::ios::binary) << content;
    return dir.file(name);
  };
  // The header claims 16000 x 16000 pixels (its checksum mended) over a few hundred bytes of data.
  std::string huge = bytes;
  for (int i : {16, 20}) {
    huge[i] = 0;
    huge[i + 1] = 0;
    huge[i + 2] = char(0x3E);
    huge[i + 3] = char(0x80);
  }
  const uLong crc =
      crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
  for (int i = 0; i < 4; ++i) huge[29 + i] = char((crc >> (24 - 8 * i)) & 0xFF);
  std::string corrupt = bytes;
  for (size_t i = 60; i < corrupt.size() - 20; i += 7) corrupt[i] = char(corrupt[i] ^ 0x5A);
  const std::vector<std::string> paths = {
      dir.file("missing.png"),
      writeFile("empty.png", ""),
      writeFile("text.png", "this is not a picture at all"),
      writeFile("signature_only.png", bytes.substr(0, 8)),
      writeFile("truncated_header.png", bytes.substr(0, 20)),
      writeFile("truncated_data.png", bytes.substr(0, bytes.size() / 2)),
      writeFile("corrupt_data.png", corrupt),
      writeFile("huge_header.png", huge.substr(0, 600)),
      dir.file(""),  // a folder
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    platform::ConsoleCapture console;
    EXPECT_EQ(LoadPixmap(path), nullptr);
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0], "PIXMAP: [" + path + "] could not be read");
  }
}

namespace {

// A 1-bit grey PNG of w x h black pixels: a few kilobytes of deflated zero rows.
bool writeBlackBitmap(const std::string& path, int w, int h) {
  const std::vector<unsigned char> zeros(size_t(w + 7) / 8, 0);
  return testfiles::WritePngRows(path, w, h, PNG_COLOR_TYPE_GRAY, 1,
                                 [&zeros](int) { return zeros.data(); });
}

}  // namespace

// A small valid file whose pixels would take gigabytes is refused before they are allocated,
// by its size a side (the largest texture the GL takes) or by its decoded bytes.
TEST(PixmapLoad, DecompressionBombIsRefusedBeforeDecoding) {
  TempFolder dir;
  struct Case {
    const char* name;
    int w, h, side;      // side: the side limit in force
    const char* reason;  // nullptr: refused by libpng's own limit, with the plain line
  };
  const Case cases[] = {
      {"bomb.png", 16384, 16384, 16384, "16384 x 16384 pixels, more than a picture may have"},
      {"tall.png", 1024, 16385, 16384, nullptr},
      {"wide.png", 8192, 2100, 16384, "8192 x 2100 pixels"},  // past 64 MB
      {"gl.png", 2048, 16, 1024, "(1024 a side, 64 MB decoded)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeBlackBitmap(dir.file(c.name), c.w, c.h));
    platform::SetPixmapSideLimit(c.side);
    platform::ConsoleCapture console;
    EXPECT_EQ(LoadPixmap(dir.file(c.name)), nullptr);
    ASSERT_EQ(console.lines().size(), 1u);
    if (c.reason) {
      EXPECT_TRUE(console.contains(c.reason)) << console.lines()[0];
    }
  }
  platform::SetPixmapSideLimit(16384);
  // The largest picture the bounds allow still loads.
  ASSERT_TRUE(writeBlackBitmap(dir.file("largest.png"), 4096, 4096));
  const auto largest = LoadPixmap(dir.file("largest.png"));
  ASSERT_NE(largest, nullptr);
  EXPECT_EQ(largest->ReadPixel(4095, 4095), 0xFF000000u);
}

TEST(PixmapEdit, ReadWriteWindowResizeMask) {
  auto p = platform::CreatePixmap(4, 2);
  EXPECT_EQ(p->ReadPixel(3, 1), 0u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) p->WritePixel(x, y, 0xFF000000u | unsigned(y * 16 + x));
  p->WritePixel(-1, 0, 0xFFFFFFFFu);  // ignored
  p->WritePixel(4, 0, 0xFFFFFFFFu);   // ignored
  EXPECT_EQ(p->ReadPixel(-1, 0), 0u);
  EXPECT_EQ(p->ReadPixel(2, 1), 0xFF000012u);

  auto w = p->Window(1, 1, 3, 2);  // one row outside the source
  ASSERT_EQ(w->width(), 3);
  EXPECT_EQ(w->ReadPixel(0, 0), 0xFF000011u);
  EXPECT_EQ(w->ReadPixel(2, 0), 0xFF000013u);
  EXPECT_EQ(w->ReadPixel(0, 1), 0u);

  auto big = p->Resize(8, 4);  // nearest: each pixel becomes 2 x 2
  EXPECT_EQ(big->ReadPixel(0, 0), 0xFF000000u);
  EXPECT_EQ(big->ReadPixel(3, 3), 0xFF000011u);
  EXPECT_EQ(big->ReadPixel(7, 2), 0xFF000013u);
  auto small = p->Resize(2, 1);
  EXPECT_EQ(small->ReadPixel(1, 0), 0xFF000002u);
  EXPECT_EQ(p->Resize(0, 5)->width(), 0);

  auto masked = p->Mask(0, 0, 0x12);
  EXPECT_EQ(masked->ReadPixel(2, 1), 0x00000012u);
  EXPECT_EQ(masked->ReadPixel(1, 1), 0xFF000011u);
  EXPECT_EQ(p->ReadPixel(2, 1), 0xFF000012u);  // the source is untouched
}

}  // namespace
