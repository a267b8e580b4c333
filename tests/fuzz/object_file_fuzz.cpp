// Fuzz target: the object file reader and the parameter strings it carries. Any bytes decode
// without a crash, every start coordinate is finite, and the records read write back to a file
// that reads as the same records; every parameter string parses into slots whose string is a fixed
// point and reads back as the same pairs in the same order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/bank.h"
#include "world/objects/object_file.h"

namespace {

// The pairs of the non-empty slots in slot order: what a parameter string keeps.
std::vector<std::pair<std::string, std::string>> pairs(const ParameterSlots& slots) {
  std::vector<std::pair<std::string, std::string>> out;
  for (int k = 0; k < ParameterSlots::MAX_PARAMS; ++k)
    if (!slots.params[k].empty()) out.emplace_back(slots.params[k], slots.values[k]);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto records = decodeObjectFile(platform::TBank(std::vector<uint8_t>(data, data + size)));
  const auto back = decodeObjectFile(*encodeObjectFile(records));
  if (back.size() != records.size()) std::abort();
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Nine significant digits bring every finite float back exactly.
    if (back[i].kind != records[i].kind || back[i].parameters != records[i].parameters ||
        back[i].startX != records[i].startX || back[i].startY != records[i].startY ||
        !std::isfinite(records[i].startX) || !std::isfinite(records[i].startY))
      std::abort();

    ParameterSlots slots;
    slots.readParameterString(records[i].parameters);
    const std::string written = slots.writeParameterString();
    ParameterSlots again;
    again.readParameterString(written);
    if (again.writeParameterString() != written || pairs(again) != pairs(slots)) std::abort();
  }
  return 0;
}
