// Fuzz target of the attachment table reader: any bytes, read as a table file for a body of any
// frame count (the first two bytes, up to 1023), give a table of exactly that many records whose
// file reads back to the same table; reads past the table are clamped. The table is then used as
// the game uses it: equipped on a creature, whose every body frame runs the item's per-frame
// update (with the largest frame offset a move gives), the placement of the item by the
// creature's drawing (facing right and mirrored left) and the offset editor's preview layout.
// Under the sanitizers any overflow in that arithmetic stops the run.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "creatures/attachments/attachment.h"
#include "creatures/creature/creature.h"

namespace {

constexpr int kMostFrameOffset = 4;  // a staff's cast shifts its frames by up to 4

// The creature and its hand item, made once and kept.
struct Bench {
  std::shared_ptr<Creature> body = Sprite::New<Creature>();
  std::shared_ptr<Attachment> item = Sprite::New<Attachment>();
  Bench() { item->attach(body); }
};

Bench& bench() {
  static Bench b;
  return b;
}

bool finite(float v) { return std::isfinite(v); }

}  // namespace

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
  if (back.decode(bytes, frames) != 0) abort();  // what was clamped once stays in range
  if (back.xOffset != table.xOffset || back.yOffset != table.yOffset ||
      back.frameMap != table.frameMap || back.behind != table.behind)
    abort();
  for (const int k : {-16, -1, 0, frames - 1, frames, frames + 300}) {
    const AttachmentRecord r = table.record(k);
    table.setRecord(k, r);
  }

  // The table equipped: a body of that many frames carries the item, which reads the file's
  // bytes as loadAttachments hands them over.
  Bench& b = bench();
  b.body->frames = frames;
  b.item->decode(file, b.body->frames);
  if (b.item->tableSize() != frames || b.item->frameMap != table.frameMap) abort();

  // Every facing and frame of the body, as moves and walking set them.
  const int perFacing = frames / 4;
  for (int facing = 0; facing < 4; ++facing) {
    for (int f = 0; f < std::max(perFacing, 1); ++f) {
      b.body->facing = facing;
      b.body->f = f;
      b.item->frameOffset = kMostFrameOffset;
      b.item->update();
    }
  }
  // Every record placed by the drawing and laid out by the editor.
  for (int k = 0; k < b.item->tableSize(); ++k) {
    const AttachmentRecord r = b.item->record(k);
    for (const int mirror : {1, -1}) {
      const Attachment::Shift s = Attachment::placement(r, mirror);
      if (!finite(s.x) || !finite(s.y) || !finite(s.z)) abort();
    }
    const Attachment::Point p = Attachment::previewItemAt(r);
    if (!finite(p.x) || !finite(p.y)) abort();
  }
  return 0;
}
