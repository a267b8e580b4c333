// Spell: the cast.
#include <memory>

#include "creatures/creature/creature.h"
#include "creatures/spells/spell.h"
#include "creatures/spells/spell_effect.h"

std::shared_ptr<SpellEffect> Spell::cast(Creature& caster, float offset, int facing) const {
  const std::shared_ptr<SpellEffect> e = SpellEffect::make(caster, spellType, facing);
  const float cx = caster.x, cy = caster.y, s = speed;
  // A facing outside 0 to 3 falls back to the caster's. Example: facing 1, offset 2, caster at
  // (100, 50) places the effect at (106, 56) with xv equal to speed.
  switch (facing >= 0 && facing <= 3 ? facing : caster.facing) {
    case 0:
      e->x = cx + 3 * offset;
      e->y = cy - 6;
      e->yv = -s;
      break;
    case 1:
      e->x = cx + 6;
      e->y = cy + 3 * offset;
      e->xv = s;
      break;
    case 2:
      e->x = cx - 3 * offset;
      e->y = cy + 6;
      e->yv = s;
      break;
    default:
      e->x = cx - 6;
      e->y = cy + 3 * offset;
      e->xv = -s;
      break;
  }

  // The nearest foe less than 75 degrees off the effect's heading (the search reaches 160 pixels).
  const auto found = std::dynamic_pointer_cast<Creature>(e->getNearestCreatureAhead(0, AOE, 75));
  e->target = found;
  if (found && homing == 1) {
    // A homing effect whose foe lies beyond lockRange loses its target; a non-homing effect keeps
    // it.
    if (float(e->distance(*found)) > lockRange) {
      e->target.reset();
    } else {
      found->showHP = 1;
      // The heading make set is cleared, then replaced by the angle toward the foe.
      e->a = 0;
      e->a = relativeAngle(*e, *found);
    }
  }

  const auto& st = caster.st;
  // Example: strength 20 with scaleStr 0.5 gives 1.1, and dexterity 30 with scaleDex 4 gives 2.2.
  // The product is 2.42, so an arrow's 38 physical damage becomes about 92.
  const float gain = (1 + 0.01f * float(st[Creature::STRENGTH]) * scaleStr) *
                     (1 + 0.01f * float(st[Creature::DEXTERITY]) * scaleDex) *
                     (1 + 0.01f * float(st[Creature::INTELLIGENCE]) * scaleInt) *
                     (1 + 0.01f * float(st[Creature::FAITH]) * scaleFth);
  e->phyDamage *= gain;
  e->negDamage *= gain;
  e->stnDamage *= gain;
  // The fade starts from the damage the caster's stats gave the effect.
  e->oNegDamage = e->negDamage;
  return e;
}
