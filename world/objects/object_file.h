#pragma once
// The object file "map/objects.obj" and the parameter strings of world objects, without the
// objects themselves: the ten parameter slots a world object carries, the parameter string they
// are written as, and the file's records (kind, start position, parameter string).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bank.h"

// The parameter pairs of one world object: slot k (0 to 9) holds the key params[k] and the value
// values[k]; an empty key marks an empty slot. nextParam is the slot the next new key takes.
//
// The parameter string is the pairs of the non-empty slots in slot order, each key + "=" + value,
// with a "," before every pair whose slot is not slot 0. Read back, it gives the same pairs in the
// same slot order, but not always in the same slots: an empty slot 0 keeps its place (the string
// starts with ","), while empty slots after a pair are not written and close up, so the pairs
// after them move to lower slots. Keys and values are written as they are: neither may hold ","
// or a carriage return, and a key may not hold "=".
//
// Plain data: belongs to its object, used from the main thread.
struct ParameterSlots {
  static constexpr int MAX_PARAMS = 10;
  static constexpr std::string_view NONE = "NULL";  // the value of a key that is not present

  std::array<std::string, MAX_PARAMS> params;  // keys; "" = empty slot
  std::array<std::string, MAX_PARAMS> values;
  int nextParam = 0;

  // Puts the pair into slot nextParam and advances it. With all 10 slots used, prints a console
  // line and keeps the slots as they are; answers whether the pair was stored.
  bool addParam(std::string_view key, std::string_view value);
  // The value of the first slot whose key equals key exactly; "NULL" when there is none (an
  // empty key names no slot).
  std::string getValue(std::string_view key) const;
  // Stores value in the first slot whose key equals key, or adds the pair (addParam) when there is
  // none. The storing part of a world object's setValue; an empty key is ignored.
  void storeValue(std::string_view key, std::string_view value);

  // Parses a parameter string into the slots from slot 0: while the rest holds "=", the next
  // pair is the rest up to its first "," (or, without one, up to its first carriage return, or
  // else all of it); the pair and the one character after it leave the rest; the key is the pair
  // before its first "=" and the value everything after it (a value may hold more "="). A pair
  // without "=" leaves its slot empty. Text after the last "=" that holds no "=" is not read.
  // nextParam becomes at least the number of slots read. Pairs past the 10th are dropped with a
  // console line.
  void readParameterString(std::string_view text);
  // The parameter string of the non-empty slots.
  std::string writeParameterString() const;
};

// The world's one object file, in the working folder.
inline constexpr const char* OBJECT_FILE_PATH = "map/objects.obj";

// One stored world object in the object file.
struct ObjectRecord {
  std::string kind;  // the kind name Sprite::Create makes it from ("Humanoid Enemy", "Loot", ...)
  float startX = 0;  // start position in world pixels
  float startY = 0;
  std::string parameters;  // its parameter string
};

// The object file: per record four bank text fields (kind, startX and startY as text with nine
// significant digits, point and trailing zeros, the parameter string), then 4 trailing bytes that
// no reader looks at (0). An empty world is a file of 4 bytes.
//
// The file in a bank sized to its records. A carriage return inside a field would split it in two
// and shift every later record, so such a character is left out (with a console line).
std::shared_ptr<platform::TBank> encodeObjectFile(const std::vector<ObjectRecord>& records);
// The records of an object file, read while at least 6 bytes remain (so the 4 trailing bytes are
// never taken for a record). Every read stays inside the bank: a file that ends inside a record
// gives one console line and the records read completely before it. A record whose start
// coordinate is no finite number (too many digits for a float, "inf", "nan") is skipped with a
// console line, so no save can move the object.
std::vector<ObjectRecord> decodeObjectFile(const platform::TBank& file);

// Writes the records to path through the atomic save (the old file stays whole on failure, and
// the failure is a console line with the reason, also put into *reason when given). Answers
// whether the file was written. Main thread.
bool saveObjectFile(const std::string& path, const std::vector<ObjectRecord>& records,
                    std::string* reason = nullptr);
// Reads and decodes the object file at path; std::nullopt (and a console line) when it cannot be
// read, with the reason in *reason when given. Main thread.
std::optional<std::vector<ObjectRecord>> loadObjectFile(const std::string& path,
                                                        std::string* reason = nullptr);
