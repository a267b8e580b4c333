#include "world/objects/sprite_ground.h"

#include "world/world.h"

int spriteGroundLevel(int cx, int cy) {
  // Read as the grid holds it (rooms not yet loaded read 0); a cell the grid does not hold reads 0.
  const auto& grid = World::localmap;
  if (cx < 0 || static_cast<std::size_t>(cx) >= grid.size()) return 0;
  const auto& column = grid[static_cast<std::size_t>(cx)];
  if (cy < 0 || static_cast<std::size_t>(cy) >= column.size()) return 0;
  return column[static_cast<std::size_t>(cy)];
}
