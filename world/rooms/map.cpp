/*
 * Keeps a room's ordered layer list with the indices of its game and active layer, a backup copy
 * of the layers, pixel-to-cell lookups on the game layer and a random test ground. Layers are
 * reached through gamePlane or activePlane, which answer nullptr for an index outside the list, so
 * every query checks for that first.
 */
#include "world/rooms/map.h"

#include <algorithm>

#include "platform/random.h"

std::shared_ptr<Map> Map::Make() {
  auto room = std::make_shared<Map>();
  room->addPlane(MSIZE, MSIZE, 0);
  room->gPlane = 0;
  room->aPlane = 0;
  // The fresh layer becomes the backup at once, so an immediate restoreWorld gives back the empty
  // 32 by 32 grids.
  room->storeWorld();
  return room;
}

std::shared_ptr<Plane> Map::addPlane(int w, int h, int tileset) {
  planes.push_back(Plane::Make(w, h, tileset));
  return planes.back();
}

namespace {

// The index that names the same layer after the layer at `removed` left a list now `count` long.
int indexAfterRemoval(int index, int removed, int count) {
  if (index > removed) --index;
  // Example: three layers, index 1 removed, count 2: index 2 becomes 1, index 1 stays 1 (now the
  // former layer 2), index 0 stays 0.
  return std::clamp(index, 0, count - 1);
}

}  // namespace

int Map::removePlane(int index) {
  const int count = static_cast<int>(planes.size());
  if (count <= 1 || index < 0 || index >= count) return 0;
  planes.erase(planes.begin() + index);
  gPlane = indexAfterRemoval(gPlane, index, count - 1);
  aPlane = indexAfterRemoval(aPlane, index, count - 1);
  return 1;
}

std::shared_ptr<Plane> Map::gamePlane() const {
  if (gPlane < 0 || gPlane >= static_cast<int>(planes.size())) return nullptr;
  return planes[static_cast<std::size_t>(gPlane)];
}

std::shared_ptr<Plane> Map::activePlane() const {
  if (aPlane < 0 || aPlane >= static_cast<int>(planes.size())) return nullptr;
  return planes[static_cast<std::size_t>(aPlane)];
}

void Map::storeWorld() {
  std::vector<std::shared_ptr<Plane>> copies;
  copies.reserve(planes.size());
  for (const auto& layer : planes) copies.push_back(layer->grab(0, 0, layer->w - 1, layer->h - 1));
  backup = std::move(copies);
}

void Map::restoreWorld() {
  // Layers added after storeWorld have no backup and keep their grids.
  const std::size_t n = std::min(planes.size(), backup.size());
  for (std::size_t i = 0; i < n; ++i) planes[i]->copyFrom(*backup[i]);
}

int Map::mX(int x) const {
  const auto layer = gamePlane();
  if (!layer || layer->w <= 0) return 0;
  // Example: x = 40 gives 40 / 16 = 2; x = -20 gives -1, clamped to column 0.
  return std::clamp(x / Plane::TILE_SIZE, 0, layer->w - 1);
}

int Map::mY(int y) const {
  const auto layer = gamePlane();
  if (!layer || layer->h <= 0) return 0;
  return std::clamp(y / Plane::TILE_SIZE, 0, layer->h - 1);
}

int Map::gt(int x, int y) const {
  const auto layer = gamePlane();
  if (!layer || !layer->t.contains(mX(x), mY(y))) return 0;
  return layer->t(mX(x), mY(y));
}

void Map::st(int x, int y, int value) {
  const auto layer = gamePlane();
  if (!layer || !layer->t.contains(mX(x), mY(y))) return;
  layer->t(mX(x), mY(y)) = value;
}

void Map::makeMap() {
  const auto layer = activePlane();
  if (!layer) return;
  const int h = layer->h;
  for (int x = 0; x < layer->w; ++x) {
    for (int y = h - 1; y >= 0; --y) {
      int& tile = layer->t(x, y);
      // The draws are made in this order, and only as far as the test needs them.
      if (y < h - 4 && platform::Rand(0, 5) == 1) {
        // Rows run bottom up, so the cell below (y + 1) already holds this pass's value and a 1
        // can grow upward from the row just above the ground strip.
        if (y + 1 == h - 4 || (platform::Rand(0, 5) == 1 && y + 1 == h - 5) ||
            (y + 1 < h && layer->t(x, y + 1) == 1))
          tile = 1;
      }
      // The bottom four rows always take fixed tiles; for a 32-row layer these are rows 28 to 31.
      if (y == h - 4) tile = 16;
      if (y == h - 3) tile = 32;
      if (y == h - 2) tile = 223;
      if (y == h - 1) tile = 64;
    }
  }
}
