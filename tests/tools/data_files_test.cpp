// Reads every picture, table, sound and font the game loads from the data folder that the build
// fills (GF_DATA_DIR) and checks what the game relies on: sizes, frame grids, which frames hold
// art, the transparency rule of each sheet, attachment tables, WAV headers and Ogg streams.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Uses GF_DATA_DIR from the environment when set and non-empty, else the folder the tests were
// built for.
std::string DataDir() {
  const char* env = std::getenv("GF_DATA_DIR");
  return env && *env ? env : GF_DATA_DIR;
}

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, so the
// size assertions that follow report it instead of reading past the end.
std::vector<uint8_t> ReadFile(const std::string& relative) {
  std::ifstream in(DataDir() + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG decoded to 8-bit RGBA, four bytes per pixel, rows top to bottom. ok stays false when the
// file cannot be read.
struct Picture {
  bool ok = false;
  bool hasAlpha = false;  // the file itself carries an alpha channel
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  // The pixel's first byte is at (y * width + x) * 4; for example (3, 2) in a 16-wide picture
  // starts at byte 140. Callers keep x and y inside the picture.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  // Looks only at red, green and blue: a black pixel may be transparent or visible, and the
  // callers tell the two apart by alpha.
  bool Black(int x, int y) const {
    return At(x, y)[0] == 0 && At(x, y)[1] == 0 && At(x, y)[2] == 0;
  }
  // Whether any pixel of the frame cell shows something (not black, or not fully transparent).
  bool CellHasArt(int fw, int fh, int index) const {
    // per is the number of cells in a row, and cells are numbered row by row. With 32-pixel frames
    // on a 512-wide sheet, per is 16, so index 66 is column 2, row 4, at (64, 128).
    const int per = width / fw, cx = (index % per) * fw, cy = (index / per) * fh;
    for (int y = cy; y < cy + fh; ++y)
      for (int x = cx; x < cx + fw; ++x)
        if (!Black(x, y) && At(x, y)[3] > 0) return true;
    return false;
  }
};

// Uses libpng's simplified API. The memset and version are set before begin, which reads only the
// header. The format is then replaced by RGBA so that finish converts any colour type to four
// bytes per pixel.
Picture LoadPicture(const std::string& relative) {
  Picture p;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  const std::string path = DataDir() + "/" + relative;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  // Read before the next step overwrites format; afterwards the decoded buffer always has alpha,
  // whatever the file holds.
  p.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  // PNG_IMAGE_SIZE depends on the format just set, so the buffer is sized for RGBA: width * height
  // * 4 bytes.
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  p.ok = png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return p;
}

// The transparency check that the main test's switch applies to each sheet.
enum class Rule {
  kMasked,  // flag 5: pure black is the transparent background; visible pixels are never pure black
  kAlpha,   // flags 2/3: a real alpha channel, corners alpha 0, alpha-0 pixels black
  kAlphaPlain,  // a GUI picture with alpha whose corners may be drawn on
  kOpaque,      // masked but covering the whole picture: no pure black at all
};

// frameW 0 skips every frame check. Frame cells are numbered row by row, as CellHasArt counts
// them.
struct SheetCase {
  std::string file;
  int width, height;  // 0: any size
  int frameW, frameH;
  Rule rule;
  std::vector<int> framesWithArt;  // frame cells that must show something
  std::vector<int> emptyFrames;    // frame cells that must be empty
};

// Inclusive on both ends: Range(1, 3) is 1, 2, 3, and from > to gives an empty list.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// Joins the lists in the order given.
std::vector<int> Concat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// Frames every creature pose uses, in the up, right and down groups.
std::vector<int> CreatureFrames() {
  // Each group spans 64 cells (four rows of 16 on a 512-pixel sheet of 32-pixel frames). The 48
  // pose cells are repeated for groups 0 to 3, so group 2's pose 16 is cell 144, giving 192 cells
  // in all.
  const std::vector<int> poses =
      Concat({Range(0, 8), Range(16, 27), Range(32, 38), Range(40, 47), Range(48, 59)});
  std::vector<int> v;
  for (int group = 0; group < 4; ++group)
    for (int n : poses) v.push_back(group * 64 + n);
  return v;
}

std::vector<SheetCase> Sheets() {
  std::vector<SheetCase> cases;
  // A 1024-wide sheet of 16-pixel tiles has 64 cells in a row: 64 * 10 starts row 10 and 64 * 16
  // starts row 16. Cell 0 must stay empty.
  cases.push_back(
      {"gfx/tiles/tiles1.png",
       1024,
       1024,
       16,
       16,
       Rule::kMasked,
       Concat({Range(1, 15), Range(64 * 10, 64 * 10 + 8), Range(64 * 16, 64 * 16 + 31)}),
       {0}});
  // A 256-pixel sheet of 16-pixel tiles has 256 cells; every cell but 0 must show art, and 0 must
  // be empty.
  for (int n = 2; n <= 4; ++n)
    cases.push_back({"gfx/tiles/tiles" + std::to_string(n) + ".png",
                     256,
                     256,
                     16,
                     16,
                     Rule::kMasked,
                     Concat({Range(1, 159), Range(160, 255)}),
                     {0}});
  for (const char* body : {"BaseHumanMaleWestern", "BaseHumanMaleEastern", "BaseHumanMaleStone",
                           "BaseHumanMaleSouthern"})
    cases.push_back({std::string("gfx/sprites/") + body + ".png",
                     512,
                     512,
                     32,
                     32,
                     Rule::kMasked,
                     CreatureFrames(),
                     {}});
  // Checks the first cell of each 64-cell group plus cells 66 and 150, that is group 1's frame 2
  // and group 2's frame 22.
  for (const char* armour :
       {"loincloth", "KnightArmour", "KnightArmour2", "KnightArmour3", "KnightArmour4", "MageRobe",
        "MageRobe2", "MageRobe3", "MageRobe4", "BrownLeatherArmour", "BrownLeatherArmour2",
        "BrownLeatherArmour3", "BrownLeatherArmour4", "RedKnightArmour", "BlueMageRobe",
        "GreyLeatherArmour"})
    cases.push_back({std::string("gfx/sprites/") + armour + ".png",
                     512,
                     512,
                     32,
                     32,
                     Rule::kMasked,
                     {0, 64, 128, 192, 66, 150},
                     {}});
  // At 96 pixels wide there are three 32-pixel cells in a row, so cells 4 and 5 are the middle and
  // right cells of the second row.
  cases.push_back({"gfx/sprites/shadow1.png", 96, 96, 32, 32, Rule::kMasked, {4, 5}, {}});
  // Held items: every one of their 256 16-pixel cells must show art and follow the alpha rule.
  for (const char* item : {"club", "greatclub", "battleaxe", "dagger", "shortsword", "longsword",
                           "Claymore", "steelshield", "WoodenShield", "StaffOfRa", "longbow"})
    cases.push_back({std::string("gfx/sprites/") + item + ".png",
                     256,
                     256,
                     16,
                     16,
                     Rule::kAlpha,
                     Range(0, 255),
                     {}});
  // Loot has 32 cells in a row; cells 0 and 2 to 10 must show art, while cells 1 and 11 must be
  // empty.
  cases.push_back({"gfx/sprites/Loot.png",
                   512,
                   512,
                   16,
                   16,
                   Rule::kAlpha,
                   Concat({{0}, Range(2, 10)}),
                   {1, 11}});
  cases.push_back({"gfx/sprites/NegativeBeam.png", 64, 64, 16, 16, Rule::kAlpha, Range(0, 15), {}});
  cases.push_back({"gfx/sprites/NegativeBall.png", 32, 32, 16, 16, Rule::kAlpha, Range(0, 3), {}});
  cases.push_back({"gfx/sprites/Arrow.png", 32, 32, 16, 16, Rule::kAlpha, Range(0, 3), {}});
  // Eight 16-pixel cells in a row: the first six of each of the four top rows.
  cases.push_back({"gfx/sprites/Impacts.png",
                   128,
                   128,
                   16,
                   16,
                   Rule::kAlpha,
                   Concat({Range(0, 5), Range(8, 13), Range(16, 21), Range(24, 29)}),
                   {}});
  cases.push_back({"gfx/sprites/Sparkles.png",
                   128,
                   128,
                   16,
                   16,
                   Rule::kAlpha,
                   Concat({Range(0, 7), Range(9, 15), Range(17, 23), Range(25, 27), Range(33, 35)}),
                   {}});
  cases.push_back(
      {"gfx/sprites/MagicCylinders.png", 32, 32, 16, 16, Rule::kAlpha, Range(0, 3), {}});
  // The frame is the whole 128-pixel picture, so cell 0 is the only cell.
  cases.push_back({"gfx/sprites/Aura.png", 128, 128, 128, 128, Rule::kMasked, {0}, {}});
  cases.push_back({"gfx/sprites/AuraInner.png", 128, 128, 128, 128, Rule::kMasked, {0}, {}});
  cases.push_back({"gfx/sprites/Trees.png", 512, 512, 128, 128, Rule::kMasked, Range(0, 15), {}});
  cases.push_back(
      {"gfx/sprites/MedScenery.png", 256, 256, 64, 64, Rule::kMasked, Range(0, 15), {}});
  cases.push_back({"gfx/sprites/SmallDestructibleScenery.png",
                   128,
                   128,
                   16,
                   16,
                   Rule::kMasked,
                   Concat({Range(0, 4), Range(7, 9), Range(10, 14)}),
                   {}});
  cases.push_back({"gfx/sprites/SmallTallDestructibleScenery.png",
                   128,
                   128,
                   32,
                   32,
                   Rule::kMasked,
                   Range(0, 4),
                   {}});
  cases.push_back({"gfx/sprites/SmallWideDestructibleScenery.png",
                   128,
                   128,
                   32,
                   32,
                   Rule::kMasked,
                   Range(0, 4),
                   {}});
  cases.push_back({"gfx/sprites/Seedling.png",
                   64,
                   64,
                   16,
                   16,
                   Rule::kMasked,
                   Concat({Range(0, 3), Range(5, 7)}),
                   {}});
  cases.push_back({"gfx/sprites/SmallInteractiveScenery.png",
                   256,
                   256,
                   16,
                   16,
                   Rule::kAlpha,
                   Concat({Range(0, 3), Range(5, 8)}),
                   {}});
  // Two 32-pixel cells side by side: the left must show art and the right must be empty.
  cases.push_back({"gfx/sprites/Blank.png", 64, 32, 32, 32, Rule::kAlpha, {0}, {1}});
  // Frames 16 wide and 96 tall make one row of six cells.
  cases.push_back({"gfx/gui/tools.png", 96, 96, 16, 96, Rule::kAlpha, Range(0, 5), {}});
  // kAlphaPlain needs an alpha channel but skips the transparent-corner check.
  cases.push_back({"gfx/gui/auto.png", 256, 96, 16, 16, Rule::kAlphaPlain, {0}, {}});
  // A size and frame of 0 accept any positive size and skip the frame checks, leaving only the
  // transparency rule.
  cases.push_back({"gfx/gui/titlescreen.png", 0, 0, 0, 0, Rule::kOpaque, {}, {}});
  cases.push_back({"gfx/gui/youdied.png", 0, 0, 0, 0, Rule::kMasked, {}, {}});
  cases.push_back({"gfx/gui/victory.png", 0, 0, 0, 0, Rule::kMasked, {}, {}});
  return cases;
}

// For each case it checks size, then frame cells, then the transparency rule. SCOPED_TRACE names
// the file, and an ASSERT ends only the current iteration's checks together with the whole test.
TEST(DataFiles, EverySheetHasItsSizeFramesAndTransparencyRule) {
  for (const SheetCase& c : Sheets()) {
    SCOPED_TRACE(c.file);
    const Picture p = LoadPicture(c.file);
    ASSERT_TRUE(p.ok) << "cannot read " << c.file;
    if (c.width) {
      EXPECT_EQ(p.width, c.width);
      EXPECT_EQ(p.height, c.height);
    } else {
      EXPECT_GT(p.width, 0);
      EXPECT_GT(p.height, 0);
    }
    if (c.frameW) {
      // Frames must tile the picture exactly; for example, 512 / 32 by 512 / 32 gives 256 cells.
      EXPECT_EQ(p.width % c.frameW, 0);
      EXPECT_EQ(p.height % c.frameH, 0);
      const int frames = (p.width / c.frameW) * (p.height / c.frameH);
      for (int f : c.framesWithArt) {
        // CellHasArt has no bounds check, so an index at or past the cell count ends the test
        // before it is read.
        ASSERT_LT(f, frames);
        EXPECT_TRUE(p.CellHasArt(c.frameW, c.frameH, f)) << "frame " << f << " is empty";
      }
      for (int f : c.emptyFrames)
        EXPECT_FALSE(p.CellHasArt(c.frameW, c.frameH, f)) << "frame " << f << " should be empty";
    }
    // Visible coloured pixels need no count: no rule restricts them.
    size_t transparentBlack = 0, visibleBlack = 0, transparentColoured = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const uint8_t a = p.At(x, y)[3];
        const bool black = p.Black(x, y);
        if (a == 0 && black) ++transparentBlack;
        if (a > 0 && black) ++visibleBlack;
        if (a == 0 && !black) ++transparentColoured;
      }
    // Holds under every rule, so a transparent pixel never carries hidden colour.
    EXPECT_EQ(transparentColoured, 0u) << "transparent pixels must be black";
    switch (c.rule) {
      case Rule::kMasked:
        EXPECT_GT(transparentBlack, 0u) << "a masked sheet needs black where it is see-through";
        EXPECT_EQ(visibleBlack, 0u) << "visible pixels of a masked sheet must not be pure black";
        break;
      case Rule::kOpaque:
        // kOpaque allows no pure black at all, visible or transparent.
        EXPECT_EQ(visibleBlack + transparentBlack, 0u) << "pure black would show through";
        break;
      case Rule::kAlpha:
        // hasAlpha comes from the file's own format, because the decoded buffer has alpha either
        // way.
        EXPECT_TRUE(p.hasAlpha);
        // Tests the four corner pixels, whose coordinates come from the picture's own size.
        for (auto [x, y] :
             {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
          EXPECT_EQ(p.At(x, y)[3], 0) << "corner (" << x << ", " << y << ") must be transparent";
        break;
      case Rule::kAlphaPlain:
        EXPECT_TRUE(p.hasAlpha);
        break;
    }
  }
}

// Shadow cells 4 and 5 must be dark grey, opaque pixels near the bottom of the cell and black at
// its middle. Both aura pictures must be nearly white at the centre, dimmer 20 pixels below it,
// and black at the corner.
TEST(DataFiles, ShadowIsDarkGreyAndAuraFallsOffFromWhite) {
  const Picture shadow = LoadPicture("gfx/sprites/shadow1.png");
  ASSERT_TRUE(shadow.ok);
  for (int cell : {4, 5}) {
    // At the feet of a body frame: the shadow sprite is centred where the body is.
    const uint8_t* c = shadow.At((cell % 3) * 32 + 16, (cell / 3) * 32 + 29);
    EXPECT_TRUE(shadow.Black((cell % 3) * 32 + 16, (cell / 3) * 32 + 16))
        << "nothing at the body's middle";
    EXPECT_EQ(c[3], 255);
    EXPECT_GT(c[0] + c[1] + c[2], 0) << "cell " << cell << " shadow must not be black";
    EXPECT_LT(c[0], 110) << "cell " << cell << " shadow must be dark";
  }
  for (const char* file : {"gfx/sprites/Aura.png", "gfx/sprites/AuraInner.png"}) {
    const Picture aura = LoadPicture(file);
    ASSERT_TRUE(aura.ok);
    // Tests only the red channel at the centre (64, 64) of the 128-pixel picture.
    EXPECT_GT(aura.At(64, 64)[0], 230) << file;
    EXPECT_GT(aura.At(64, 64)[0], aura.At(64, 84)[0]) << file;
    EXPECT_TRUE(aura.Black(0, 0)) << file;
  }
}

// Reads four bytes little-endian, so bytes 00 01 00 00 read as 0x00000100, which is 256.
int32_t ReadInt(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                              static_cast<uint32_t>(b[at + 2]) << 16 |
                              static_cast<uint32_t>(b[at + 3]) << 24);
}

// Each table holds 256 records of 16 bytes, one per body cell: x offset, y offset, item frame and
// a behind flag, each a 32-bit value, 4096 bytes in all.
TEST(DataFiles, AttachmentTablesHoldOneRecordPerBodyFrame) {
  for (const char* name : {"melee", "shield", "staff", "bow"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> table = ReadFile(std::string("gfx/sprites/") + name + ".att");
    ASSERT_EQ(table.size(), 4096u);
    for (int k = 0; k < 256; ++k) {
      // Record k starts at byte k * 16; its fields are at +0, +4, +8 and +12.
      const int32_t x = ReadInt(table, k * 16), y = ReadInt(table, k * 16 + 4);
      const int32_t frame = ReadInt(table, k * 16 + 8), behind = ReadInt(table, k * 16 + 12);
      EXPECT_GE(frame, 0) << "body frame " << k;
      EXPECT_LT(frame, 256) << "body frame " << k;
      EXPECT_TRUE(behind == 0 || behind == 1) << "body frame " << k;
      // The item's 16-pixel frame lands at (8 + x, 16 + y) in the body's 32-pixel frame: keep it
      // overlapping the body.
      EXPECT_GT(8 + x, -16) << "body frame " << k;
      EXPECT_LT(8 + x, 32) << "body frame " << k;
      EXPECT_GT(16 + y, -16) << "body frame " << k;
      EXPECT_LT(16 + y, 32) << "body frame " << k;
    }
    // The left group is drawn as the right group mirrored by the game, so its records repeat
    // the right group's.
    EXPECT_TRUE(
        std::equal(table.begin() + 64 * 16, table.begin() + 128 * 16, table.begin() + 192 * 16));
  }
}

// A warrior standing side-on shows its group's frames 0 and 1 lowered by 16: facing right the
// sheet's cells 48 and 49 (64 - 16), which the game also draws mirrored for a warrior facing left.
// They are the right-facing stand and blink, not the back of the up group. A left-facing warrior's
// hand items are placed by the table records of its own facing, 192 - 16: cells 176 and 177 are
// that stand, the right-facing one mirrored like the left group.
bool SameCell(const Picture& p, int a, int b, bool mirrored = false) {
  // Cells are 32 pixels, 16 to a row: cell 48 starts at (0, 96) and cell 64 at (0, 128). Mirrored
  // compares column x of a with column 31 - x of b, all four bytes of each pixel.
  const int ax = (a % 16) * 32, ay = (a / 16) * 32, bx = (b % 16) * 32, by = (b / 16) * 32;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (!std::equal(p.At(ax + x, ay + y), p.At(ax + x, ay + y) + 4,
                      p.At(bx + (mirrored ? 31 - x : x), by + y)))
        return false;
  return true;
}

// Checks the listed body and armour sheets, which are all 512 by 512.
TEST(DataFiles, SideStandingCellsShowTheSideOnStand) {
  std::vector<std::string> sheets;
  for (const char* body : {"BaseHumanMaleWestern", "BaseHumanMaleEastern", "BaseHumanMaleStone",
                           "BaseHumanMaleSouthern"})
    sheets.push_back(body);
  for (const char* armour :
       {"loincloth", "KnightArmour", "KnightArmour2", "MageRobe", "MageRobe3", "BrownLeatherArmour",
        "RedKnightArmour", "BlueMageRobe", "GreyLeatherArmour"})
    sheets.push_back(armour);
  for (const std::string& name : sheets) {
    SCOPED_TRACE(name);
    const Picture p = LoadPicture("gfx/sprites/" + name + ".png");
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.width, 512);
    ASSERT_EQ(p.height, 512);
    // Cells 48 and 49 must equal 64 and 65 exactly, and cells 176 and 177 must equal them
    // mirrored.
    EXPECT_TRUE(SameCell(p, 48, 64)) << "cell 48 is not the right-facing stand";
    EXPECT_TRUE(SameCell(p, 49, 65)) << "cell 49 is not the right-facing blink";
    EXPECT_FALSE(SameCell(p, 48, 0)) << "cell 48 shows the back";
    EXPECT_TRUE(SameCell(p, 176, 64, true)) << "cell 176 is not the left-facing stand";
    EXPECT_TRUE(SameCell(p, 177, 65, true)) << "cell 177 is not the left-facing blink";
    // The left group mirrors the right one, as before.
    EXPECT_TRUE(SameCell(p, 192, 64, true));
  }
  const Picture body = LoadPicture("gfx/sprites/BaseHumanMaleWestern.png");
  ASSERT_TRUE(body.ok);
  // The blink must differ from the stand in at least one pixel.
  EXPECT_FALSE(SameCell(body, 49, 48)) << "the side-on blink closes the eyes";
}

// The side-standing records must be byte copies of the matching right-facing records.
TEST(DataFiles, SideStandingRecordsHoldTheSideOnHands) {
  for (const char* name : {"melee", "shield", "staff", "bow"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> table = ReadFile(std::string("gfx/sprites/") + name + ".att");
    ASSERT_EQ(table.size(), 4096u);
    // Compares the record's 16 bytes with those of the right-facing record it must repeat.
    for (const auto& [record, side] : {std::pair{48, 64}, {49, 65}, {176, 64}, {177, 65}})
      EXPECT_TRUE(std::equal(table.begin() + record * 16, table.begin() + record * 16 + 16,
                             table.begin() + side * 16))
          << "record " << record << " differs from record " << side;
  }
}

// Items are drawn with their frame's bottom centre at the body frame's bottom centre plus the
// table's offsets. In the standing, walking and swinging frames every item must touch the body's
// painted pixels (it is held in a hand), in every facing.
TEST(DataFiles, ItemsTouchTheBodyThatHoldsThem) {
  // All items are placed on the Western body sheet's pixels.
  const Picture body = LoadPicture("gfx/sprites/BaseHumanMaleWestern.png");
  ASSERT_TRUE(body.ok);
  const std::pair<const char*, const char*> items[] = {{"melee", "gfx/sprites/longsword.png"},
                                                       {"melee", "gfx/sprites/club.png"},
                                                       {"shield", "gfx/sprites/WoodenShield.png"},
                                                       {"staff", "gfx/sprites/StaffOfRa.png"},
                                                       {"bow", "gfx/sprites/longbow.png"}};
  for (const auto& [table, sheet] : items) {
    const std::vector<uint8_t> att = ReadFile(std::string("gfx/sprites/") + table + ".att");
    const Picture item = LoadPicture(sheet);
    ASSERT_EQ(att.size(), 4096u);
    ASSERT_TRUE(item.ok);
    // Tests groups 0 to 2 and, in each, frames 0, 2, 3, 4 and 20 to 23.
    for (int group = 0; group < 3; ++group)
      for (int n : {0, 2, 3, 4, 20, 21, 22, 23}) {
        const int k = group * 64 + n;
        const int xo = ReadInt(att, k * 16), yo = ReadInt(att, k * 16 + 4),
                  frame = ReadInt(att, k * 16 + 8);
        // The body cell origin uses 32-pixel cells and the item cell origin 16-pixel cells, both
        // 16 to a row. For example, record 66 is body origin (64, 128), and item frame 18 is
        // origin (32, 16).
        const int bx = (k % 16) * 32, by = (k / 16) * 32, ix = (frame % 16) * 16,
                  iy = (frame / 16) * 16;
        bool touches = false, any = false;
        // Both loops stop as soon as a contact is found, so any is only known to be true once a
        // visible item pixel has been reached.
        for (int y = 0; y < 16 && !touches; ++y)
          for (int x = 0; x < 16 && !touches; ++x) {
            // Transparent item pixels are skipped. A visible one also shows that the item frame is
            // not empty.
            if (item.At(ix + x, iy + y)[3] == 0) continue;
            any = true;
            // The item frame's top-left sits at (8 + xo, 16 + yo): with zero offsets a 16-pixel
            // item spans x 8 to 23 and y 16 to 31, centred on the bottom of the body cell.
            const int px = 8 + xo + x, py = 16 + yo + y;  // in the body's frame
            // Touching includes being one pixel away, diagonally too. Neighbours outside the
            // 32-pixel cell are ignored, so a neighbouring cell's body never counts.
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) {
                const int qx = px + dx, qy = py + dy;
                if (qx >= 0 && qx < 32 && qy >= 0 && qy < 32 && !body.Black(bx + qx, by + qy))
                  touches = true;
              }
          }
        EXPECT_TRUE(any) << sheet << " frame " << frame << " is empty";
        EXPECT_TRUE(touches) << sheet << " floats away from body frame " << k;
      }
  }
}

// The tables follow the right hand for weapons and the left for shields: seen from the front the
// right hand is on the picture's left, seen from behind on its right; a raised weapon sits
// higher than a lowered one.
TEST(DataFiles, ItemsFollowTheirHand) {
  const std::vector<uint8_t> melee = ReadFile("gfx/sprites/melee.att");
  const std::vector<uint8_t> shield = ReadFile("gfx/sprites/shield.att");
  ASSERT_EQ(melee.size(), 4096u);
  ASSERT_EQ(shield.size(), 4096u);
  // Read the x and y offset of record k from a table.
  auto x = [](const std::vector<uint8_t>& t, int k) { return ReadInt(t, k * 16); };
  auto y = [](const std::vector<uint8_t>& t, int k) { return ReadInt(t, k * 16 + 4); };
  // In frames 0, 2 and 3, facing down (group 2) the weapon sits left of the centre and the shield
  // right, facing up (group 0) the reverse, and facing right (group 1) the weapon is no further
  // left than -3.
  for (int n : {0, 2, 3}) {
    EXPECT_LT(x(melee, 128 + n), 0) << "facing down, frame " << n;
    EXPECT_GT(x(shield, 128 + n), 0) << "facing down, frame " << n;
    EXPECT_GT(x(melee, n), 0) << "facing up, frame " << n;
    EXPECT_LT(x(shield, n), 0) << "facing up, frame " << n;
    EXPECT_GT(x(melee, 64 + n), -4) << "facing right, frame " << n;
  }
  // A smaller y is higher: frame 21's y must be at least 5 below frame 23's.
  for (int group = 0; group < 3; ++group) {
    // Frame 21 holds the weapon overhead, frame 23 low after the blow.
    EXPECT_LT(y(melee, group * 64 + 21), y(melee, group * 64 + 23) - 4) << "group " << group;
  }
}

// Assumes the plain 44-byte header. Format is at byte 20, channels at 22, rate at 24, bits at 34,
// the data tag at 36 and its size at 40.
TEST(DataFiles, SoundEffectsAreMonoPcmWavesThatDoNotClip) {
  for (const char* name : {"Ambience1.wav", "HeavyAttack1.wav", "HeavyImpact1.wav",
                           "HeavyImpactPlayer1.wav", "ShieldImpact1.wav", "Roll1.wav",
                           "castnegativebeam.wav", "cuttree.wav", "cutgrass.wav", "heal.wav"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> w = ReadFile(std::string("sfx/") + name);
    ASSERT_GE(w.size(), 44u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 12), "WAVE");
    EXPECT_EQ(std::string(w.begin() + 12, w.begin() + 16), "fmt ");
    EXPECT_EQ(w[20] | w[21] << 8, 1) << "PCM";
    EXPECT_EQ(w[22] | w[23] << 8, 1) << "mono";
    const int rate = ReadInt(w, 24);
    EXPECT_TRUE(rate == 22050 || rate == 44100);
    EXPECT_EQ(w[34] | w[35] << 8, 16) << "bits";
    EXPECT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
    const uint32_t bytes = static_cast<uint32_t>(ReadInt(w, 40));
    // The data chunk must end the file exactly, and the RIFF size at byte 4 must be the file size
    // minus 8.
    ASSERT_EQ(bytes + 44u, w.size());
    EXPECT_EQ(static_cast<uint32_t>(ReadInt(w, 4)), w.size() - 8);
    int peak = 0;
    // Samples are read as signed 16-bit little-endian. A sample of -32768 has magnitude 32768, so
    // it also fails the full-scale check.
    for (size_t i = 44; i + 1 < w.size(); i += 2)
      peak = std::max(peak, std::abs(static_cast<int16_t>(w[i] | w[i + 1] << 8)));
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_LT(peak, 32767) << "normalised below full scale";
    // Two bytes per mono sample: 88200 bytes at 44100 Hz last 1.0 second.
    const double seconds = bytes / 2.0 / rate;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 20.0);
  }
}

// Offset 29 follows from the 27-byte page header, a one-entry segment table and the packet-type
// byte that precedes the codec name.
TEST(DataFiles, MusicIsOggVorbis) {
  for (const char* name : {"themetune.ogg", "battletheme.ogg"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> o = ReadFile(std::string("sfx/") + name);
    ASSERT_GT(o.size(), 1000u);
    EXPECT_EQ(std::string(o.begin(), o.begin() + 4), "OggS");
    // The first page carries the Vorbis identification header.
    EXPECT_EQ(std::string(o.begin() + 29, o.begin() + 35), "vorbis");
  }
}

// Besides the font's header, the licence text must be present and longer than 100 bytes.
TEST(DataFiles, FontIsATrueTypeFileWithItsLicence) {
  const std::vector<uint8_t> font = ReadFile("gfx/gui/Topaz.ttf");
  ASSERT_GT(font.size(), 10000u);
  // ReadInt is little-endian, so the big-endian version tag 0x00010000, stored as bytes 00 01 00
  // 00, reads as 0x00000100.
  EXPECT_EQ(ReadInt(font, 0), 0x00000100) << "TrueType version 1.0";
  const std::vector<uint8_t> licence = ReadFile("gfx/gui/Topaz-LICENSE.txt");
  EXPECT_GT(licence.size(), 100u);
}

}  // namespace
