// CollidableObject: update, reset and the path-grid cell it blocks; DestructibleObject.
#include "world/objects/collidable_object.h"

#include "world/objects/destructible_object.h"
#include "world/world.h"

namespace {

// The path-grid entry of a cell inside the 96 x 96 grid; nullptr outside it or while the grid is
// not built.
int* pathCell(int cx, int cy) {
  if (cx < 0 || cy < 0 || cx >= World::LOCAL_CELLS || cy >= World::LOCAL_CELLS) return nullptr;
  auto& grid = World::astarmap;
  if (static_cast<std::size_t>(cx) >= grid.size()) return nullptr;
  auto& column = grid[static_cast<std::size_t>(cx)];
  if (static_cast<std::size_t>(cy) >= column.size()) return nullptr;
  return &column[static_cast<std::size_t>(cy)];
}

// What the path grid holds for a cell by its ground alone, as the world fills it: open at the
// walking level, blocked above (wall) and below (pit).
int terrainValue(int cx, int cy) {
  const auto& heights = World::localmap;
  if (static_cast<std::size_t>(cx) < heights.size() &&
      static_cast<std::size_t>(cy) < heights[static_cast<std::size_t>(cx)].size())
    return heights[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)] == World::playHeight
               ? 0
               : 1;
  return 1;
}

}  // namespace

void CollidableObject::addPhysics() { PhysicsComponent::Create(*this); }

void CollidableObject::doPhysics() {
  if (physics) physics->update();
}

void CollidableObject::blockPathCell(int cx, int cy) {
  if (int* cell = pathCell(cx, cy)) *cell = 1;
}

void CollidableObject::freePathCell(int cx, int cy) {
  // The cell gets its terrain back, not simply "open": an object standing on a wall cell must not
  // leave a walkable hole in the wall behind it.
  if (int* cell = pathCell(cx, cy)) *cell = terrainValue(cx, cy);
}

void CollidableObject::removeNavGraphHole() {
  if (isPlayer()) return;
  freePathCell(navHoleX, navHoleY);
}

void CollidableObject::placeNavGraphHole() {
  if (!isInView() || !solid) return;
  navHoleX = x2DToMap(x + navHoleShiftX);
  navHoleY = y2DToMap(y + navHoleShiftY);
  if (isPlayer()) return;
  blockPathCell(navHoleX, navHoleY);
}

void CollidableObject::leaveWorld() {
  removeNavGraphHole();
  Sprite::leaveWorld();
}

int CollidableObject::localMapAt(int, int) { return 0; }

void CollidableObject::update() {
  removeNavGraphHole();
  if (!isInView()) return;
  collide();
  doPhysics();
  placeNavGraphHole();
}

void CollidableObject::reset() {
  Sprite::reset();
  collidable = 1;
}

int DestructibleObject::hurt(Sprite*, float, float, float, float, int) { return 0; }

void DestructibleObject::reset() {
  CollidableObject::reset();
  destructible = 1;
}
