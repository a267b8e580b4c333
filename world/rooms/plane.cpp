#include "world/rooms/plane.h"

#include <algorithm>
#include <utility>

#include "world/rooms/edit_batch.h"
#include "world/edit_state.h"
#include "world/rooms/map.h"
#include "world/program_state.h"

std::array<std::shared_ptr<platform::TImage>, 4> Plane::tilesheet;

std::shared_ptr<Plane> Plane::Make(int w, int h, int tileset) {
  auto layer = std::make_shared<Plane>();
  layer->w = std::max(w, 0);
  layer->h = std::max(h, 0);
  layer->t = IntGrid(layer->w, layer->h);
  layer->th = IntGrid(layer->w, layer->h);
  layer->tf = IntGrid(layer->w, layer->h);
  layer->ts = IntGrid(layer->w, layer->h);
  layer->tileset = tileset;
  return layer;
}

void Plane::record(EditBatch& batch, int x, int y) {
  SubEdit old{x, y, t(x, y), th(x, y), tf(x, y), ts(x, y)};
  // The undo step belongs to the layer being edited in the current room, whichever layer is called.
  std::shared_ptr<Plane> layer = currentRoom ? currentRoom->activePlane() : nullptr;
  batch.p = layer ? layer : weak_from_this().lock();
  batch.edits.push_back(old);
}

std::shared_ptr<EditBatch> Plane::edit(std::shared_ptr<EditBatch> batch, int x, int y, int tile) {
  if (!batch || !t.contains(x, y)) return batch;
  record(*batch, x, y);
  t(x, y) = tile;
  return batch;
}

int Plane::editTileAndHeight(EditBatch& batch, int x, int y, int tile) {
  if (!t.contains(x, y)) return 0;
  record(batch, x, y);
  t(x, y) = tile;
  th(x, y) = EditState::selHeight;
  return 0;
}

int Plane::editheight(EditBatch& batch, int x, int y) {
  if (!t.contains(x, y)) return 0;
  record(batch, x, y);
  th(x, y) = EditState::selHeight;
  return 0;
}

int Plane::editFront(EditBatch& batch, int x, int y, int tile) {
  if (!t.contains(x, y)) return 0;
  record(batch, x, y);
  tf(x, y) = tile;
  return 0;
}

int Plane::editSide(EditBatch& batch, int x, int y, int tile) {
  if (!t.contains(x, y)) return 0;
  record(batch, x, y);
  ts(x, y) = tile;
  return 0;
}

namespace {

// A newW by newH copy of grid in which new cell (x, y) takes old cell (x + dx, y + dy) where that
// exists, 0 elsewhere.
IntGrid shifted(const IntGrid& grid, int newW, int newH, int dx, int dy) {
  IntGrid out(newW, newH);
  for (int x = 0; x < out.width(); ++x)
    for (int y = 0; y < out.height(); ++y)
      if (grid.contains(x + dx, y + dy)) out(x, y) = grid(x + dx, y + dy);
  return out;
}

// Replaces the layer's grids by newW by newH ones keeping its top-left (or bottom-right) cells,
// after a whole-layer undo snapshot.
int resizeLayer(Plane& layer, int newW, int newH, bool keepBottomRight) {
  newW = std::max(newW, 0);
  newH = std::max(newH, 0);
  Map::clearPickArray();
  const int dx = keepBottomRight ? layer.w - newW : 0;
  const int dy = keepBottomRight ? layer.h - newH : 0;

  auto snapshot = PlaneEdit::New();
  snapshot->p = layer.weak_from_this().lock();
  snapshot->w = layer.w;
  snapshot->h = layer.h;
  IntGrid* grids[] = {&layer.t, &layer.th, &layer.tf, &layer.ts};
  IntGrid* kept[] = {&snapshot->t, &snapshot->th, &snapshot->tf, &snapshot->ts};
  for (int i = 0; i < 4; ++i) {
    IntGrid resized = shifted(*grids[i], newW, newH, dx, dy);
    *kept[i] = std::exchange(*grids[i], std::move(resized));
  }
  layer.w = newW;
  layer.h = newH;
  // Ended like any undo step, so the undo knows the room and the room is rebuilt with the new size.
  snapshot->endBatch();
  return 0;
}

}  // namespace

int Plane::resize(int newW, int newH) { return resizeLayer(*this, newW, newH, false); }

int Plane::resizeTL(int newW, int newH) { return resizeLayer(*this, newW, newH, true); }

std::shared_ptr<Plane> Plane::grab(int x0, int y0, int x1, int y1) const {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, w - 1);
  y1 = std::min(y1, h - 1);
  auto copy = Make(x1 - x0 + 1, y1 - y0 + 1, tileset);
  copy->t = shifted(t, copy->w, copy->h, x0, y0);
  copy->th = shifted(th, copy->w, copy->h, x0, y0);
  copy->tf = shifted(tf, copy->w, copy->h, x0, y0);
  copy->ts = shifted(ts, copy->w, copy->h, x0, y0);
  return copy;
}

void Plane::copyFrom(const Plane& other) {
  w = other.w;
  h = other.h;
  t = other.t;
  th = other.th;
  tf = other.tf;
  ts = other.ts;
}

int Plane::reloadTiles() {
  if (tileset < 0 || tileset > 3) {
    tiles = nullptr;
    tilesPerSheet = 0;
    return 0;
  }
  tiles = tilesheet[static_cast<std::size_t>(tileset)];
  tilesPerSheet = tilesForSet(tileset);
  return 0;
}
