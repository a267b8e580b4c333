/*
 * Tests platform::TBank, a resizable byte buffer read and written through little-endian Peek and
 * Poke calls for bytes, shorts, ints and floats, together with SaveBank, LoadBank and LoadFile,
 * which move whole files in and out. Any access that reaches past either end reads 0, writes
 * nothing and prints a console line. platform::ConsoleCapture records the lines printed while it
 * exists, so each test makes one before the calls whose messages it checks.
 */
#include "platform/bank.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

// Copies the bytes into ints so that a failed comparison prints numbers rather than raw
// characters.
std::vector<int> bytesOf(const platform::TBank& bank) {
  return {bank.bytes().begin(), bank.bytes().end()};
}

TEST(Bank, NewAndGrownBytesAreZero) {
  platform::TBank bank(6);
  EXPECT_EQ(bank.Size(), 6);
  EXPECT_EQ(bytesOf(bank), std::vector<int>(6, 0));
  bank.PokeInt(0, -1);
  bank.Resize(10);
  // PokeInt of -1 set the first four bytes to 255; the six bytes added by growing are all 0.
  EXPECT_EQ(bytesOf(bank), (std::vector<int>{255, 255, 255, 255, 0, 0, 0, 0, 0, 0}));
  bank.Resize(2);
  bank.Resize(4);
  // Shrinking to 2 drops bytes 2 and 3, which held 255; growing back to 4 brings them back as 0.
  EXPECT_EQ(bytesOf(bank), (std::vector<int>{255, 255, 0, 0})) << "bytes cut off come back as 0";
  platform::ConsoleCapture console;
  // A negative size is refused: the size stays 4 and a line beginning with "BANK:" is printed.
  bank.Resize(-1);
  EXPECT_EQ(bank.Size(), 4);
  EXPECT_TRUE(console.contains("BANK:"));
}

