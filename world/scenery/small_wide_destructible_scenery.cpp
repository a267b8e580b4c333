/*
 * Wide breakables: one extra blocked cell to the right, and a cell taken 8 pixels left of the
 * position. removeNavGraphHole recomputes that shifted cell from the current position before
 * giving cells back.
 */
#include "world/scenery/small_wide_destructible_scenery.h"

#include "platform/text.h"
#include "world/shared_assets.h"

SmallWideDestructibleScenery::SmallWideDestructibleScenery() {
  texWidth = texHeight = 32;
  width = 11;
  navHoleExtraTile = 1;
  navHoleShiftX = -8;
  zshift = 0;
  yshift = 0;
}

void SmallWideDestructibleScenery::removeNavGraphHole() {
  navHoleX = x2DToMap(x + navHoleShiftX);
  navHoleY = y2DToMap(y + navHoleShiftY);
  freePathCell(navHoleX, navHoleY);
  // The rectangle is given back only in view, as placeNavGraphHole blocks it only then.
  if (isInView()) forEachHoleCell([](int cx, int cy) { freePathCell(cx, cy); });
}

int SmallWideDestructibleScenery::hurt(Sprite* attacker, float, float, float, float, int) {
  if (!destructible) return 0;
  shakeFromBlow(attacker, true, sndCutTree);
  breakApart(graphic, 20, platform::ToInt(double(vertical) + 0.5));
  distributeLoot();
  return 0;
}
