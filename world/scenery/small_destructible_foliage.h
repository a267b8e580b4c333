// SmallDestructibleFoliage (kind "Small Dest. Foliage"): bushes and tall grass, frames of 16 x 16
// pixels. Cut like a pot but never solid: it blocks neither movement nor the path grid, from the
// moment it is made, and drops nothing. Main thread.
#pragma once

#include "world/scenery/small_destructible_scenery.h"

class SmallDestructibleFoliage : public SmallDestructibleScenery {
 public:
  SmallDestructibleFoliage();  // as a pot, but not solid

  void reset() override;  // the pot's reset, then not solid again
  // While uncut: when not shaking, it shakes with a spark from the attacker placed at its foot
  // (not emitted) and the sound of cut grass; then it is cut: 5 "SmallFoliage" particles, no item.
  // Answers 0.
  int hurt(Sprite* attacker, float physical, float stun, float positive, float negative,
           int unblockable) override;
};
