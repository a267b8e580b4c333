// SmallWideDestructibleScenery (kind "Wide Dest. Scenery"): wide breakables such as crates and
// benches, frames of 32 x 32 pixels, blocking two path-grid cells side by side while whole. Breaks
// into chips of its own graphic. Main thread.
#pragma once

#include "world/scenery/small_destructible_scenery.h"

class SmallWideDestructibleScenery : public SmallDestructibleScenery {
 public:
  // 32 x 32 frames, box 11 x 2 half sizes; its cell lies 8 pixels left of its position and one
  // more cell to the right is blocked.
  SmallWideDestructibleScenery();

  // Recomputes its cell from its position and shifts and gives it back; in view, gives back the
  // whole rectangle that its placement blocks (edges treated the same way).
  void removeNavGraphHole() override;
  // As a pot, but the burst is 20 particles of the kind named by its graphic.
  int hurt(Sprite* attacker, float physical, float stun, float positive, float negative,
           int unblockable) override;
};
