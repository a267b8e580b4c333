// LargeScenery (kind "Large Scenery"): trees and large props, frames of 128 x 128 pixels. Blocks a
// rectangle of path-grid cells three wide, hides the glow of objects behind it, and answers a blow
// with a spark and a sound but takes no damage. Main thread.
#pragma once

#include "world/scenery/scenery.h"

class LargeScenery : public Scenery {
 public:
  LargeScenery();  // 128 x 128 frames, box 18 x 4 half sizes, one cell each side blocked

  // The base placement; then cull radius 4, collision radius 2, pickable as a sphere and
  // obscuring, so that the aura test of an object behind it finds the tree instead.
  void draw(int pass) override;
  // With an attacker a spark at the attacker, emitted at once; the sound of a blade on wood. No
  // damage: answers 0.
  int hurt(Sprite* attacker, float physical, float stun, float positive, float negative,
           int unblockable) override;
};
