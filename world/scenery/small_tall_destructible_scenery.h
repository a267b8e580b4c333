// SmallTallDestructibleScenery (kind "Tall Dest. Scenery"): tall breakables such as braziers and
// candle stands, frames of 32 x 32 pixels. Breaks like a pot, into chips of its own graphic, and
// burns with a flame glow while whole that brightens as a player comes near. Main thread.
#pragma once

#include "world/scenery/small_destructible_scenery.h"

class SmallTallDestructibleScenery : public SmallDestructibleScenery {
 public:
  SmallTallDestructibleScenery();  // 32 x 32 frames, placed without shifts

  // As a pot, but the burst is 20 particles of the kind named by its graphic, at a slightly random
  // height.
  int hurt(Sprite* attacker, float physical, float stun, float positive, float negative,
           int unblockable) override;
  // The editor's label; then, while whole (frame 0) and in view, the flame glow (flameGlow).
  void draw2D() override;

  struct Glow {
    float alpha, scale, inner;
  };
  // The flame glow for the nearest living player at distance d (negative: none), with r1 and r2
  // the two random draws (0 to 1): brighter and with a stronger core within 64 pixels.
  static Glow flameGlow(int d, float r1, float r2);
};
