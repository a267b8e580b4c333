/*
 * Keeps the four per-frame arrays in step and moves them to and from the table file. setDefaults
 * sizes all four together, so record and setRecord can index them through clampIndex alone. decode
 * starts from setDefaults, so records that a short file lacks keep their defaults, and encode
 * reads back through record.
 */
#include "creatures/attachments/attachment_table.h"

#include <algorithm>

#include "platform/stream.h"

void AttachmentTable::setDefaults(int frames) {
  const size_t n = size_t(std::max(0, frames));
  xOffset.assign(n, 0);
  yOffset.assign(n, 0);
  behind.assign(n, 0);
  frameMap.resize(n);
  // Each frame maps to itself: 3 frames give item frames 0, 1, 2.
  for (size_t k = 0; k < n; ++k) frameMap[k] = int(k);
}

int AttachmentTable::clampIndex(int k) const {
  if (tableSize() == 0) return -1;
  return std::clamp(k, 0, tableSize() - 1);
}

AttachmentRecord AttachmentTable::record(int k) const {
  const int i = clampIndex(k);
  if (i < 0) return {0, 0, k, 0};
  const size_t s = size_t(i);
  return {xOffset[s], yOffset[s], frameMap[s], behind[s]};
}

void AttachmentTable::setRecord(int k, const AttachmentRecord& r) {
  const int i = clampIndex(k);
  if (i < 0) return;
  const size_t s = size_t(i);
  xOffset[s] = r.xOffset;
  yOffset[s] = r.yOffset;
  frameMap[s] = r.frameMap;
  behind[s] = r.behind;
}

int AttachmentTable::decode(std::span<const uint8_t> bytes, int frames) {
  setDefaults(frames);
  platform::ByteReader in(bytes);
  int clamped = 0;
  // Counts each value that std::clamp changed, so the caller learns how many were out of bounds.
  const auto within = [&clamped](int value, int low, int high) {
    const int kept = std::clamp(value, low, high);
    if (kept != value) ++clamped;
    return kept;
  };
  // Only whole records are taken: a file cut inside a record leaves that record at its default.
  for (int k = 0; k < tableSize() && in.remaining() >= size_t(RECORD_BYTES); ++k) {
    const size_t s = size_t(k);
    xOffset[s] = within(in.ReadInt(), -MOST_OFFSET, MOST_OFFSET);
    yOffset[s] = within(in.ReadInt(), -MOST_OFFSET, MOST_OFFSET);
    frameMap[s] = within(in.ReadInt(), 0, MOST_FRAME);
    behind[s] = in.ReadInt();
  }
  return clamped;
}

std::vector<uint8_t> AttachmentTable::encode(int frames) const {
  std::vector<uint8_t> bytes;
  frames = std::max(0, frames);
  bytes.reserve(size_t(frames) * RECORD_BYTES);
  platform::ByteWriter out(bytes);
  for (int k = 0; k < frames; ++k) {
    // The bound test keeps record's clamp out: with a table of 2 and frames 4, frame 3 would
    // repeat record 1, but it is written as (0, 0, 3, 0).
    const AttachmentRecord r = k < tableSize() ? record(k) : AttachmentRecord{0, 0, k, 0};
    out.WriteInt(r.xOffset);
    out.WriteInt(r.yOffset);
    out.WriteInt(r.frameMap);
    out.WriteInt(r.behind);
  }
  return bytes;
}
