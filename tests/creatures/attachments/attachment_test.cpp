// Attachments: the table file (round trip, missing, short, the asset maker's tables), the frame
// index clamped to the table, the per-frame update, the staff's aura, the editor's offsets and the
// glow's strength.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "creatures/attachments/attachment.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tests/creatures/creatures_test_support.h"
#include "tests/support/missing.h"

namespace {

using creaturestest::CreatureFolderTest;
using AttachmentTest = CreatureFolderTest;

std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A table file of the given records, written field by field (little-endian int32).
std::vector<uint8_t> tableFile(const std::vector<AttachmentRecord>& records) {
  std::vector<uint8_t> bytes;
  for (const AttachmentRecord& r : records)
    for (int v : {r.xOffset, r.yOffset, r.frameMap, r.behind})
      for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(uint32_t(v) >> (8 * b)));
  return bytes;
}

void expectDefaults(const AttachmentTable& table, int from, int to) {
  for (int k = from; k < to; ++k) {
    SCOPED_TRACE(k);
    const AttachmentRecord r = table.record(k);
    EXPECT_EQ(r.xOffset, 0);
    EXPECT_EQ(r.yOffset, 0);
    EXPECT_EQ(r.frameMap, k);
    EXPECT_EQ(r.behind, 0);
  }
}

TEST_F(AttachmentTest, HandMadeTableSavedAndEquippedComesBackByteIdentical) {
  auto c = makeCreature(64);
  c->equip("longsword", 0);  // no "melee.att" here: the default table
  ASSERT_EQ(c->rHand->tableSize(), 64);
  expectDefaults(*c->rHand, 0, 64);

  std::vector<AttachmentRecord> records;
  for (int k = 0; k < 64; ++k) records.push_back({k - 30, -k, 255 - k, k % 2});
  // The widest values a table may hold survive.
  records[5] = {-AttachmentTable::MOST_OFFSET, AttachmentTable::MOST_OFFSET,
                AttachmentTable::MOST_FRAME, 1};
  records[6] = {AttachmentTable::MOST_OFFSET, -AttachmentTable::MOST_OFFSET, 0, 0};
  for (int k = 0; k < 64; ++k) c->rHand->setRecord(k, records[size_t(k)]);
  c->rHand->saveAttachments("melee");
  const auto path = dir_.file("gfx/sprites/melee.att");
  EXPECT_EQ(fileBytes(path), tableFile(records));

  // Equipping an item of the same class in the other hand reads the saved table back.
  c->equip("dagger", 1);
  for (int k = 0; k < 64; ++k) {
    const AttachmentRecord r = c->lHand->record(k);
    EXPECT_EQ(r.xOffset, records[size_t(k)].xOffset);
    EXPECT_EQ(r.yOffset, records[size_t(k)].yOffset);
    EXPECT_EQ(r.frameMap, records[size_t(k)].frameMap);
    EXPECT_EQ(r.behind, records[size_t(k)].behind);
  }
  c->lHand->saveAttachments("copy");
  EXPECT_EQ(fileBytes(dir_.file("gfx/sprites/copy.att")), fileBytes(path));
}

// A table that cannot be written says so on the console and answers why; the thing in the file's
// place is left as it was. A good save says nothing.
TEST_F(AttachmentTest, ASaveThatFailsIsReportedWithTheReason) {
  auto c = makeCreature(16);
  c->equip("longsword", 0);
  c->rHand->setRecord(2, {4, -3, 9, 1});
  std::filesystem::create_directory(dir_.file("gfx/sprites/melee.att"));
  std::filesystem::create_directory(dir_.file("gfx/sprites/melee.att/inside"));
  {
    platform::ConsoleCapture console;
    std::string reason;
    EXPECT_FALSE(c->rHand->saveAttachments("melee", &reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_EQ(console.lines(), std::vector<std::string>{"ATTACHMENTS: [gfx/sprites/melee.att] was "
                                                        "NOT saved: Is a directory"});
    EXPECT_TRUE(std::filesystem::is_directory(dir_.file("gfx/sprites/melee.att/inside")));
  }
  platform::ConsoleCapture quiet;
  std::string reason = "untouched";
  EXPECT_TRUE(c->rHand->saveAttachments("other", &reason));
  EXPECT_EQ(reason, "untouched");
  EXPECT_TRUE(quiet.lines().empty());
  const std::vector<uint8_t> saved = fileBytes(dir_.file("gfx/sprites/other.att"));
  ASSERT_EQ(saved.size(), 16u * 16u);
  EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 32, saved.begin() + 48),
            tableFile({{4, -3, 9, 1}}));
}

