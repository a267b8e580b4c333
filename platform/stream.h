// Little-endian byte streams: the one bounded reader that every file format decodes with,
// and the writer that encodes into a growing byte vector.
//
// ByteReader never reads outside its span: a read that would pass the end answers 0 (or empty
// text), moves to the end and turns ok() false for good, so a decoder can read a whole record
// and check ok() once. The reader does not own the bytes; they must outlive it. Not thread-safe
// (one reader per thread).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- Little-endian numbers in memory: the one encoding of every file format and bank ----
uint32_t LoadLittle(const uint8_t* bytes, size_t count);  // count (1-4) bytes, lowest first
void StoreLittle(uint8_t* bytes, size_t count,
                 uint32_t value);  // the low count bytes of value, lowest first

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // ---- State ----
  bool ok() const { return ok_; }                // false once any read passed the end
  size_t position() const { return position_; }  // bytes read so far
  size_t size() const { return bytes_.size(); }
  size_t remaining() const { return bytes_.size() - position_; }
  bool eof() const { return position_ >= bytes_.size(); }
  void seek(size_t position);  // beyond the end: moves to the end and turns ok() false

  // ---- Reads (little-endian) ----
  int ReadByte();                         // 0..255
  int ReadShort();                        // unsigned 16 bits, 0..65535
  int ReadInt();                          // signed 32 bits
  float ReadFloat();                      // IEEE single
  std::string ReadString(size_t length);  // length bytes as 8-bit text; all or nothing
  std::span<const uint8_t> ReadBytes(
      size_t length);  // a view of the next length bytes; all or nothing
  // Text up to the next line feed (10), which is consumed; carriage returns (13) in the line are
  // dropped. A last line without a line feed is answered whole. At the end: "" and ok() false.
  std::string ReadLine();

 private:
  // True when count more bytes are there; otherwise marks the failure and moves to the end.
  bool take(size_t count);

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

// Appends little-endian numbers and text to a byte vector the caller owns (which must outlive it).
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

  size_t size() const {
    return out_.size();
  }  // bytes in the vector, which is the next write's offset

  void WriteByte(int value);   // low 8 bits
  void WriteShort(int value);  // low 16 bits
  void WriteInt(int value);
  void WriteFloat(float value);
  void WriteString(std::string_view text);  // the characters' bytes, no terminator or length
  void WriteBytes(std::span<const uint8_t> bytes);
  void WriteLine(std::string_view text);      // text then carriage return and line feed (13, 10)
  void WriteIntAt(size_t offset, int value);  // overwrites 4 bytes already written (a count filled
                                              // in later); ignored past the end

 private:
  std::vector<uint8_t>& out_;
};

}  // namespace platform
