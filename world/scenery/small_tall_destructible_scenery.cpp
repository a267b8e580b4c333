/*
 * Tall breakables. hurt breaks them into 20 particles of their graphic's kind. draw2D adds a flame
 * glow while they are whole, and flameGlow works out its strength from the nearest player's
 * distance and two random draws.
 */
#include "world/scenery/small_tall_destructible_scenery.h"

#include "platform/random.h"
#include "platform/text.h"
#include "world/shared_assets.h"
#include "world/world_hooks.h"

namespace {

constexpr int NEAR = 64;  // pixels within which a player brightens the flame

}  // namespace

SmallTallDestructibleScenery::SmallTallDestructibleScenery() {
  texWidth = texHeight = 32;
  zshift = 0;
  yshift = 0;
}

int SmallTallDestructibleScenery::hurt(Sprite* attacker, float, float, float, float, int) {
  if (!destructible) return 0;
  shakeFromBlow(attacker, true, sndCutTree);
  breakApart(graphic, 20, platform::ToInt(double(vertical) + 0.5 + platform::Rnd(0.5f, 0)));
  distributeLoot();
  return 0;
}

SmallTallDestructibleScenery::Glow SmallTallDestructibleScenery::flameGlow(int d, float r1,
                                                                           float r2) {
  // Within 64 pixels, alpha rises linearly as the player nears. At d = 16 with r1 = 0.5, alpha is
  // 0.1 + 0.05 + 0.8 * 48 / 64 = 0.75, against 0.125 from afar with the same draw.
  if (d >= 0 && d < NEAR)
    return {0.1f + 0.1f * r1 + 0.8f * float(NEAR - d) / NEAR, 1.5f + 0.05f * r2, 2};
  return {0.1f + 0.05f * r1, 1.5f + 0.05f * r2, 1};
}

void SmallTallDestructibleScenery::draw2D() {
  Sprite::draw2D();
  if (f != 0 || !isInView()) return;
  // -1 stands for no player, which flameGlow treats like one far away.
  int d = -1;
  if (const auto player = getNearestPlayer())
    if (const Sprite* p = worldHooks().playerSprite ? worldHooks().playerSprite(*player) : nullptr)
      d = distance(*p);
  const Glow glow = flameGlow(d, platform::Rnd(), platform::Rnd());
  drawAura(255, 195, 60, glow.alpha, glow.scale, glow.inner, 0, 0);
}
