#include "editor/flood_fill.h"

#include <deque>

#include "world/program_state.h"
#include "world/rooms/edit_batch.h"
#include "world/rooms/map.h"

namespace {

struct Seed {
  int x = 0;
  int y = 0;
};

}  // namespace

int fillRegion(Plane& layer, std::shared_ptr<EditBatch>& batch, int tile, int x, int y) {
  if (!layer.t.contains(x, y)) return 0;
  const int target = layer.t(x, y), height = layer.th(x, y);
  if (target == tile) return 0;
  // A painted cell no longer matches (its tile is `tile`), so no cell is filled twice.
  const auto matches = [&](int cx, int cy) {
    return layer.t.contains(cx, cy) && layer.t(cx, cy) == target && layer.th(cx, cy) == height;
  };
  if (!batch) batch = EditBatch::New();
  int filled = 0;
  std::deque<Seed> queue{{x, y}};
  while (!queue.empty()) {
    const Seed seed = queue.front();
    queue.pop_front();
    if (!matches(seed.x, seed.y)) continue;  // filled through another seed of its run
    int left = seed.x, right = seed.x;
    while (matches(left - 1, seed.y)) --left;
    while (matches(right + 1, seed.y)) ++right;
    for (int cx = left; cx <= right; ++cx) {
      batch = layer.edit(batch, cx, seed.y, tile);
      ++filled;
    }
    // One seed for each run of matching cells in the rows above and below the span.
    for (const int row : {seed.y - 1, seed.y + 1}) {
      bool inRun = false;
      for (int cx = left; cx <= right; ++cx) {
        const bool m = matches(cx, row);
        if (m && !inRun) queue.push_back({cx, row});
        inRun = m;
      }
    }
  }
  return filled;
}

void floodFill(int tile, int x, int y) {
  const auto layer = currentRoom ? currentRoom->activePlane() : nullptr;
  if (!layer) return;
  std::shared_ptr<EditBatch> batch;
  fillRegion(*layer, batch, tile, x, y);
  if (batch) batch->endBatch();
}