TEST_F(AttachmentTest, ShortFileGivesDefaultsForTheFramesItLacks) {
  std::vector<AttachmentRecord> records = {{1, 2, 3, 1}, {4, 5, 6, 0}, {7, 8, 9, 1}};
  std::vector<uint8_t> bytes = tableFile(records);
  bytes.resize(bytes.size() - 5);  // the third record is cut
  writeFile(dir_.file("gfx/sprites/shield.att"), bytes);
  auto c = makeCreature(16);
  c->equip("WoodenShield", 1);
  const AttachmentTable& t = *c->lHand;
  ASSERT_EQ(t.tableSize(), 16);
  EXPECT_EQ(t.record(0).frameMap, 3);
  EXPECT_EQ(t.record(1).yOffset, 5);
  expectDefaults(t, 2, 16);

  // An empty file and a file longer than the body's frames.
  AttachmentTable empty;
  empty.decode({}, 4);
  expectDefaults(empty, 0, 4);
  AttachmentTable longer;
  longer.decode(tableFile(records), 2);
  EXPECT_EQ(longer.tableSize(), 2);
  EXPECT_EQ(longer.record(1).xOffset, 4);
}

TEST_F(AttachmentTest, FrameIndexIsClampedToTheTable) {
  auto c = makeCreature(64);
  c->equip("longsword", 0);
  auto& hand = *c->rHand;
  for (int k = 0; k < 64; ++k) hand.setRecord(k, {0, 0, 1000 + k, 0});
  hand.frameOffset = 0;
  struct Case {
    int facing, f, frames, record;
  };
  const Case cases[] = {
      {2, 3, 64, 35},    // 64 frames facing down at frame 3
      {1, 15, 64, 31},   //
      {-1, 0, 64, 0},    // a standing creature turned by another object: -16
      {3, 40, 64, 63},   // past the table
      {3, 63, 256, 63},  // the body's sheet grew after the first attach: 255 is clamped
  };
  for (const Case& cs : cases) {
    c->facing = cs.facing;
    c->f = cs.f;
    c->frames = cs.frames;
    hand.update();
    EXPECT_EQ(hand.f, 1000 + cs.record) << cs.facing << " " << cs.f;
  }
  // Writes are clamped too.
  hand.setRecord(-16, {7, 7, 7, 1});
  hand.setRecord(500, {9, 9, 9, 1});
  EXPECT_EQ(hand.record(0).xOffset, 7);
  EXPECT_EQ(hand.record(63).xOffset, 9);

  // Saving writes one record per frame of the body now; those past the table are the defaults.
  hand.saveAttachments("wide");
  AttachmentTable back;
  const auto bytes = fileBytes(dir_.file("gfx/sprites/wide.att"));
  EXPECT_EQ(bytes.size(), 256u * 16);
  back.decode(bytes, 256);
  EXPECT_EQ(back.record(63).xOffset, 9);
  expectDefaults(back, 64, 256);

  // Reloading sizes the table to the body's frames.
  hand.loadAttachments("wide");
  EXPECT_EQ(hand.tableSize(), 256);
}

