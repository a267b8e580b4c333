// Fuzz target: the object file reader and the parameter strings it carries. Any bytes decode
// without a crash, and the records read write back to a file that reads as the same kinds and
// parameter strings; every parameter string parses into slots whose string is a fixed point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/bank.h"
#include "world/objects/object_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto records = decodeObjectFile(platform::TBank(std::vector<uint8_t>(data, data + size)));
  const auto back = decodeObjectFile(*encodeObjectFile(records));
  if (back.size() != records.size()) std::abort();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (back[i].kind != records[i].kind || back[i].parameters != records[i].parameters)
      std::abort();

    ParameterSlots slots;
    slots.readParameterString(records[i].parameters);
    const std::string written = slots.writeParameterString();
    ParameterSlots again;
    again.readParameterString(written);
    if (again.writeParameterString() != written) std::abort();
  }
  return 0;
}
