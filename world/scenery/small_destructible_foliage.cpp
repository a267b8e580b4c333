#include "world/scenery/small_destructible_foliage.h"

#include "platform/text.h"
#include "world/shared_assets.h"

SmallDestructibleFoliage::SmallDestructibleFoliage() {
  // Passable from the start, not only from the first reset on.
  solid = 0;
}

void SmallDestructibleFoliage::reset() {
  SmallDestructibleScenery::reset();
  solid = 0;
}

int SmallDestructibleFoliage::hurt(Sprite* attacker, float, float, float, float, int) {
  if (!destructible) return 0;
  shakeFromBlow(attacker, false, sndCutGrass);
  breakApart("SmallFoliage", 5, platform::ToInt(double(vertical) + 0.5));
  return 0;
}
