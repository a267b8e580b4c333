/*
 * Tests ByteWriter and ByteReader, which lay out and read back little-endian fields over a byte
 * buffer. The writer appends fields in order and can patch an int at an earlier offset. The reader
 * takes them back in the same order. A read past the end answers zero or empty and turns ok()
 * false for good, while eof() reports whether the position has reached the end.
 */
#include "platform/stream.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using platform::ByteReader;
using platform::ByteWriter;

TEST(Stream, WriterLaysOutLittleEndianAndReaderReadsItBack) {
  std::vector<uint8_t> out;
  ByteWriter writer(out);
  // Writes a placeholder so that WriteIntAt can fill it in once the rest is written.
  writer.WriteInt(0);  // count, filled in below
  // Only the low byte, 0xAB, is kept.
  writer.WriteByte(0x1AB);
  // -2 is 0xFFFE in 16 bits, stored as FE FF.
  writer.WriteShort(-2);
  // -1.5f has the IEEE bits 0xBFC00000, stored as 00 00 C0 BF.
  writer.WriteFloat(-1.5f);
  // Writes the raw bytes with no length prefix or terminator.
  writer.WriteString("ab");
  writer.WriteLine("line");
  writer.WriteIntAt(0, 0x01020304);
  // Only two bytes remain at this offset for a four-byte int, so nothing is written and the buffer
  // doesn't grow.
  writer.WriteIntAt(out.size() - 2, 7);  // would pass the end: ignored
  EXPECT_EQ(out, (std::vector<uint8_t>{4, 3, 2, 1, 0xAB, 0xFE, 0xFF, 0, 0, 0xC0, 0xBF, 'a', 'b',
                                       'l', 'i', 'n', 'e', 13, 10}));

  ByteReader reader(out);
  EXPECT_EQ(reader.ReadInt(), 0x01020304);
  EXPECT_EQ(reader.ReadByte(), 0xAB);
  EXPECT_EQ(reader.ReadShort(), 0xFFFE) << "shorts read unsigned";
  EXPECT_EQ(reader.ReadFloat(), -1.5f);
  EXPECT_EQ(reader.ReadString(2), "ab");
  EXPECT_EQ(reader.ReadLine(), "line");
  EXPECT_TRUE(reader.ok());
  // Reading exactly up to the end is not a failure: ok() stays true.
  EXPECT_TRUE(reader.eof());
}

TEST(Stream, ReadsPastTheEndOfATruncatedBufferAnswerZeroAndTurnOkFalse) {
  // A room header cut short: a whole int, then two bytes of the next one.
  const std::vector<uint8_t> bytes = {3, 0, 0, 0, 9, 9};
  struct Case {
    const char* name;
    std::function<bool(ByteReader&)> read;
  };
  const Case cases[] = {
      {"ReadInt", [](ByteReader& r) { return r.ReadInt() == 0; }},
      {"ReadFloat", [](ByteReader& r) { return r.ReadFloat() == 0.0f; }},
      {"ReadString", [](ByteReader& r) { return r.ReadString(3).empty(); }},
      {"ReadBytes", [](ByteReader& r) { return r.ReadBytes(5).empty(); }},
  };
  for (const Case& c : cases) {
    // After ReadInt, two bytes remain. Each case asks for more than that (4, 4, 3 and 5 bytes), so
    // none gets a partial value.
    ByteReader reader{std::span(bytes).first(6)};
    EXPECT_EQ(reader.ReadInt(), 3);
    EXPECT_TRUE(c.read(reader)) << c.name;
    EXPECT_FALSE(reader.ok()) << c.name;
    EXPECT_TRUE(reader.eof()) << c.name;
    // Everything after the failure answers zero and ok() stays false.
    EXPECT_EQ(reader.ReadByte(), 0) << c.name;
    EXPECT_EQ(reader.ReadShort(), 0) << c.name;
    EXPECT_FALSE(reader.ok()) << c.name;
  }

  // One byte left, but a short needs two.
  ByteReader shortOne{std::span(bytes).subspan(5)};
  EXPECT_EQ(shortOne.ReadShort(), 0);
  EXPECT_FALSE(shortOne.ok());

  ByteReader empty(std::span<const uint8_t>{});
  EXPECT_EQ(empty.ReadByte(), 0);
  EXPECT_FALSE(empty.ok());

  ByteReader seeking(bytes);
  seeking.seek(6);
  EXPECT_TRUE(seeking.ok()) << "seeking to the very end is fine";
  // A seek past the end fails and leaves the position where it was, at 6.
  seeking.seek(7);
  EXPECT_FALSE(seeking.ok());
  EXPECT_EQ(seeking.position(), 6u);
}

TEST(Stream, ReadLineSplitsAtLineFeedsAndDropsCarriageReturns) {
  const std::string text = "width=1024\r\nheight = 768\n\nlast";
  ByteReader reader(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(reader.ReadLine(), "width=1024");
  EXPECT_EQ(reader.ReadLine(), "height = 768");
  // The two line feeds in a row give an empty line, which ok() tells apart from the end.
  EXPECT_EQ(reader.ReadLine(), "");
  // The last line is returned even without a line feed.
  EXPECT_EQ(reader.ReadLine(), "last");
  EXPECT_TRUE(reader.ok());
  EXPECT_TRUE(reader.eof());
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_FALSE(reader.ok()) << "a line asked for at the end is a read past the end";
}

}  // namespace
