/*
 * Converts between numbers and 8-bit text and cuts text by 1-based positions. Every piece function
 * turns its positions into a 0-based range and hands it to slice, which clips it to the text, so
 * no position or count is an error. The number readers scan the text by hand and saturate or
 * answer 0 instead of failing.
 */
#include "platform/text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

namespace platform {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Every code 0..32 counts as blank, control characters as well as space; reading through unsigned
// char keeps codes 128..255 from turning negative and so blank.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Clipped byte range [begin, end) of the text for a 0-based begin and end that may lie outside it.
std::string slice(std::string_view text, long long begin, long long end) {
  // Done in long long so that a begin plus a count from int arguments cannot overflow before
  // clipping.
  long long size = static_cast<long long>(text.size());
  if (begin < 0) begin = 0;
  if (end > size) end = size;
  if (begin >= end) return {};
  return std::string(text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}
}  // namespace

std::string Str(long long value) { return std::to_string(value); }

std::string Str(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The program never changes the C locale, so the point is always ".".
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%#.9g", static_cast<double>(value));
  return buffer;
}

std::string Str(double value) { return Str(static_cast<float>(value)); }

std::string Counted(long long count, std::string_view noun) {
  std::string text = Str(count) + " ";
  text += noun;
  if (count != 1) text += "s";
  return text;
}

int ToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Caps at INT_MAX + 1 rather than INT_MAX so "-2147483648" still reaches INT_MIN after
    // negation, while a long run of digits cannot overflow long long.
    if (value > static_cast<long long>(INT_MAX) + 1)
      value = static_cast<long long>(INT_MAX) + 1;  // saturate, keep reading
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float ToFloat(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Measure the longest prefix of the form digits [. digits] [e [sign] digits].
  size_t start = i, end = i, digits = 0;
  while (end < text.size() && isDigit(text[end])) ++end, ++digits;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && isDigit(text[end])) ++end, ++digits;
  }
  // Without digits before or after the point ("." or "-e5") there is no number; the exponent is
  // only taken when a digit follows it, so "2e" reads as 2.
  if (digits == 0) return 0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t e = end + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && isDigit(text[e])) {
      while (e < text.size() && isDigit(text[e])) ++e;
      end = e;
    }
  }
  float value = 0;
  // from_chars is locale-free; it rejects a leading '+', which was consumed above.
  auto result = std::from_chars(text.data() + start, text.data() + end, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large becomes infinity, too small zero, as a C conversion rounds them.
    double wide = std::strtod(std::string(text.substr(start, end - start)).c_str(), nullptr);
    // The prefix carries no sign here, so wide is positive: a value of at least 1 overflowed and
    // anything smaller underflowed.
    value = wide >= 1.0 ? INFINITY : 0.0f;
  } else if (result.ec != std::errc()) {
    return 0;
  }
  return negative ? -value : value;
}

int ToInt(double value) {
  if (std::isnan(value)) return 0;
  // Compared as doubles before the cast, since converting a double outside the int range is
  // undefined.
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);  // C++ conversion truncates toward zero
}

std::string Chr(int code) {
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code & 0xFF)));
}

int Asc(std::string_view text) { return text.empty() ? -1 : static_cast<unsigned char>(text[0]); }

std::string Left(std::string_view text, int count) { return slice(text, 0, count); }

std::string Right(std::string_view text, int count) {
  if (count <= 0) return {};
  long long size = static_cast<long long>(text.size());
  // Right("abc", 5): begin -2 is clipped to 0, giving the whole text.
  return slice(text, size - count, size);
}

std::string Mid(std::string_view text, int pos, int count) {
  long long begin = static_cast<long long>(pos) - 1;
  // Mid("hello", 2, 3): begin 1, end 4, giving "ell".
  long long end = count < 0 ? static_cast<long long>(text.size()) : begin + count;
  return slice(text, begin, end);
}

int Instr(std::string_view text, std::string_view sub, int start) {
  long long from = static_cast<long long>(start) - 1;
  if (from < 0) from = 0;
  // A start of length + 1 is still searched, so an empty sub there is found at length + 1.
  if (from > static_cast<long long>(text.size())) return 0;
  size_t found = text.find(sub, static_cast<size_t>(from));
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::string Replace(std::string_view text, std::string_view sub, std::string_view with) {
  if (sub.empty()) return std::string(text);
  std::string result;
  size_t at = 0;
  for (size_t found; (found = text.find(sub, at)) != std::string_view::npos;
       at = found + sub.size()) {
    result.append(text.substr(at, found - at));
    result.append(with);
  }
  result.append(text.substr(at));
  return result;
}

std::string Lower(std::string_view text) {
  std::string result(text);
  // Only ASCII letters change; codes 128..255 are left as they are.
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return result;
}

std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return result;
}

std::string Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace platform
