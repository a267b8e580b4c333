// The settings file: keys, the skipped character, spaces, case, overrides, bad values, no file.
#include "game/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

constexpr int kDesktopW = 1920, kDesktopH = 1080;

struct IniCase {
  const char* text;
  int width, height;
  float retina, dw, dh;
};

TEST(SetupIni, TableOfLines) {
  const IniCase cases[] = {
      {"width=800\nheight=600\nHIdpi=2\n", 800, 600, 2, 1600, 1200},
      {"width=800\r\nheight=600\r\nHIdpi=3\r\n", 800, 600, 2, 1600, 1200},  // clamped; CR dropped
      {"HIdpi=0", kDesktopW, kDesktopH, 1, kDesktopW, kDesktopH},
      {"HIdpi=two", kDesktopW, kDesktopH, 1, kDesktopW, kDesktopH},
      // Spaces go first, so the first digit is the skipped character.
      {"width 1024\n", 24, kDesktopH, 1, 24, kDesktopH},
      {"  wid th = 1280 \nheight:720", 1280, 720, 1, 1280, 720},  // any one character skipped
      {"Width=1280\nHEIGHT=720\nhidpi=2", kDesktopW, kDesktopH, 1, kDesktopW, kDesktopH},
      {"width=640\nwidth=1024", 1024, kDesktopH, 1, 1024, kDesktopH},  // a later line wins
      {"# comment\nfullscreen=1\n\n", kDesktopW, kDesktopH, 1, kDesktopW, kDesktopH},
      {"", kDesktopW, kDesktopH, 1, kDesktopW, kDesktopH},
  };
  for (const IniCase& c : cases) {
    const DisplaySettings s = parseSetupIni(c.text, kDesktopW, kDesktopH);
    EXPECT_EQ(s.width, c.width) << c.text;
    EXPECT_EQ(s.height, c.height) << c.text;
    EXPECT_EQ(s.retina, c.retina) << c.text;
    EXPECT_EQ(s.DW(), c.dw) << c.text;
    EXPECT_EQ(s.DH(), c.dh) << c.text;
  }
}

// A size that is not a positive number must never open a display of no pixels.
TEST(SetupIni, SizeThatIsNotAPositiveNumberCountsAsAbsent) {
  for (const char* text : {"width=0\nheight=0", "width=abc\nheight=", "width=-800\nheight=-600",
                           "width\nheight", "width=800\nwidth=0\nheight=600\nheight=x"}) {
    const DisplaySettings s = parseSetupIni(text, kDesktopW, kDesktopH);
    EXPECT_EQ(s.width, kDesktopW) << text;
    EXPECT_EQ(s.height, kDesktopH) << text;
  }
}

TEST(SetupIni, ReadsTheFileOrKeepsDefaultsWithoutOne) {
  testsupport::TempFolder dir;
  const std::string path = dir.file("setup.ini");

  DisplaySettings none = readSetupIni(path, kDesktopW, kDesktopH);
  EXPECT_EQ(none.width, kDesktopW);
  EXPECT_EQ(none.height, kDesktopH);
  EXPECT_EQ(none.retina, 1);

  std::ofstream(path) << "width=800\nheight=600\nHIdpi=2\n";
  DisplaySettings s = readSetupIni(path, kDesktopW, kDesktopH);
  EXPECT_EQ(s.DW(), 1600);
  EXPECT_EQ(s.DH(), 1200);
  EXPECT_EQ(s.retina, 2);

  // A folder in the file's place reads as no file.
  const std::string folder = dir.file("sub");
  std::filesystem::create_directories(folder);
  EXPECT_EQ(readSetupIni(folder, kDesktopW, kDesktopH).width, kDesktopW);
}

}  // namespace
