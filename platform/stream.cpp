/*
 * Implements the little-endian reader and writer. LoadLittle and StoreLittle set the byte order
 * for every number. Each ByteReader read passes through take, which checks the remaining length
 * before any byte is touched. ByteWriter appends through appendLittle or patches bytes in place
 * with WriteIntAt.
 */
#include "platform/stream.h"

#include <bit>

namespace platform {

namespace {
// The scratch buffer holds 4 bytes, so count must be at most 4.
void appendLittle(std::vector<uint8_t>& out, size_t count, uint32_t value) {
  uint8_t bytes[4];
  StoreLittle(bytes, count, value);
  out.insert(out.end(), bytes, bytes + count);
}
}  // namespace

uint32_t LoadLittle(const uint8_t* bytes, size_t count) {
  uint32_t value = 0;
  // Walks from the last byte down, shifting earlier ones up: {0x34, 0x12} with count 2 gives 0x12,
  // then 0x1234.
  for (size_t i = count; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

void StoreLittle(uint8_t* bytes, size_t count, uint32_t value) {
  for (size_t i = 0; i < count; ++i, value >>= 8) bytes[i] = static_cast<uint8_t>(value & 0xFF);
}

void ByteReader::seek(size_t position) {
  if (position > bytes_.size()) {
    position_ = bytes_.size();
    ok_ = false;
    return;
  }
  position_ = position;
}

bool ByteReader::take(size_t count) {
  // position_ never passes the size, so remaining() cannot underflow, and a count accepted here
  // keeps position_ + count within the span.
  if (count <= remaining()) return true;
  position_ = bytes_.size();
  ok_ = false;
  return false;
}

int ByteReader::ReadByte() { return take(1) ? bytes_[position_++] : 0; }

int ByteReader::ReadShort() {
  if (!take(2)) return 0;
  int value = static_cast<int>(LoadLittle(&bytes_[position_], 2));
  position_ += 2;
  return value;
}

int ByteReader::ReadInt() {
  if (!take(4)) return 0;
  // The cast reads the bits as two's complement: 0xFFFFFFFF becomes -1.
  auto value = static_cast<int32_t>(LoadLittle(&bytes_[position_], 4));
  position_ += 4;
  return value;
}

float ByteReader::ReadFloat() {
  if (!take(4)) return 0;
  const uint32_t bits = LoadLittle(&bytes_[position_], 4);
  position_ += 4;
  return std::bit_cast<float>(bits);
}

std::string ByteReader::ReadString(size_t length) {
  auto bytes = ReadBytes(length);
  return std::string(bytes.begin(), bytes.end());
}

std::span<const uint8_t> ByteReader::ReadBytes(size_t length) {
  if (!take(length)) return {};
  auto view = bytes_.subspan(position_, length);
  position_ += length;
  return view;
}

std::string ByteReader::ReadLine() {
  // Only an empty remainder fails; a last line without a line feed ends the loop at the end of the
  // bytes and is still returned.
  if (eof()) {
    ok_ = false;
    return {};
  }
  std::string line;
  while (position_ < bytes_.size()) {
    uint8_t c = bytes_[position_++];
    if (c == 10) break;
    if (c != 13) line.push_back(static_cast<char>(c));
  }
  return line;
}

void ByteWriter::WriteByte(int value) { out_.push_back(static_cast<uint8_t>(value & 0xFF)); }

void ByteWriter::WriteShort(int value) { appendLittle(out_, 2, static_cast<uint32_t>(value)); }

void ByteWriter::WriteInt(int value) { appendLittle(out_, 4, static_cast<uint32_t>(value)); }

void ByteWriter::WriteFloat(float value) { appendLittle(out_, 4, std::bit_cast<uint32_t>(value)); }

void ByteWriter::WriteString(std::string_view text) {
  out_.insert(out_.end(), text.begin(), text.end());
}

void ByteWriter::WriteBytes(std::span<const uint8_t> bytes) {
  out_.insert(out_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::WriteLine(std::string_view text) {
  WriteString(text);
  WriteByte(13);
  WriteByte(10);
}

void ByteWriter::WriteIntAt(size_t offset, int value) {
  // Written as a subtraction so that offset + 4 cannot wrap for a huge offset.
  if (offset > out_.size() || out_.size() - offset < 4) return;
  StoreLittle(&out_[offset], 4, static_cast<uint32_t>(value));
}

}  // namespace platform
