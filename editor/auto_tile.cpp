/*
 * Chooses automatic tiles. neighbourMask sets a bit for each of the eight neighbours that is an
 * automatic tile at the cell's height. autoTileEntry maps that mask to one of 96 block entries,
 * and entryTile turns the entry into a tile on the selected palette page. autoTile applies this to
 * a painted cell, records changed cells in the batch and re-tiles the eight neighbours once.
 */
#include "editor/auto_tile.h"

#include <cmath>

#include "editor/editor.h"
#include "world/edit_state.h"
#include "world/game_tables.h"
#include "world/program_state.h"
#include "world/rooms/edit_batch.h"
#include "world/rooms/map.h"

namespace {

struct Neighbour {
  int dx, dy, bit;
};
constexpr Neighbour kNeighbours[] = {{0, -1, 1},  {1, 0, 2},  {0, 1, 4},   {-1, 0, 8},
                                     {1, -1, 16}, {1, 1, 32}, {-1, 1, 64}, {-1, -1, 128}};

// The order in which a painted cell's neighbours are re-tiled.
constexpr int kRetileOrder[8][2] = {{-1, -1}, {-1, 0}, {1, -1}, {1, 0},
                                    {1, 1},   {0, -1}, {-1, 1}, {0, 1}};

// The tile of block entry k on palette page P of a sheet S tiles a side.
int entryTile(int k, int page, int side) {
  const int across = side / 16 > 0 ? side / 16 : 1;
  // Example: side 32 gives across 2; entry 17 on page 3 gives 1 + 16 + 512 + 11 × 32 = 881.
  return k % 16 + (page % across) * 16 + (page / across) * 16 * side + (k / 16 + 10) * side;
}

}  // namespace

int neighbourMask(const Plane& layer, int x, int y) {
  int mask = 0;
  const int height = layer.th(x, y);
  for (const auto& n : kNeighbours) {
    const int nx = x + n.dx, ny = y + n.dy;
    if (layer.t.contains(nx, ny) && Editor::isAutoTile(layer.t(nx, ny), 0) &&
        layer.th(nx, ny) == height)
      mask += n.bit;
  }
  return mask;
}

int autoTileEntry(int mask) {
  for (int k = 0; k < 96; ++k)
    if (autoTileMasks[size_t(k)] == mask) return k;
  for (int k = 0; k < 96; ++k) {
    int n = mask, care = autoTileCareMasks[size_t(k)];
    const int m = autoTileMasks[size_t(k)];
    for (int b = 128; b >= 16; b /= 2) {
      if (care < b) continue;
      // A diagonal bit b set in the entry's care mask is dropped from the mask when the mask
      // exceeds the entry's by at least b. Example: mask 19 against entry mask 3 with care 16
      // becomes 3 and matches.
      if (n - m >= b) n -= b;
      care -= b;
    }
    if (n == m) return k;
  }
  return -1;
}

void autoTile(std::shared_ptr<EditBatch>& batch, int x, int y, int root, int erase, int setHeight) {
  const auto layer = currentRoom ? currentRoom->activePlane() : nullptr;
  if (!layer || !layer->t.contains(x, y)) return;
  Plane& p = *layer;
  if (!root && !Editor::isAutoTile(p.t(x, y), 0)) return;
  const int oldTile = p.t(x, y), oldHeight = p.th(x, y);
  if (root && setHeight) p.th(x, y) = EditState::selHeight;
  if (erase) {
    p.t(x, y) = 0;
  } else {
    const int mask = neighbourMask(p, x, y);
    p.t(x, y) = 0;
    const int k = autoTileEntry(mask);
    if (k >= 0) {
      const int side = int(std::sqrt(double(p.TPS())));
      p.t(x, y) = entryTile(k, Editor::getPageOfTile(EditState::tile1, 0), side);
    }
  }
  if (p.t(x, y) != oldTile || p.th(x, y) != oldHeight) {
    if (!batch) batch = EditBatch::New();
    batch->p = layer;
    batch->edits.push_back(SubEdit{x, y, oldTile, oldHeight, p.tf(x, y), p.ts(x, y)});
  }
  // Neighbour calls and unchanged cells stop here, so re-tiling spreads only one ring.
  if (!root || p.t(x, y) == oldTile) return;
  for (const auto& d : kRetileOrder)
    if (p.t.contains(x + d[0], y + d[1])) autoTile(batch, x + d[0], y + d[1], 0, 0, 0);
}
