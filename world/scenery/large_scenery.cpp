/*
 * Trees and large props: sizes and shifts are set in the constructor, entity settings are renewed
 * after every draw, and blows are answered without damage.
 */
#include "world/scenery/large_scenery.h"

#include "engine/commands.h"
#include "platform/sound.h"
#include "world/shared_assets.h"

LargeScenery::LargeScenery() {
  texWidth = texHeight = 128;
  width = 18;
  height = 4;
  navHoleWidth = 1;
  zshift = 0.8f;
  yshift = -0.1f;
}

void LargeScenery::draw(int pass) {
  Sprite::draw(pass);
  // Without an entity there is nothing to set up.
  if (!ent) return;
  MeshCullRadius(ent, 4);
  EntityRadius(ent, 2);
  EntityPickMode(ent, 1, 1);
}

int LargeScenery::hurt(Sprite* attacker, float, float, float, float, int) {
  sparkFrom(attacker, false, true);
  platform::PlaySound(sndCutTree);
  return 0;
}
