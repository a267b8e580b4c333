// Text: number <-> text conversions and the string helpers the game's text uses.
//
// Text is 8-bit: a std::string holds one character per byte, each character a code 0..255
// (read it through unsigned char, or with Asc). A character code above 255 keeps its low
// 8 bits when it becomes text (Chr), and files store the bytes as they are.
// Positions are 1-based, as the game's text counts them; out-of-range positions and lengths
// are clipped to the text, never an error. Every function is pure and safe on any thread.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace platform {

// ---- Numbers to text ----
std::string Str(long long value);  // decimal, "-" for negatives: 42 -> "42"
template <std::integral T>
std::string Str(T value) {
  return Str(static_cast<long long>(value));
}
// Nine significant digits with the point and trailing zeros kept (printf "%#.9g"):
// 256 -> "256.000000", 0.5 -> "0.500000000", 1.0f/3 -> "0.333333343", 0 -> "0.00000000".
// Magnitudes from 1e9 up and below 1e-4 take the exponent form: 1e10 -> "1.00000000e+10",
// 2^-16 -> "1.52587891e-05". Infinities are "inf"/"-inf", not-a-number "nan".
// Nine digits make every float read back (ToFloat) as the same float.
std::string Str(float value);
std::string Str(double value);  // the game's reals are floats: rounded to float, then as above
// A count and what it counts, the noun taking an "s" but after 1: "1 file", "2 files", "0 files".
std::string Counted(long long count, std::string_view noun);

// ---- Text to numbers ----
// Both read the number at the start of the text (after leading spaces/control characters)
// and ignore whatever follows; no number at all answers 0. "12abc" -> 12, "x" -> 0.
int ToInt(std::string_view text);      // [sign] digits; "12.7" -> 12; saturates at the int limits
float ToFloat(std::string_view text);  // [sign] digits [. digits] [e [sign] digits]; ".5" -> 0.5;
                                       // "inf"/"nan" -> 0

// ---- Reals to integers ----
int ToInt(double value);  // truncates toward zero: 2.7 -> 2, -2.7 -> -2; not-a-number -> 0;
                          // saturates at the int limits

// ---- Characters ----
std::string Chr(int code);       // one character of the low 8 bits of code
int Asc(std::string_view text);  // code 0..255 of the first character; -1 for empty text

// ---- Pieces of text (1-based positions) ----
std::string Left(
    std::string_view text,
    int count);  // the first count characters (all when count >= length, "" when count <= 0)
std::string Right(std::string_view text, int count);  // the last count characters
// count characters from position pos (1 = first); count < 0 means to the end. The range is
// clipped: Mid("hello", 0, 2) -> "h" (position 0 lies before the text and takes one of the two).
std::string Mid(std::string_view text, int pos, int count = -1);
// 1-based position of the first occurrence of sub at or after position start; 0 when none.
// Empty sub is found at start (when start lies within length + 1).
int Instr(std::string_view text, std::string_view sub, int start = 1);
std::string Replace(std::string_view text, std::string_view sub,
                    std::string_view with);  // every occurrence, left to right, non-overlapping;
                                             // empty sub changes nothing
std::string Lower(std::string_view text);    // A-Z to a-z; other characters unchanged
std::string Upper(std::string_view text);    // a-z to A-Z
std::string Trim(std::string_view text);  // without leading and trailing characters of code 0..32

}  // namespace platform
