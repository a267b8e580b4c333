/*
 * Tests the text helpers. Str formats numbers, and ToInt and ToFloat read the number at the start
 * of a text, clamping when it is out of range. Mid, Left, Right and Instr count positions from 1
 * and clip to the text. Characters are single bytes: Chr keeps the low eight bits, and Asc reads a
 * byte as 0..255.
 */
#include "platform/text.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace {

using platform::Str;

TEST(Text, RealsBecomeTextWithNineSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // Shows nine significant digits with trailing zeros and the point always kept. Exponent form
  // starts at 1e9 and below 1e-4. 123456789.0f is stored as 123456792, and 1e-5f is not exact, so
  // the digits shown are the stored float's.
  const Case cases[] = {
      {256.0f, "256.000000"},
      {0.5f, "0.500000000"},
      {1.0f / 3, "0.333333343"},
      {0.0f, "0.00000000"},
      {-0.5f, "-0.500000000"},
      {1.0f, "1.00000000"},
      {-12.25f, "-12.2500000"},
      {123456789.0f, "123456792."},
      {1e10f, "1.00000000e+10"},
      {0x1p-16f, "1.52587891e-05"},
      {0x1p-12f, "0.000244140625"},
      {1e-5f, "9.99999975e-06"},
      {INFINITY, "inf"},
      {-INFINITY, "-inf"},
      {NAN, "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(Str(c.value), c.text) << c.value;
  // The double 0.5 is shown as the float it rounds to.
  EXPECT_EQ(Str(0.5), "0.500000000") << "a double is shown as the float it rounds to";
  EXPECT_EQ(Str(42), "42");
  EXPECT_EQ(Str(-7), "-7");
  EXPECT_EQ(Str(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(Text, RealTextReadsBackAsTheSameFloat) {
  // Nine significant digits are enough for every float to read back unchanged. 16777217.0f is
  // already 16777216 once stored, and 1e-38f is below the smallest normal float.
  for (float value :
       {0.1f, 1.0f / 3, 3.14159265f, -2.5e-7f, 6.02e23f, 1e10f, 16777217.0f, 1e-38f, 3.4e38f})
    EXPECT_EQ(platform::ToFloat(Str(value)), value) << Str(value);
}

// "s" is added unless the count is 1, so zero takes the plural.
TEST(Text, CountedTakesThePluralButAfterOne) {
  EXPECT_EQ(platform::Counted(0, "file"), "0 files");
  EXPECT_EQ(platform::Counted(1, "temporary file"), "1 temporary file");
  EXPECT_EQ(platform::Counted(2, "temporary file"), "2 temporary files");
}

TEST(Text, TextToNumbersReadsTheLeadingNumber) {
  struct IntCase {
    const char* text;
    int value;
  };
  // Leading whitespace and one sign are allowed, and reading stops at the first non-digit. "12.7"
  // and "1e3" therefore stop at the point and the e. A sign with no digit right after it gives 0.
  // Out-of-range values clamp to the int limits.
  const IntCase ints[] = {
      {"12abc", 12},
      {"x", 0},
      {"", 0},
      {"  -34", -34},
      {"+5", 5},
      {"12.7", 12},
      {"-", 0},
      {"1e3", 1},
      {"\t7\r", 7},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483648},
      {"- 3", 0},
  };
  for (const IntCase& c : ints) EXPECT_EQ(platform::ToInt(c.text), c.value) << '"' << c.text << '"';

  struct FloatCase {
    const char* text;
    float value;
  };
  // ".5" and "5." both read. An exponent counts only if digits follow it, so "1e" reads as 1. The
  // words inf and nan read as 0. Overflow gives infinity and underflow gives 0.
  const FloatCase floats[] = {
      {"x", 0},      {"", 0},       {"1.5xyz", 1.5f}, {" -0.25", -0.25f},
      {".5", 0.5f},  {"5.", 5.0f},  {"1e3", 1e3f},    {"2.5E-2m", 0.025f},
      {"1e", 1.0f},  {"1e+", 1.0f}, {"+3", 3.0f},     {"inf", 0},
      {"nan", 0},    {".", 0},      {"-.e1", 0},      {"1e999", INFINITY},
      {"1e-999", 0},
  };
  for (const FloatCase& c : floats)
    EXPECT_EQ(platform::ToFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(Text, RealsTruncateTowardZeroWhenTheyBecomeIntegers) {
  struct Case {
    double value;
    int result;
  };
  // Truncates toward zero and clamps outside the int range. NaN becomes 0.
  const Case cases[] = {{2.7, 2},
                        {-2.7, -2},
                        {0.99, 0},
                        {-0.99, 0},
                        {1e12, 2147483647},
                        {-1e12, -2147483648},
                        {NAN, 0},
                        {2147483647.0, 2147483647},
                        {-2147483648.0, -2147483648}};
  for (const Case& c : cases) EXPECT_EQ(platform::ToInt(c.value), c.result) << c.value;
}

TEST(Text, PiecesUseOneBasedPositionsAndClipToTheText) {
  struct Case {
    std::string got, want;
  };
  // Mid counts from 1 but clips a start below 1. Mid("hello", 0, 2) covers positions 0..1, and
  // only position 1 exists, so it gives "h". Replace works left to right without overlaps, so
  // "aaa" becomes "b" + "a". An empty search text changes nothing. Lower and Upper change only
  // ASCII letters, so the byte 0xC4 and '{' are kept.
  const Case cases[] = {
      {platform::Mid("hello", 2, 3), "ell"},
      {platform::Mid("hello", 2), "ello"},
      {platform::Mid("hello", 0, 2), "h"},
      {platform::Mid("hello", 4, 10), "lo"},
      {platform::Mid("hello", 9, 2), ""},
      {platform::Mid("hello", -3, 2), ""},
      {platform::Mid("hello", 1, 0), ""},
      {platform::Left("hello", 2), "he"},
      {platform::Left("hello", 9), "hello"},
      {platform::Left("hello", -1), ""},
      {platform::Right("hello", 2), "lo"},
      {platform::Right("hello", 9), "hello"},
      {platform::Right("hello", 0), ""},
      {platform::Replace("a,b,,c", ",", ";"), "a;b;;c"},
      {platform::Replace("aaa", "aa", "b"), "ba"},
      {platform::Replace("abc", "", "x"), "abc"},
      {platform::Replace("x", "x", ""), ""},
      {platform::Lower("MiXeD 1\xC4"), "mixed 1\xC4"},
      {platform::Upper("MiXeD z{"), "MIXED Z{"},
      {platform::Trim(" \t a b \r\n"), "a b"},
      {platform::Trim("   "), ""},
      {platform::Chr(65), "A"},
      {platform::Chr(0x141), "A"} /* low 8 bits of a code above 255 */,
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

  struct Find {
    const char* text;
    const char* sub;
    int start, position;
  };
  // Instr answers the first match at or after start, counting from 1, or 0 if there is none. A
  // start below 1 searches from 1. An empty search text matches at start up to length + 1, here 6.
  const Find finds[] = {
      {"hello", "l", 1, 3}, {"hello", "l", 4, 4},  {"hello", "l", 5, 0},
      {"hello", "z", 1, 0}, {"hello", "h", -5, 1}, {"hello", "", 1, 1},
      {"hello", "", 6, 6},  {"hello", "", 7, 0},   {"", "a", 1, 0},
  };
  for (const Find& f : finds)
    EXPECT_EQ(platform::Instr(f.text, f.sub, f.start), f.position)
        << f.text << " / " << f.sub << " from " << f.start;
}

TEST(Text, CharactersAreEightBit) {
  // Chr(0) puts a real NUL byte in the text, so the size counts it.
  std::string text = platform::Chr(255) + platform::Chr(0) + platform::Chr(200);
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(platform::Asc(text), 255);
  EXPECT_EQ(platform::Asc(platform::Mid(text, 3)), 200);
  // An empty text answers -1, a value no byte can have.
  EXPECT_EQ(platform::Asc(""), -1);
  EXPECT_EQ(platform::Asc(platform::Chr(13 + 256)), 13);
}

}  // namespace
