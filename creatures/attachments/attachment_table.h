// The attachment table of a held item: for every frame k of the carrying creature's sprite sheet,
// where the item goes relative to the body (in pixels of the body's sheet, down positive), which
// frame of the item's own sheet is shown, and whether it is drawn behind the body.
//
// The table file "gfx/sprites/<class>.att" (one per item class: "melee", "shield", "staff", "bow")
// has no header: one record of 16 bytes per body frame, in frame order, each four little-endian
// signed 32-bit integers: x offset, y offset, item frame, behind (1 behind, 0 in front).
//
// Every read and write stays inside the table: a frame index below 0 or past the table is clamped
// to it. A table file's values are clamped as they are read to what a place in a sprite sheet can
// be, so the sums and products the game makes of them (an item frame plus a move's frame offset,
// an offset mirrored or scaled for the editor's preview) stay well inside an int. Plain data, main
// thread.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/pixmap.h"

struct AttachmentRecord {
  int xOffset = 0, yOffset = 0, frameMap = 0, behind = 0;
};

struct AttachmentTable {
  static constexpr int RECORD_BYTES = 16;
  // The bounds of a value read from a table file. An offset is a distance within a sheet, so no
  // more than a picture's side either way; an item frame is a frame number of a sheet, from 0 to
  // one less than a picture's side squared (frames of a single pixel). The asset maker's tables
  // (offsets of a few pixels, frames below 256) lie far inside.
  static constexpr int MOST_OFFSET = platform::MOST_PICTURE_SIDE;
  static constexpr int MOST_FRAME = platform::MOST_PICTURE_SIDE * platform::MOST_PICTURE_SIDE - 1;

  // One entry per body frame; the four arrays always have the same length.
  std::vector<int> xOffset, yOffset, frameMap, behind;

  // Records in the table.
  int tableSize() const { return int(xOffset.size()); }
  // The table of frames records, each the default (0, 0, k, 0): the item shows the body's own
  // frame number, centred on the body's bottom centre, in front.
  void setDefaults(int frames);
  // The record index of body frame k: k clamped to 0 .. tableSize() - 1; -1 for an empty table.
  int clampIndex(int k) const;
  // Record k (clamped); the default (0, 0, k, 0) when the table is empty.
  AttachmentRecord record(int k) const;
  // Stores record k (clamped); nothing for an empty table.
  void setRecord(int k, const AttachmentRecord& r);

  // The table of frames records read from a table file: record k from bytes 16k to 16k + 15. A
  // file shorter than frames records gives the default (0, 0, k, 0) for every record it does not
  // hold whole; bytes past the last record are not read. frames below 0 count as 0. Offsets are
  // clamped to -MOST_OFFSET .. MOST_OFFSET and item frames to 0 .. MOST_FRAME (the behind flag is
  // read as it stands: any value but 0 draws the item behind). Answers how many values it clamped.
  int decode(std::span<const uint8_t> bytes, int frames);
  // The file of the table's first frames records: 16 x frames bytes. Records past the table are
  // written as the defaults (0, 0, k, 0).
  std::vector<uint8_t> encode(int frames) const;
};
