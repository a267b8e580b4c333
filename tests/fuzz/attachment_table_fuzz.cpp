// Fuzz target of the attachment table reader: any bytes, read for a body of any frame count (the
// first two bytes, up to 1023), give a table of exactly that many records whose file reads back
// to the same table; reads past the table are clamped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "creatures/attachments/attachment_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int frames = (data[0] | (data[1] << 8)) & 1023;
  const std::span<const uint8_t> file(data + 2, size - 2);

  AttachmentTable table;
  table.decode(file, frames);
  if (table.tableSize() != frames) abort();
  const std::vector<uint8_t> bytes = table.encode(frames);
  if (bytes.size() != size_t(frames) * AttachmentTable::RECORD_BYTES) abort();

  AttachmentTable back;
  back.decode(bytes, frames);
  if (back.xOffset != table.xOffset || back.yOffset != table.yOffset ||
      back.frameMap != table.frameMap || back.behind != table.behind)
    abort();
  for (const int k : {-16, -1, 0, frames - 1, frames, frames + 300}) {
    const AttachmentRecord r = table.record(k);
    table.setRecord(k, r);
  }
  return 0;
}
