#pragma once
// Bank text fields, the unit of the object file: a text's characters, one byte each (the low 8
// bits), followed by one byte 13 (carriage return). No length prefix; fields follow one another.

#include <optional>
#include <string>
#include <string_view>

#include "platform/bank.h"
#include "platform/stream.h"

// The result of reading one field.
struct StringOffset {
  std::string str;  // the text read
  int offset = 0;   // the byte offset just after the field's terminator
};

// Writes one field at offset and answers the offset just after it. The bank grows (to at least
// twice its size) when the field does not fit. A negative offset writes nothing and answers it.
int writeBankString(platform::TBank& bank, int offset, std::string_view text);

// Reads one field from offset. Reading stops at the end of the bank: a field without its byte 13
// holds the bytes up to the end and its offset is the bank's size. An offset outside the bank reads
// an empty text and answers the bank's size.
StringOffset readBankString(const platform::TBank& bank, int offset);

// Appends one field to the writer.
void writeBankField(platform::ByteWriter& out, std::string_view text);
// Reads the next field from the reader, its byte 13 included. A field that the data ends inside
// is not whole: std::nullopt, with the reader at its end (ok() false).
std::optional<std::string> readBankField(platform::ByteReader& in);
