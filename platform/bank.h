// Memory banks: growable byte buffers that the game's files are read into and written from.
// Numbers are little-endian. Every access is bounds-checked: one outside the bank prints a
// console line ("BANK: ...") and reads 0 / writes nothing. A bank is not thread-safe: it
// belongs to one thread at a time (a room's bank to its loader until the main thread joins it).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class TBank {
 public:
  explicit TBank(int size = 0);  // size bytes, all 0 (a negative size, or one there is no memory
                                 // for: console line, empty bank)
  explicit TBank(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}  // takes the bytes over

  // ---- Size ----
  int Size() const { return static_cast<int>(bytes_.size()); }  // in bytes
  void Resize(int size);  // grows with 0 bytes or cuts at the end; kept bytes stay; negative or out
                          // of memory: console line, unchanged

  // ---- Little-endian access at a byte offset ----
  int PeekByte(int offset) const;         // 0..255
  int PeekShort(int offset) const;        // unsigned 16 bits, 0..65535
  int PeekInt(int offset) const;          // signed 32 bits
  float PeekFloat(int offset) const;      // IEEE single
  void PokeByte(int offset, int value);   // stores the low 8 bits
  void PokeShort(int offset, int value);  // stores the low 16 bits
  void PokeInt(int offset, int value);
  void PokeFloat(int offset, float value);

  // ---- Raw bytes ----
  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  std::span<const uint8_t> bytes() const { return bytes_; }  // invalidated by Resize

 private:
  // True when [offset, offset + count) lies in the bank; otherwise reports the access.
  bool inRange(int offset, int count, const char* what) const;

  std::vector<uint8_t> bytes_;
  mutable int reported_ =
      0;  // out-of-range lines printed, to keep a corrupt file from flooding the console
};

std::shared_ptr<TBank> CreateBank(int size = 0);  // a new zeroed bank
// The whole file in a new bank; nullptr when it is not a readable file (nothing printed:
// the caller says what the missing file means). A file over 2 GB is refused by its size before
// it is read, with a console line. Any thread.
std::shared_ptr<TBank> LoadBank(std::string_view path);
// Writes the whole bank to the file through SaveFileAtomic: true when written; on failure the
// old file is untouched and *reason, when given, says why. Any thread.
bool SaveBank(const TBank& bank, std::string_view path, std::string* reason = nullptr);

}  // namespace platform
