// MediumScenery (kind "Medium Scenery"): smaller props, frames of 64 x 64 pixels. A blow makes it
// shake, with a spark and a sound, once per shake; it takes no damage. Main thread.
#pragma once

#include "world/scenery/scenery.h"

class MediumScenery : public Scenery {
 public:
  MediumScenery();  // 64 x 64 frames, box 6 x 2 half sizes

  // Only while it is not shaking: it shakes, a spark from the attacker (if any) is placed at its
  // foot and emitted, and the sound of a blade on wood plays. No damage: answers 0.
  int hurt(Sprite* attacker, float physical, float stun, float positive, float negative,
           int unblockable) override;
};
