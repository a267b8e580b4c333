#include "world/text/bank_text.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int FIELD_END = 13;
}

int writeBankString(platform::TBank& bank, int offset, std::string_view text) {
  if (offset < 0) return offset;
  const long long end = static_cast<long long>(offset) + static_cast<long long>(text.size()) + 1;
  if (end > INT_MAX) return offset;
  if (end > bank.Size())
    bank.Resize(static_cast<int>(std::min<long long>(std::max(end, 2LL * bank.Size()), INT_MAX)));
  for (const char c : text) bank.PokeByte(offset++, static_cast<unsigned char>(c));
  bank.PokeByte(offset++, FIELD_END);
  return offset;
}

StringOffset readBankString(const platform::TBank& bank, int offset) {
  StringOffset field;
  const int size = bank.Size();
  if (offset < 0 || offset >= size) {
    field.offset = size;
    return field;
  }
  const auto bytes = bank.bytes();
  int at = offset;
  while (at < size && bytes[static_cast<std::size_t>(at)] != FIELD_END)
    field.str.push_back(static_cast<char>(bytes[static_cast<std::size_t>(at++)]));
  field.offset = at < size ? at + 1 : size;
  return field;
}