// A crafted table: every value past what a sprite sheet can mean is clamped as it is read, with
// one console line for the file, so the item's update (a staff's cast adds its frame offset), the
// mirrored placement of a creature facing left and the editor's 12-times preview stay in range.
TEST_F(AttachmentTest, CraftedTableIsClampedToASheetsRangeWhenRead) {
  constexpr int MOST = AttachmentTable::MOST_OFFSET, LAST = AttachmentTable::MOST_FRAME;
  constexpr int INT_LOW = -2147483647 - 1, INT_HIGH = 2147483647;
  struct Case {
    AttachmentRecord file, read;
  };
  const Case cases[] = {
      {{INT_LOW, INT_HIGH, INT_HIGH, 1}, {-MOST, MOST, LAST, 1}},
      {{INT_HIGH, INT_LOW, INT_LOW, 0}, {MOST, -MOST, 0, 0}},
      {{0x10000000, -0x10000000, -1, 7}, {MOST, -MOST, 0, 7}},  // behind is read as it stands
      {{MOST + 1, -MOST - 1, LAST + 1, 0}, {MOST, -MOST, LAST, 0}},
      {{-MOST, MOST, LAST, 1}, {-MOST, MOST, LAST, 1}},  // the edges are kept
      {{-5, 12, 200, 0}, {-5, 12, 200, 0}},
  };
  std::vector<AttachmentRecord> records;
  for (const Case& c : cases) records.push_back(c.file);
  records.resize(24);  // a record for each frame of the body below
  writeFile(dir_.file("gfx/sprites/staff.att"), tableFile(records));

  auto c = makeCreature(24);  // six frames a facing
  platform::ConsoleCapture console;
  c->equip("StaffOfRa", 0);
  Attachment& staff = *c->rHand;
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    const AttachmentRecord r = staff.record(int(k));
    const AttachmentRecord& want = cases[k].read;
    EXPECT_EQ(r.xOffset, want.xOffset);
    EXPECT_EQ(r.yOffset, want.yOffset);
    EXPECT_EQ(r.frameMap, want.frameMap);
    EXPECT_EQ(r.behind, want.behind);
  }
  const auto lines = console.lines();
  ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("staff.att") != l.npos; }),
            1);
  EXPECT_TRUE(console.contains("[gfx/sprites/staff.att] holds 12 values outside"));

  // A cast shifts the staff's frames by up to 4 on the highest frame a table may name.
  c->facing = 0;
  c->f = 0;
  staff.frameOffset = 4;
  staff.update();
  EXPECT_EQ(staff.f, LAST + 4);
  // Facing left the offsets are mirrored; the editor's preview scales them by 12.
  const Attachment::Shift left = Attachment::placement(staff.record(0), -1);
  EXPECT_FLOAT_EQ(left.x, -float(MOST) / 16);
  EXPECT_FLOAT_EQ(left.y, -0.5f - float(MOST) / 16);
  EXPECT_FLOAT_EQ(left.z, -0.1f);  // behind the body
  const Attachment::Point preview = Attachment::previewItemAt(staff.record(2));
  EXPECT_FLOAT_EQ(preview.x, float(256 + 12 * MOST));
  EXPECT_FLOAT_EQ(preview.y, float(384 - 12 * MOST));

  // A table that needed nothing clamped says nothing.
  console.clear();
  writeFile(dir_.file("gfx/sprites/melee.att"),
            tableFile(std::vector<AttachmentRecord>(24, {-5, 12, 200, 0})));
  c->equip("longsword", 1);
  EXPECT_FALSE(console.contains("ATTACHMENTS"));
}

// Every creature that equips an item reads its class's table again: each of them gets the clamped
// values, while the console has one line for each file, not one for each creature.
TEST_F(AttachmentTest, AClampedTableIsReportedOncePerFileHoweverManyCreaturesEquipIt) {
  constexpr int MOST = AttachmentTable::MOST_OFFSET;
  // Whole tables of the bodies' 16 frames, the first record out of range.
  std::vector<AttachmentRecord> staff(16), melee(16);
  staff[0] = {MOST + 1, 0, 0, 0};
  melee[0] = {0, -MOST - 1, 0, 0};
  writeFile(dir_.file("gfx/sprites/staff.att"), tableFile(staff));
  writeFile(dir_.file("gfx/sprites/melee.att"), tableFile(melee));
  platform::ConsoleCapture console;
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    auto c = makeCreature(16);
    c->equip("StaffOfRa", 0);
    c->equip("longsword", 1);
    EXPECT_EQ(c->rHand->record(0).xOffset, MOST);
    EXPECT_EQ(c->lHand->record(0).yOffset, -MOST);
  }
  const auto lines = console.lines();
  for (const char* file : {"[gfx/sprites/staff.att]", "[gfx/sprites/melee.att]"})
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(file) != l.npos; }),
              1)
        << file;
}

// A table that cannot be read where an item needs it leaves the item at the body's centre; the
// console says which file and why, once for each file however many creatures equip its items.
TEST_F(AttachmentTest, ATableThatCannotBeReadIsNamedOncePerFile) {
  std::filesystem::create_directories(dir_.file("gfx/sprites/melee.att/kept"));
  std::vector<uint8_t> cut = tableFile(std::vector<AttachmentRecord>(4, {1, 2, 3, 0}));
  cut.resize(cut.size() - 3);
  writeFile(dir_.file("gfx/sprites/staff.att"), cut);
  const std::string centre = "; its items are drawn at the body's centre";
  struct Case {
    const char* item;
    int hand;
    std::string line;
  };
  const Case cases[] = {
      {"WoodenShield", 1,
       "ATTACHMENTS: [gfx/sprites/shield.att] could not be read: No such file or directory" +
           centre},
      {"longsword", 0,
       "ATTACHMENTS: [gfx/sprites/melee.att] could not be read: Is a directory" + centre},
      {"StaffOfRa", 0,
       "ATTACHMENTS: [gfx/sprites/staff.att] is cut short: it holds 3 records of the 16 the "
       "body's frames need; the others are drawn at the body's centre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    platform::ConsoleCapture console;
    for (int n = 0; n < 3; ++n) {
      auto creature = makeCreature(16);
      creature->equip(c.item, c.hand);
      const AttachmentTable& table = c.hand == 0 ? *creature->rHand : *creature->lHand;
      EXPECT_EQ(table.record(3).xOffset, 0);
      EXPECT_EQ(table.record(3).frameMap, 3);
    }
    std::vector<std::string> said = console.lines();
    std::erase_if(said, [](const std::string& l) { return !l.starts_with("ATTACHMENTS"); });
    EXPECT_EQ(said, std::vector<std::string>{c.line});
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("gfx/sprites/melee.att/kept")));
}

