// The local map: the ground height and the path grid over the 96 by 96 cells of the three by three
// rooms around the current room, and the line-of-sight walk over them. Main thread; the rooms read
// are those of the three by three, whose loaders have been joined.

#include <cstdlib>

#include "world/rooms/map.h"
#include "world/world.h"

namespace {

constexpr int ROOM = Map::MSIZE;

// The grid shape: 97 outer entries, rows 0 to 95 of 97 cells (values kept, new ones 0), entry 96
// empty.
void reshape(TastarGrid& grid) {
  grid.resize(World::LOCAL_CELLS + 1);
  for (int i = 0; i < World::LOCAL_CELLS; ++i) grid[size_t(i)].resize(World::LOCAL_CELLS + 1, 0);
  grid[World::LOCAL_CELLS].clear();
}

bool isLocalCell(int cx, int cy) {
  return cx >= 0 && cy >= 0 && cx < World::LOCAL_CELLS && cy < World::LOCAL_CELLS;
}

// A grid value; 1 (blocked) for a cell the grid does not hold.
int gridValue(const TastarGrid& grid, int cx, int cy) {
  if (cx < 0 || size_t(cx) >= grid.size()) return 1;
  const auto& row = grid[size_t(cx)];
  if (cy < 0 || size_t(cy) >= row.size()) return 1;
  return row[size_t(cy)];
}

}  // namespace

int World::localHeight(int cx, int cy) const {
  if (!isLocalCell(cx, cy)) return OUTSIDE_HEIGHT;
  const int rx = wX - 1 + cx / ROOM, ry = wY - 1 + cy / ROOM;
  // Beyond the edge of the world, or where a room's active layer is smaller than a room, the
  // cell reads as wall out of reach.
  if (rx < 0 || ry < 0 || rx >= GRID || ry >= GRID || maps.size() != size_t(GRID) * GRID)
    return OUTSIDE_HEIGHT;
  const auto& room = maps[size_t(rx) * GRID + size_t(ry)];
  const auto layer = room ? room->activePlane() : nullptr;
  if (!layer || !layer->th.contains(cx % ROOM, cy % ROOM)) return OUTSIDE_HEIGHT;
  return layer->th(cx % ROOM, cy % ROOM);
}

void World::generate3x3Map() {
  reshape(localmap);
  reshape(astarmap);
  regenAStarMap();
  if (!aStar) aStar = Tastar::Create(16, LOCAL_CELLS, LOCAL_CELLS, &astarmap);
  aStar->map = &astarmap;
}

void World::regenAStarMap() {
  reshape(localmap);
  reshape(astarmap);
  for (int cx = 0; cx < LOCAL_CELLS; ++cx)
    for (int cy = 0; cy < LOCAL_CELLS; ++cy) {
      const int h = localHeight(cx, cy);
      localmap[size_t(cx)][size_t(cy)] = h;
      astarmap[size_t(cx)][size_t(cy)] = h == playHeight ? 0 : 1;
    }
}

int World::lineOfSight(int x1, int y1, int x2, int y2, int height, int strict) const {
  if (!isLocalCell(x1, y1) || !isLocalCell(x2, y2)) return 0;
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx - dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    const int h = localHeight(x, y);
    if (h == OUTSIDE_HEIGHT) return 0;
    if (h > playHeight + height) return 0;   // a wall too high to see over
    if (strict && h < playHeight) return 0;  // a pit
    // An object blocks the cell; the looker's own cell does not count.
    if (gridValue(astarmap, x, y) == 1 && gridValue(localmap, x, y) == playHeight &&
        (x != x1 || y != y1))
      return 0;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
  return 1;
}
