#include "world/objects/object_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "world/text/bank_text.h"

namespace {

constexpr char FIELD_END = 13;  // a carriage return ends a bank text field
constexpr int TRAILER = 4;      // bytes after the last record that nothing reads
constexpr int FIELDS = 4;       // kind, startX, startY, parameter string
// A record needs at least its four terminators and one character: the reader stops when 5 or
// fewer bytes remain, which leaves the trailing 4 bytes unread.
constexpr int MIN_REMAINING = 6;

// The field's text without carriage returns, which would end it early.
std::string fieldText(std::string_view text, int record) {
  bool dropped = false;
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == FIELD_END) {
      dropped = true;
      continue;
    }
    out.push_back(c);
  }
  if (dropped)
    platform::Print("OBJECTS: record " + std::to_string(record + 1) +
                    " holds a carriage return inside a field; left out");
  return out;
}

// A start coordinate field as a float; std::nullopt when it names no finite number: digits
// beyond the float range, or the "inf" and "nan" that a non-finite float is written as. Other
// text reads as the number it starts with (0 when none), as it always has.
std::optional<float> coordinate(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t+-");
  if (start != std::string_view::npos) {
    std::string word(text.substr(start, 3));
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "inf" || word == "nan") return std::nullopt;
  }
  const float value = platform::ToFloat(text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

bool ParameterSlots::addParam(std::string_view key, std::string_view value) {
  if (nextParam < 0 || nextParam >= MAX_PARAMS) {
    platform::Print("PARAMS: no free slot for " + std::string(key) + "=" + std::string(value) +
                    "; not kept");
    return false;
  }
  params[static_cast<std::size_t>(nextParam)] = key;
  values[static_cast<std::size_t>(nextParam)] = value;
  ++nextParam;
  return true;
}

std::string ParameterSlots::getValue(std::string_view key) const {
  if (key.empty()) return std::string(NONE);
  for (int k = 0; k < MAX_PARAMS; ++k)
    if (params[static_cast<std::size_t>(k)] == key) return values[static_cast<std::size_t>(k)];
  return std::string(NONE);
}

void ParameterSlots::storeValue(std::string_view key, std::string_view value) {
  if (key.empty()) return;
  for (int k = 0; k < MAX_PARAMS; ++k)
    if (params[static_cast<std::size_t>(k)] == key) {
      values[static_cast<std::size_t>(k)] = value;
      return;
    }
  addParam(key, value);
}

void ParameterSlots::readParameterString(std::string_view text) {
  int k = 0;
  int dropped = 0;
  std::string_view rest = text;
  while (rest.find('=') != std::string_view::npos) {
    std::size_t end = rest.find(',');
    if (end == std::string_view::npos) end = rest.find(FIELD_END);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view pair = rest.substr(0, end);
    // The pair and the one character after it (its "," or carriage return) leave the rest.
    rest.remove_prefix(std::min(rest.size(), end + 1));

    if (k >= MAX_PARAMS) {
      ++dropped;
      continue;
    }
    const std::size_t eq = pair.find('=');
    auto& key = params[static_cast<std::size_t>(k)];
    auto& value = values[static_cast<std::size_t>(k)];
    if (eq == std::string_view::npos) {
      key.clear();
      value.clear();
    } else {
      key = pair.substr(0, eq);
      value = pair.substr(eq + 1);
    }
    ++k;
  }
  if (dropped > 0)
    platform::Print("PARAMS: the parameter string holds " + std::to_string(MAX_PARAMS + dropped) +
                    " pairs; the last " + std::to_string(dropped) + " are not kept");
  nextParam = std::max(nextParam, k);
}

std::string ParameterSlots::writeParameterString() const {
  std::string out;
  for (int k = 0; k < MAX_PARAMS; ++k) {
    const auto& key = params[static_cast<std::size_t>(k)];
    if (key.empty()) continue;
    if (k > 0) out += ',';
    out += key;
    out += '=';
    out += values[static_cast<std::size_t>(k)];
  }
  return out;
}

std::shared_ptr<platform::TBank> encodeObjectFile(const std::vector<ObjectRecord>& records) {
  std::vector<std::uint8_t> bytes;
  platform::ByteWriter out(bytes);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ObjectRecord& r = records[i];
    const int record = static_cast<int>(i);
    const std::string fields[FIELDS] = {fieldText(r.kind, record), platform::Str(r.startX),
                                        platform::Str(r.startY), fieldText(r.parameters, record)};
    std::size_t recordBytes = 0;
    for (const auto& field : fields) recordBytes += field.size() + 1;
    // A bank holds at most 2 GB: a record that would pass that is not written, nor any after it.
    if (recordBytes + TRAILER > static_cast<std::size_t>(INT_MAX) - out.size()) {
      platform::Print("OBJECTS: the object file is full after " + std::to_string(i) + " records");
      break;
    }
    for (const auto& field : fields) writeBankField(out, field);
  }
  out.WriteInt(0);  // the trailer
  return std::make_shared<platform::TBank>(std::move(bytes));
}

std::vector<ObjectRecord> decodeObjectFile(const platform::TBank& file) {
  std::vector<ObjectRecord> records;
  platform::ByteReader in(file.bytes());
  std::size_t skipped = 0;  // records read but not kept
  while (in.remaining() >= MIN_REMAINING) {
    std::string fields[FIELDS];
    bool complete = true;
    for (auto& field : fields) {
      auto text = readBankField(in);
      if (!text) {
        complete = false;
        break;
      }
      field = std::move(*text);
    }
    if (!complete) {
      platform::Print("OBJECTS: the object file ends inside record " +
                      std::to_string(records.size() + skipped + 1) + "; keeping the " +
                      std::to_string(records.size()) + " records before it");
      break;
    }
    const auto x = coordinate(fields[1]), y = coordinate(fields[2]);
    if (!x || !y) {
      platform::Print("OBJECTS: record " + std::to_string(records.size() + skipped + 1) + " (" +
                      fields[0] + ") has the coordinate [" + (x ? fields[2] : fields[1]) +
                      "], which is no finite number; record skipped");
      ++skipped;
      continue;
    }
    ObjectRecord r;
    r.kind = std::move(fields[0]);
    r.startX = *x;
    r.startY = *y;
    r.parameters = std::move(fields[3]);
    records.push_back(std::move(r));
  }
  return records;
}

bool saveObjectFile(const std::string& path, const std::vector<ObjectRecord>& records,
                    std::string* reason) {
  const auto file = encodeObjectFile(records);
  std::string why;
  if (!platform::SaveBank(*file, path, &why)) {
    platform::Print("OBJECTS: [" + path + "] could not be written (" + why +
                    "); the old file is kept");
    if (reason) *reason = why;
    return false;
  }
  return true;
}

std::optional<std::vector<ObjectRecord>> loadObjectFile(const std::string& path,
                                                        std::string* reason) {
  const auto file = platform::LoadBank(path);
  if (!file) {
    platform::Print("OBJECTS: [" + path + "] could not be read; no objects made");
    if (reason)
      *reason = platform::FileType(path) == platform::FILETYPE_NONE ? "there is no such file"
                                                                    : "it could not be read";
    return std::nullopt;
  }
  return decodeObjectFile(*file);
}
