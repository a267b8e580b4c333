// Bank text fields: text ended by byte 13, written into and read from memory banks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bank.h"
#include "platform/console.h"
#include "world/text/bank_text.h"

TEST(BankText, FieldsEndWithThirteenAndFollowEachOther) {
  platform::TBank bank(64);
  // Each write answers the offset past its terminating 13: "Portal" takes bytes 0–5, the 13 is
  // byte 6, so the next field starts at 7.
  int offset = writeBankString(bank, 0, "Portal");
  EXPECT_EQ(offset, 7);
  offset = writeBankString(bank, offset, "");
  EXPECT_EQ(offset, 8) << "an empty field is a single 13";
  offset = writeBankString(bank, offset, "x=1,y=2");
  // The field starts at 8, has 7 characters and a 13, giving 8 + 7 + 1 = 16.
  EXPECT_EQ(offset, 16);
  EXPECT_EQ(bank.PeekByte(6), 13);
  EXPECT_EQ(bank.PeekByte(7), 13);
  EXPECT_EQ(bank.PeekByte(15), 13);

  StringOffset field = readBankString(bank, 0);
  EXPECT_EQ(field.str, "Portal");
  EXPECT_EQ(field.offset, 7);
  field = readBankString(bank, field.offset);
  EXPECT_EQ(field.str, "");
  EXPECT_EQ(field.offset, 8);
  field = readBankString(bank, field.offset);
  EXPECT_EQ(field.str, "x=1,y=2");
  EXPECT_EQ(field.offset, 16);
}

TEST(BankText, CharactersAreEightBitAndACarriageReturnSplitsAField) {
  platform::TBank bank(16);
  // Bytes above 127 must round-trip unchanged, and PeekByte must give 0xB1 rather than a negative
  // value.
  const std::string text = std::string("a\xB1") + '\xFF';
  writeBankString(bank, 0, text);
  EXPECT_EQ(bank.PeekByte(1), 0xB1);
  EXPECT_EQ(readBankString(bank, 0).str, text);

  // '\r' is byte 13, so it ends the first field where it stands. Reading yields two fields, and
  // the second ends at the offset the write returned.
  const int end = writeBankString(bank, 0, "ab\rcd");
  StringOffset first = readBankString(bank, 0);
  EXPECT_EQ(first.str, "ab");
  StringOffset second = readBankString(bank, first.offset);
  EXPECT_EQ(second.str, "cd");
  EXPECT_EQ(second.offset, end);
}

TEST(BankText, ReadingStopsAtTheEndOfTheBank) {
  // A five-byte bank whose second field, "cd", has no 13 before the end.
  platform::TBank bank(std::vector<std::uint8_t>{'a', 'b', 13, 'c', 'd'});
  platform::ConsoleCapture console;
  const StringOffset last = readBankString(bank, 3);
  EXPECT_EQ(last.str, "cd") << "a field without its 13 runs to the end";
  EXPECT_EQ(last.offset, 5);
  // Offsets at or past the end, and negative ones, give an empty string and the bank's size, 5,
  // with no "BANK: " complaint.
  for (const int outside : {5, 6, 1000, -1}) {
    const StringOffset none = readBankString(bank, outside);
    EXPECT_EQ(none.str, "");
    EXPECT_EQ(none.offset, 5) << outside;
  }
  EXPECT_FALSE(console.contains("BANK: "));
}

TEST(BankText, WriterGrowsTheBankInsteadOfOverrunningIt) {
  platform::TBank bank(65536);
  int offset = 0;
  const std::string text(1000, 'k');
  platform::ConsoleCapture console;
  // 100 fields of 1000 characters plus a 13 need 100 100 bytes, more than the 65 536 the bank
  // starts with, so the writer has to grow it.
  for (int i = 0; i < 100; ++i) offset = writeBankString(bank, offset, text);
  EXPECT_EQ(offset, 100 * 1001);
  EXPECT_GE(bank.Size(), offset);
  EXPECT_FALSE(console.contains("BANK: "));
  EXPECT_EQ(readBankString(bank, 99 * 1001).str, text);

  // A default-constructed bank is expected to grow from nothing for "abc" plus its 13.
  platform::TBank empty;
  EXPECT_EQ(writeBankString(empty, 0, "abc"), 4);
  EXPECT_EQ(readBankString(empty, 0).str, "abc");
}