TEST(Bank, NumbersAreLittleEndian) {
  platform::TBank bank(16);
  bank.PokeInt(0, 0x12345678);
  bank.PokeShort(4, 0xABCD);
  bank.PokeByte(6, 0x1FF);  // low 8 bits
  bank.PokeFloat(8, 1.0f);  // 0x3F800000
  bank.PokeInt(12, -2);
  // 0x12345678 is stored as 78 56 34 12, byte 6 keeps 0x1FF & 0xFF = 0xFF, and 1.0f at offset 8 is
  // stored as 00 00 80 3F.
  EXPECT_EQ(bytesOf(bank), (std::vector<int>{0x78, 0x56, 0x34, 0x12, 0xCD, 0xAB, 0xFF, 0, 0, 0,
                                             0x80, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bank.PeekInt(0), 0x12345678);
  EXPECT_EQ(bank.PeekShort(4), 0xABCD) << "shorts read unsigned";
  EXPECT_EQ(bank.PeekByte(6), 255);
  EXPECT_EQ(bank.PeekFloat(8), 1.0f);
  EXPECT_EQ(bank.PeekInt(12), -2);
  // Offset 3 reads bytes 12 CD AB FF, which is 0xFFABCD12 in little-endian order.
  EXPECT_EQ(bank.PeekInt(3), static_cast<int>(0xFFABCD12)) << "unaligned";
}

TEST(Bank, AccessOutsideReadsZeroWritesNothingAndSaysSo) {
  platform::TBank bank(8);
  for (int i = 0; i < 8; ++i) bank.PokeByte(i, 0x11 * (i + 1));
  const auto before = bytesOf(bank);
  platform::ConsoleCapture console;
  struct Access {
    int offset, width;
  };
  // Every access here runs past an end: 7 + 2 = 9 and 5 + 4 = 9, both past 8 bytes; the smallest
  // and largest int offsets test the extremes.
  for (Access a : {Access{8, 1}, Access{-1, 1}, Access{7, 2}, Access{5, 4},
                   Access{-2147483647 - 1, 4}, Access{2147483647, 4}}) {
    if (a.width == 1) {
      EXPECT_EQ(bank.PeekByte(a.offset), 0);
      bank.PokeByte(a.offset, 0xEE);
    } else if (a.width == 2) {
      EXPECT_EQ(bank.PeekShort(a.offset), 0);
      bank.PokeShort(a.offset, 0xEEEE);
    } else {
      EXPECT_EQ(bank.PeekInt(a.offset), 0) << a.offset;
      EXPECT_EQ(bank.PeekFloat(a.offset), 0.0f);
      bank.PokeInt(a.offset, -1);
      bank.PokeFloat(a.offset, 1.0f);
    }
  }
  EXPECT_EQ(bytesOf(bank), before);
  // Offset 4 with width 4 ends exactly at byte 8, so it is inside and reads 55 66 77 88.
  EXPECT_EQ(bank.PeekInt(4), static_cast<int>(0x88776655)) << "the last whole int is inside";
  ASSERT_FALSE(console.lines().empty());
  EXPECT_NE(console.lines()[0].find("outside a bank of 8 bytes"), std::string::npos)
      << console.lines()[0];
  // The six bad accesses make up to sixteen Peek and Poke calls, yet no more than 9 lines may be
  // printed.
  EXPECT_LE(console.lines().size(), 9u) << "a flood of bad accesses is reported only a few times";
}

TEST(Bank, SavesAndLoadsWholeFiles) {
  testsupport::TempFolder folder;
  // 1024 + 16396 + 4 = 17424 bytes; the saved file has exactly this size, so nothing is added
  // around the bytes.
  platform::TBank bank(1024 + 16396 + 4);
  bank.PokeInt(0, 1);
  bank.PokeInt(1024, 32);
  bank.PokeInt(bank.Size() - 4, 77);
  ASSERT_TRUE(platform::SaveBank(bank, folder.file("x50y50.map")));
  EXPECT_EQ(platform::FileSize(folder.file("x50y50.map")), 17424);
  auto loaded = platform::LoadBank(folder.file("x50y50.map"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(bytesOf(*loaded), bytesOf(bank));
  EXPECT_EQ(loaded->PeekInt(loaded->Size() - 4), 77);

  EXPECT_EQ(platform::LoadBank(folder.file("missing.map")), nullptr);
  EXPECT_EQ(platform::LoadBank(folder.path().string()), nullptr) << "a folder is not a file";
  EXPECT_FALSE(platform::SaveBank(bank, folder.file("no-such-folder/x.map")));

  // A default bank has size 0; it saves, and it loads back as an empty bank rather than nullptr.
  platform::TBank empty;
  ASSERT_TRUE(platform::SaveBank(empty, folder.file("empty")));
  auto back = platform::LoadBank(folder.file("empty"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Size(), 0);
}

// A bank holds at most 2 GB: a larger file is refused by its size, before anything is read (a
// sparse file, so the test costs no disk and reading it would take seconds and gigabytes).
TEST(Bank, AFileLargerThanABankIsRefusedBeforeItIsRead) {
  testsupport::TempFolder folder;
  const std::string path = folder.file("huge.map");
  // 2^31 + 1 = 2147483649, one byte more than a bank holds; this number appears in the refusal
  // line.
  const long long size = (1LL << 31) + 1;
  { std::ofstream(path, std::ios::binary) << 'x'; }
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
  ASSERT_EQ(platform::FileSize(path), size);

  platform::ConsoleCapture console;
  EXPECT_EQ(platform::LoadBank(path), nullptr);
  EXPECT_EQ(console.lines(), std::vector<std::string>{"BANK: [" + path +
                                                      "] is 2147483649 bytes, more than a bank "
                                                      "holds; not read"});
  // LoadFile returns no value when the file is larger than the limit: 1000 bytes load with a limit
  // of 1000 but not with 999.
  EXPECT_FALSE(platform::LoadFile(path, 1000).has_value()) << "the bounded whole-file read";
  std::filesystem::resize_file(path, 1000);
  EXPECT_EQ(platform::LoadFile(path, 1000).value().size(), 1000u);
  EXPECT_FALSE(platform::LoadFile(path, 999).has_value());
}

}  // namespace
