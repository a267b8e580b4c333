/*
 * Stores text as fields that end in byte 13, in one of two ways. The bank calls work at a byte
 * offset and answer the next offset so that calls chain, and the stream calls read or write in
 * sequence.
 */
#include "world/text/bank_text.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int FIELD_END = 13;
}

int writeBankString(platform::TBank& bank, int offset, std::string_view text) {
  if (offset < 0) return offset;
  // The sum is done in long long so that offset plus length plus terminator cannot overflow int:
  // offset 10 with "abc" gives end 14.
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
  // Answering the size puts the caller at the bank's end, as a read that ran out of data would.
  if (offset < 0 || offset >= size) {
    field.offset = size;
    return field;
  }
  platform::ByteReader in(bank.bytes());
  in.seek(static_cast<std::size_t>(offset));
  // A field cut off by the end of the bank still answers the text it holds.
  while (!in.eof()) {
    const int c = in.ReadByte();
    if (c == FIELD_END) break;
    field.str.push_back(static_cast<char>(c));
  }
  field.offset = static_cast<int>(in.position());
  return field;
}

void writeBankField(platform::ByteWriter& out, std::string_view text) {
  out.WriteString(text);
  out.WriteByte(FIELD_END);
}

std::optional<std::string> readBankField(platform::ByteReader& in) {
  std::string text;
  while (!in.eof()) {
    const int c = in.ReadByte();
    if (c == FIELD_END) return text;
    text.push_back(static_cast<char>(c));
  }
  in.ReadByte();  // marks the reader failed: the field has no end
  return std::nullopt;
}
