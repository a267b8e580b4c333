// Monster: the hit-point bar over a monster that was just hit. A dark bar shows the damage just
// taken and shrinks, a point a frame, to the bright bar of the hit points left.
#include "creatures/monsters/monster.h"
#include "engine/handles.h"
#include "platform/draw2d.h"
#include "world/program_state.h"

void Monster::draw2D() {
  if (!isInView()) return;
  Creature::draw2D();
  const int target = int(hp);
  if (hpBar < target)
    ++hpBar;
  else if (hpBar > target)
    --hpBar;
  if (showHP <= 0 || hp <= 0 || !ent || !cam) return;

  const float k = 0.3f * retina;
  const float half = (mhp * k + 8) / 2;
  CameraProject(cam, EntityX(ent, 1), EntityY(ent, 1), EntityZ(ent, 1));
  const float px = ProjectedX(), py = ProjectedY();
  const float o = hpDrawOffset;
  platform::SetBlend(platform::ALPHABLEND);
  platform::SetColor(0, 0, 0);
  platform::SetAlpha(0.5f);
  platform::DrawRect(px - half, py - 90 * retina - o, mhp * k + 8 * retina, 16 * retina);
  platform::SetAlpha(0.8f);
  platform::SetColor(149, 39, 69);
  platform::DrawRect(px - half + 4 * retina, py - 86 * retina - o, float(hpBar) * k, 8 * retina);
  platform::SetColor(255, 75, 105);
  platform::DrawRect(px - half + 4 * retina, py - 86 * retina - o, hp * k, 8 * retina);
  platform::SetColor(255, 255, 255);
  platform::SetAlpha(1);
  platform::SetScale(2, 2);
  platform::SetBlend(platform::ALPHABLEND);
}
