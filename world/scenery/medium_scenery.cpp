/*
 * Smaller props: fixed sizes, and blows that only shake them.
 */
#include "world/scenery/medium_scenery.h"

#include "platform/sound.h"
#include "world/shared_assets.h"

MediumScenery::MediumScenery() {
  texWidth = texHeight = 64;
  width = 6;
  height = 2;
  zshift = 0.4f;
  yshift = -0.05f;
}

int MediumScenery::hurt(Sprite* attacker, float, float, float, float, int) {
  // quake above 0 means a shake is still running, so a second blow does nothing until it ends.
  if (quake > 0) return 0;
  startShaking();
  sparkFrom(attacker, true, true);
  platform::PlaySound(sndCutTree);
  return 0;
}
