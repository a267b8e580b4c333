/*
 * TBank keeps its bytes in a vector. Every Peek and Poke first asks inRange, which checks the span
 * in 64-bit arithmetic and prints a limited number of lines for each bank. Reads then decode with
 * LoadLittle and writes encode with StoreLittle. CreateBank, LoadBank and SaveBank wrap
 * construction and files around it.
 */
#include "platform/bank.h"

#include <bit>
#include <new>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/stream.h"

namespace platform {

namespace {
// The most out-of-range lines one bank prints; reported_ counts up to it.
constexpr int kMaxReports = 8;
}  // namespace

TBank::TBank(int size) {
  if (size != 0) Resize(size);
}

void TBank::Resize(int size) {
  if (size < 0) {
    Print("BANK: cannot resize to " + std::to_string(size) + " bytes, keeping " +
          std::to_string(Size()));
    return;
  }
  try {
    // Added bytes are 0. A failed allocation leaves the old bytes and size in place.
    bytes_.resize(static_cast<size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    Print("BANK: no memory for " + std::to_string(size) + " bytes, keeping " +
          std::to_string(Size()));
  }
}

bool TBank::inRange(int offset, int count, const char* what) const {
  // 64-bit sums keep offset + count from overflowing an int. Offset INT32_MAX with count 4 gives
  // an end past any bank, not a negative one.
  int64_t begin = offset, end = static_cast<int64_t>(offset) + count;
  if (begin >= 0 && end <= static_cast<int64_t>(bytes_.size())) return true;
  if (reported_ < kMaxReports) {
    Print(std::string("BANK: ") + what + " at offset " + std::to_string(offset) +
          " is outside a bank of " + std::to_string(bytes_.size()) + " bytes, ignored");
    // The eighth report is followed by one notice. After that reported_ stays at 8 and nothing
    // more prints.
    if (++reported_ == kMaxReports)
      Print("BANK: further accesses outside this bank are not reported");
  }
  return false;
}

int TBank::PeekByte(int offset) const {
  return inRange(offset, 1, "PeekByte") ? bytes_[offset] : 0;
}

int TBank::PeekShort(int offset) const {
  return inRange(offset, 2, "PeekShort") ? static_cast<int>(LoadLittle(&bytes_[offset], 2)) : 0;
}

int TBank::PeekInt(int offset) const {
  // The cast to int32_t makes bytes FF FF FF FF read as -1, while PeekShort keeps its 16 bits
  // unsigned.
  return inRange(offset, 4, "PeekInt") ? static_cast<int32_t>(LoadLittle(&bytes_[offset], 4)) : 0;
}

float TBank::PeekFloat(int offset) const {
  if (!inRange(offset, 4, "PeekFloat")) return 0;
  return std::bit_cast<float>(LoadLittle(&bytes_[offset], 4));
}

void TBank::PokeByte(int offset, int value) {
  if (inRange(offset, 1, "PokeByte")) bytes_[offset] = static_cast<uint8_t>(value & 0xFF);
}

void TBank::PokeShort(int offset, int value) {
  if (inRange(offset, 2, "PokeShort"))
    StoreLittle(&bytes_[offset], 2, static_cast<uint32_t>(value));
}

void TBank::PokeInt(int offset, int value) {
  if (inRange(offset, 4, "PokeInt")) StoreLittle(&bytes_[offset], 4, static_cast<uint32_t>(value));
}

void TBank::PokeFloat(int offset, float value) {
  if (!inRange(offset, 4, "PokeFloat")) return;
  StoreLittle(&bytes_[offset], 4, std::bit_cast<uint32_t>(value));
}

std::shared_ptr<TBank> CreateBank(int size) { return std::make_shared<TBank>(size); }

std::shared_ptr<TBank> LoadBank(std::string_view path) {
  // A bank holds at most 2 GB: a larger file is refused by its size, before a byte is read.
  if (const long long size = FileSize(path); size > INT32_MAX) {
    Print("BANK: [" + std::string(path) + "] is " + std::to_string(size) +
          " bytes, more than a bank holds; not read");
    return nullptr;
  }
  auto bytes = LoadFile(path, static_cast<size_t>(INT32_MAX));
  if (!bytes) return nullptr;
  return std::make_shared<TBank>(std::move(*bytes));
}

bool SaveBank(const TBank& bank, std::string_view path, std::string* reason) {
  return SaveFileAtomic(path, bank.bytes(), reason);
}

}  // namespace platform
