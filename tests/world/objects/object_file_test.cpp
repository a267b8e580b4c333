// Parameter slots and strings, and the object file's records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bank.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "world/objects/object_file.h"

namespace {

// Builds a fresh ParameterSlots from the text through readParameterString. Each case therefore
// starts from empty slots and nextParam 0, not from an earlier parse.
ParameterSlots parsed(std::string_view text) {
  ParameterSlots slots;
  slots.readParameterString(text);
  return slots;
}

// Copies the string's bytes one for one into a bank, including '\r', '\0' and non-ASCII bytes, so
// the decoder can be fed hand-written files.
platform::TBank bankOf(const std::string& bytes) {
  return platform::TBank(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Turns a bank back into a string of exactly Size() bytes. Passing the length keeps the trailing
// '\0' bytes, so whole files can be compared.
std::string bytesOf(const platform::TBank& bank) {
  return std::string(reinterpret_cast<const char*>(bank.data()),
                     static_cast<std::size_t>(bank.Size()));
}

}  // namespace

// The table fixes the reader's rules: pieces split at ",", and each piece splits at its first "=".
// So "B=x=y" gives key B with value "x=y", and "=v" gives an empty key with value v.
TEST(ParameterString, ParsesPairsAsTheFileWritesThem) {
  struct Case {
    const char* text;
    // The expected key and value for each slot; every slot past these must stay empty.
    std::vector<std::pair<std::string, std::string>> slots;  // slot 0 upward
    int nextParam;
  };
  // Trace of the "\r" rows: in "A=1\rB=2,C=3" a "," follows, so the carriage return ends nothing.
  // Slot 0 holds "1\rB=2", C lands in slot 1, and nextParam is 2.
  const std::vector<Case> cases = {
      {"A=1,B=x=y", {{"A", "1"}, {"B", "x=y"}}, 2},  // a value may hold "="
      {"TEXTURE=Trees,NAME=", {{"TEXTURE", "Trees"}, {"NAME", ""}}, 2},
      {"no pairs here", {}, 0},  // no "=" at all
      {"", {}, 0},
      {"A=1,trailing", {{"A", "1"}}, 1},    // text after the last "=" is not a pair
      {",B=2", {{"", ""}, {"B", "2"}}, 2},  // an empty slot 0 keeps its place
      {"A=1,junk,C=3",
       {{"A", "1"}, {"", ""}, {"C", "3"}},
       3},                                        // a pair without "=" leaves its slot empty
      {"A=1\rB=2", {{"A", "1"}, {"B", "2"}}, 2},  // without ",", a carriage return ends a pair
      {"A=1\rB=2,C=3", {{"A", "1\rB=2"}, {"C", "3"}}, 2},  // ... but only when no "," follows
      {"=v", {{"", "v"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParameterSlots slots = parsed(c.text);
    EXPECT_EQ(slots.nextParam, c.nextParam);
    for (std::size_t k = 0; k < c.slots.size(); ++k) {
      EXPECT_EQ(slots.params[k], c.slots[k].first) << "slot " << k;
      EXPECT_EQ(slots.values[k], c.slots[k].second) << "slot " << k;
    }
    // Checks every remaining slot up to MAX_PARAMS, so a parse never leaves a stray key behind.
    for (std::size_t k = c.slots.size(); k < ParameterSlots::MAX_PARAMS; ++k)
      EXPECT_EQ(slots.params[k], "");
  }
}

// Writing joins the filled slots in slot order. A pair with an empty value is still written, as
// "NAME=".
TEST(ParameterString, WritesNonEmptySlotsInOrderAndReadsBackInTheSameOrder) {
  ParameterSlots slots;
  slots.addParam("TEXTURE", "Trees");
  slots.addParam("NAME", "");
  EXPECT_EQ(slots.writeParameterString(), "TEXTURE=Trees,NAME=");

  ParameterSlots gappy;
  gappy.params[1] = "B";
  gappy.values[1] = "x=y";
  gappy.params[3] = "D";
  gappy.values[3] = "4";
  const std::string text = gappy.writeParameterString();
  EXPECT_EQ(text, ",B=x=y,D=4") << "a comma stands before every pair not in slot 0";
  // On reading back, the leading empty piece keeps slot 0 and B stays in slot 1, but D lands in
  // slot 2 instead of 3. Writing again gives the same text, so a write-read-write cycle is stable.
  const ParameterSlots back = parsed(text);
  EXPECT_EQ(back.params[1], "B");
  EXPECT_EQ(back.values[1], "x=y");
  EXPECT_EQ(back.params[3], "");
  EXPECT_EQ(back.params[2], "D") << "the reader counts pairs, not commas";
  EXPECT_EQ(back.writeParameterString(), ",B=x=y,D=4");

  // Two empty slots in a row close up as well; the pairs keep their order.
  ParameterSlots spread;
  // A, D and G sit in slots 0, 3 and 6. Empty slots after slot 0 add no comma, so one write and
  // one read move them to slots 0, 1 and 2.
  spread.params = {"A", "", "", "D", "", "", "G"};
  spread.values = {"1", "", "", "4", "", "", "7"};
  const ParameterSlots closed = parsed(spread.writeParameterString());
  EXPECT_EQ(spread.writeParameterString(), "A=1,D=4,G=7");
  EXPECT_EQ(closed.params[1], "D");
  EXPECT_EQ(closed.params[2], "G");
  EXPECT_EQ(closed.values[2], "7");
  EXPECT_EQ(closed.writeParameterString(), spread.writeParameterString());

  // With every slot empty the written text is the empty string.
  EXPECT_EQ(ParameterSlots{}.writeParameterString(), "");
}

// getValue answers the literal "NULL" for a missing key, a key in other case, or the empty key.
// storeValue overwrites an existing key in its own slot and otherwise adds at nextParam.
TEST(ParameterSlots, GetStoreAndAddKeepWhatWasRead) {
  ParameterSlots slots = parsed("TEXTURE=Trees,NAME=Oak,FRAME=2");
  EXPECT_EQ(slots.getValue("NAME"), "Oak");
  EXPECT_EQ(slots.getValue("name"), "NULL") << "keys match exactly";
  EXPECT_EQ(slots.getValue("LOOT"), "NULL");
  EXPECT_EQ(slots.getValue(""), "NULL") << "an empty key names no slot";

  // FRAME keeps slot 2 with its new value. LOOT goes to slot 3, and nextParam moves from 3 to 4.
  slots.storeValue("FRAME", "3");
  slots.storeValue("LOOT", "dagger");  // a fourth, new key
  EXPECT_EQ(slots.writeParameterString(), "TEXTURE=Trees,NAME=Oak,FRAME=3,LOOT=dagger");
  EXPECT_EQ(slots.nextParam, 4);

  // nextParam never falls back onto slots filled before.
  ParameterSlots later;
  later.addParam("A", "1");
  later.addParam("B", "2");
  later.addParam("C", "3");
  // Reading into filled slots does not clear them: X replaces A in slot 0, and B and C stay.
  // nextParam stays at 3 rather than dropping to 1, so D goes to slot 3.
  later.readParameterString("X=9");
  EXPECT_EQ(later.nextParam, 3);
  later.addParam("D", "4");
  EXPECT_EQ(later.writeParameterString(), "X=9,B=2,C=3,D=4");
}

TEST(ParameterSlots, MoreThanTenPairsAreDroppedWithAMessage) {
  platform::ConsoleCapture console;
  std::string text;
  // The first piece gets no leading comma, giving "K0=0,K1=1,...,K11=11": twelve pairs against ten
  // slots.
  for (int k = 0; k < 12; ++k)
    text += (k ? "," : "") + std::string("K") + std::to_string(k) + "=" + std::to_string(k);
  ParameterSlots slots = parsed(text);
  EXPECT_EQ(slots.nextParam, 10);
  EXPECT_EQ(slots.getValue("K9"), "9");
  EXPECT_EQ(slots.getValue("K10"), "NULL");
  // The message states the count of dropped pairs, here 12 - 10 = 2.
  EXPECT_TRUE(console.contains("the last 2 are not kept"));

  console.clear();
  // With all ten slots full, addParam returns false. storeValue of a new key is dropped as well,
  // nextParam stays at 10, and the console reports that no slot is free.
  EXPECT_FALSE(slots.addParam("MORE", "x"));
  slots.storeValue("MORE", "x");
  EXPECT_EQ(slots.getValue("MORE"), "NULL");
  EXPECT_EQ(slots.nextParam, 10);
  EXPECT_TRUE(console.contains("no free slot"));
}

// Each record is four fields (kind, start x, start y, parameter text), each ended by '\r', and the
// file closes with four zero bytes. An empty list therefore encodes to exactly 4 bytes and decodes
// to no records.
TEST(ObjectFile, RecordsAreFourCarriageReturnFieldsAndFourTrailingBytes) {
  const auto empty = encodeObjectFile({});
  EXPECT_EQ(empty->Size(), 4) << "an empty world";
  EXPECT_TRUE(decodeObjectFile(*empty).empty());

  // Coordinates are written with nine significant digits: 256 becomes "256.000000" and 25.5
  // becomes "25.5000000".
  const auto file = encodeObjectFile({{"Loot", 256, 25.5f, "LOOT=dagger,FRAME=0"}});
  EXPECT_EQ(bytesOf(*file), std::string("Loot\r256.000000\r25.5000000\rLOOT=dagger,FRAME=0\r") +
                                std::string(4, '\0'));
}

TEST(ObjectFile, RoundTripKeepsEveryRecord) {
  // The records cover a kind with spaces, 1/3, large and tiny exponents, an empty parameter string
  // and non-ASCII bytes in the text fields. Every record must come back equal.
  const std::vector<ObjectRecord> records = {
      {"Humanoid Enemy", 25760, 25880,
       "TEXTURE=BaseHumanMaleStone,RIGHT EQUIP=longsword,ARMOUR=KnightArmour"},
      {"Large Scenery", 0.5f, -16, "TEXTURE=Trees,NAME=,FRAME=3"},
      {"Portal", 1.0f / 3, 51199.75f, ""},
      {std::string("Na\xEFve"), 1e10f, 2e-5f, "KEY=v\xFF"},
  };
  const auto file = encodeObjectFile(records);
  const auto back = decodeObjectFile(*file);
  ASSERT_EQ(back.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].kind, records[i].kind);
    EXPECT_EQ(back[i].startX, records[i].startX) << "nine digits bring a float back exactly";
    EXPECT_EQ(back[i].startY, records[i].startY);
    EXPECT_EQ(back[i].parameters, records[i].parameters);
  }
}

TEST(ObjectFile, AWorldLargerThanSixtyFourKilobytesIsWrittenWhole) {
  // 1500 records take the file past 65536 bytes. Decoding the last record intact shows that
  // neither side stops at a 64-kilobyte boundary.
  std::vector<ObjectRecord> records;
  for (int i = 0; i < 1500; ++i)
    records.push_back({"Small Dest. Scenery", static_cast<float>(i * 16), 8,
                       "TEXTURE=SmallDestructibleScenery,NAME=,FRAME=" + std::to_string(i)});
  const auto file = encodeObjectFile(records);
  EXPECT_GT(file->Size(), 65536);
  const auto back = decodeObjectFile(*file);
  ASSERT_EQ(back.size(), records.size());
  EXPECT_EQ(back.back().parameters, records.back().parameters);
  EXPECT_EQ(back.back().startX, records.back().startX);
  // PeekInt reads the four trailing bytes as one int, and that int must be 0.
  EXPECT_EQ(file->PeekInt(file->Size() - 4), 0) << "the trailing bytes";
}

TEST(ObjectFile, ACarriageReturnInsideAFieldIsLeftOutSoLaterRecordsStayWhole) {
  platform::ConsoleCapture console;
  // The encoder leaves out a '\r' inside a field and prints a line naming the record, counted from
  // 1. Kept in, the '\r' would split the field and shift every later field of the file.
  const auto file = encodeObjectFile({{"Loot", 1, 2, "A=1\rB=2"}, {"Portal", 3, 4, "SIZE=16"}});
  const auto back = decodeObjectFile(*file);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].parameters, "A=1B=2");
  EXPECT_EQ(back[1].kind, "Portal");
  EXPECT_TRUE(console.contains("record 1 holds a carriage return"));
}

TEST(ObjectFile, TruncatedFilesKeepTheWholeRecordsAndNeverReadPastTheEnd) {
  // Two well-formed records. Each case cuts or pads what follows the first record, and the first
  // must always decode with parameters "LOOT=dagger".
  const std::string one = "Loot\r16.0000000\r32.0000000\rLOOT=dagger\r";
  const std::string two = "Portal\r48.0000000\r64.0000000\rSIZE=16\r";
  struct Case {
    std::string bytes;
    std::size_t records;
    bool message;
  };
  // A record is started only while at least 6 bytes remain: 4 or 5 left bytes are never read. Six
  // '\r' make one empty record of four empty fields, leaving 2 bytes. A started record missing a
  // field terminator is dropped with an "ends inside record" line.
  const std::vector<Case> cases = {
      {one + two + std::string(4, '\0'), 2, false},
      {one + two, 2, false},                           // trailing bytes missing
      {one + two.substr(0, two.size() - 1), 1, true},  // last field without its terminator
      {one + two.substr(0, 10), 1, true},              // cut inside the start x
      {one + "Portal", 1, true},                       // 6 bytes remain: read, and found cut
      {one + "Port", 1, false},                        // 4 bytes left: never read
      {one + std::string(5, '\r'), 1, false},          // 5 bytes left: never read
      {one + std::string(6, '\r'), 2, false},  // 6 carriage returns: an empty record, then 2 bytes
      {"", 0, false},
      {"\r\r\r", 0, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    platform::ConsoleCapture console;
    const platform::TBank bank = bankOf(c.bytes);
    const auto back = decodeObjectFile(bank);
    EXPECT_EQ(back.size(), c.records);
    if (!back.empty()) {
      EXPECT_EQ(back[0].parameters, "LOOT=dagger");
    }
    // The message appears only for a record that was started and found cut, never for a remainder
    // too short to start one.
    EXPECT_EQ(console.contains("ends inside record"), c.message);
  }
}

// A coordinate too large for a float would read as infinity, be written as "inf" and read back
// as 0: one save would move the object. Such a record is skipped with a line.
TEST(ObjectFile, ACoordinateThatIsNoFiniteNumberSkipsItsRecord) {
  const std::string good = "Loot\r16.0000000\r32.0000000\rLOOT=dagger\r";
  // A 4 followed by 39 zeros is 4e39, above the largest float of about 3.4e38, so it parses as
  // infinity.
  const std::string huge = "4" + std::string(39, '0');
  for (const std::string& bad : {huge, "-" + huge, std::string("inf"), std::string("-INF"),
                                 std::string("nan"), std::string(" Infinity")}) {
    SCOPED_TRACE(bad);
    // Each bad text is tried as x and as y. The bad record is always record 2, between two good
    // ones that must both survive.
    for (const bool inX : {true, false}) {
      const std::string record =
          "Portal\r" + (inX ? bad : "8") + "\r" + (inX ? "8" : bad) + "\rA=1\r";
      platform::ConsoleCapture console;
      const auto back = decodeObjectFile(bankOf(good + record + good + std::string(4, '\0')));
      ASSERT_EQ(back.size(), 2u);
      EXPECT_EQ(back[0].kind, "Loot");
      EXPECT_EQ(back[1].kind, "Loot");
      EXPECT_TRUE(console.contains("record 2 (Portal) has the coordinate [" + bad + "]"));
    }
  }
  // The largest floats and text that is no number at all still read as before.
  const auto back = decodeObjectFile(
      bankOf("Loot\r3.40282347e+38\r-3.40282347e+38\r\rLoot\rabc\r\r\r" + std::string(4, '\0')));
  // The largest float reads back exactly in both signs. "abc" reads as 0 and keeps its record, so
  // only non-finite results are rejected.
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].startX, 3.40282347e+38f);
  EXPECT_EQ(back[0].startY, -3.40282347e+38f);
  EXPECT_EQ(back[1].startX, 0.0f);
  EXPECT_EQ(back[1].startY, 0.0f);
}

TEST(ObjectFile, SavesAtomicallyAndLoadsBack) {
  const testsupport::TempFolder dir;
  const std::string path = dir.file("objects.obj");

  // The saved file's size is the record's text plus the 4 trailing bytes, and loading it gives
  // back the same coordinate.
  ASSERT_TRUE(saveObjectFile(path, {{"Mud Patch", 100, 200, "FRAME=0"}}));
  EXPECT_EQ(platform::FileSize(path),
            static_cast<long long>(
                std::string("Mud Patch\r100.000000\r200.000000\rFRAME=0\r").size() + 4));
  const auto loaded = loadObjectFile(path);
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->size(), 1u);
  EXPECT_EQ((*loaded)[0].startY, 200.0f);

  {
    platform::ConsoleCapture console;
    // Saving into a missing folder returns false, and loading a missing file returns an empty
    // optional. Each failure prints its own console line.
    EXPECT_FALSE(saveObjectFile(dir.file("missing/objects.obj"), {}));
    EXPECT_TRUE(console.contains("could not be written"));
    EXPECT_FALSE(loadObjectFile(dir.file("missing.obj")).has_value());
    EXPECT_TRUE(console.contains("could not be read"));
  }
}