TEST_F(AttachmentTest, AnEmptyTableNeverReadsOrWrites) {
  AttachmentTable t;
  EXPECT_EQ(t.clampIndex(3), -1);
  EXPECT_EQ(t.record(3).frameMap, 3);
  t.setRecord(3, {1, 1, 1, 1});
  EXPECT_EQ(t.tableSize(), 0);
  EXPECT_TRUE(t.encode(0).empty());
  t.decode(tableFile({{1, 2, 3, 4}}), -5);
  EXPECT_EQ(t.tableSize(), 0);
}

TEST_F(AttachmentTest, UpdateFollowsTheBodyAndLightsAnIdleStaff) {
  auto c = makeCreature(64);
  c->equip("StaffOfRa", 0);
  auto& staff = *c->rHand;
  staff.frameOffset = 2;
  c->facing = 2;
  c->f = 3;
  staff.aura = 0;
  c->attack = 0.5f;  // a move runs: the aura is left to the moves
  staff.update();
  EXPECT_EQ(staff.f, 35 + 2);
  EXPECT_FLOAT_EQ(staff.aura, 0);
  c->attack = 0;
  staff.update();
  EXPECT_FLOAT_EQ(staff.aura, 0.2f);

  // Any other item keeps its aura.
  c->equip("shortsword", 1);
  c->lHand->update();
  EXPECT_FLOAT_EQ(c->lHand->aura, 0);

  // An attachment whose creature is gone stays as it is.
  Attachment orphan;
  orphan.f = 4;
  orphan.update();
  EXPECT_EQ(orphan.f, 4);
}

TEST(AttachmentEditor, PointerSetsOffsetsTruncatedTowardZero) {
  struct Case {
    int mx, my, x, y;
  };
  for (const Case& c : {Case{250, 380, 0, 0}, Case{220, 400, -3, 1}, Case{256, 384, 0, 0},
                        Case{0, 0, -21, -32}, Case{511, 511, 21, 10}}) {
    const AttachmentRecord r = Attachment::editorOffsets(c.mx, c.my);
    EXPECT_EQ(r.xOffset, c.x) << c.mx << "," << c.my;
    EXPECT_EQ(r.yOffset, c.y) << c.mx << "," << c.my;
  }
}

TEST(AttachmentGlow, FainterIndoorsThanAtSeaAndNoneElsewhere) {
  EXPECT_NEAR(Attachment::glowAlpha(0.2f, 0, 0), 0.4f, 1e-6);
  EXPECT_NEAR(Attachment::glowAlpha(0.2f, 1, 0), 0.18f, 1e-6);
  EXPECT_LT(Attachment::glowAlpha(0.2f, 2, 0), 0);
  EXPECT_FLOAT_EQ(Attachment::glowAlpha(1, 0, 0.2f), 1);  // capped at 1
  EXPECT_FLOAT_EQ(Attachment::glowPulse(0), 0);
  EXPECT_NEAR(Attachment::glowPulse(90 * 30), 0.2f, 1e-6);       // a quarter turn
  EXPECT_NEAR(Attachment::glowPulse(90 * 30 + 29), 0.2f, 1e-6);  // whole steps of 30 ms
  EXPECT_NEAR(Attachment::glowPulse(180 * 30), 0, 1e-6);
}

// The four tables the asset maker writes cover a 256-frame body and read back unchanged.
TEST_F(AttachmentTest, AssetMakerTablesReadBackUnchanged) {
  for (const char* name : {"melee", "shield", "staff", "bow"}) {
    SCOPED_TRACE(name);
    const auto source =
        testsupport::DataFolder() / "gfx" / "sprites" / (std::string(name) + ".att");
    GF_REQUIRE_DATA_FILE(source);
    const auto bytes = platform::LoadFile(source.string());
    ASSERT_TRUE(bytes) << source;
    ASSERT_EQ(bytes->size(), 4096u);
    AttachmentTable t;
    EXPECT_EQ(t.decode(*bytes, 256), 0);  // nothing clamped
    EXPECT_EQ(t.encode(256), *bytes);
    for (int k = 0; k < 256; ++k) EXPECT_TRUE(t.record(k).behind == 0 || t.record(k).behind == 1);
  }
}

}  // namespace
