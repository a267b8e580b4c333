#include "world/objects/sprite_ground.h"

#include <algorithm>

#include "world/world.h"

int clampLocalCell(int c) { return std::clamp(c, 0, World::LOCAL_CELLS - 1); }

int spriteGroundLevel(int cx, int cy) {
  const auto& grid = World::localmap;
  cx = clampLocalCell(cx);
  cy = clampLocalCell(cy);
  // Rooms not yet loaded read 0; so does a grid that was never built.
  if (static_cast<std::size_t>(cx) >= grid.size()) return 0;
  const auto& column = grid[static_cast<std::size_t>(cx)];
  if (static_cast<std::size_t>(cy) >= column.size()) return 0;
  return column[static_cast<std::size_t>(cy)];
}
