/*
 * Builds and serves the fixed spell table. makeAll fills spellTable once with spells 0 to 2
 * through init. get looks a spell up by number with a bounds check. init overrides the defaults
 * one field at a time.
 */
#include "creatures/spells/spell.h"

void Spell::makeAll() {
  // A second call returns here, so entries are never added twice.
  if (!spellTable.empty()) return;
  for (int n = 0; n < 3; ++n) {
    auto s = std::make_shared<Spell>();
    s->init(n);
    spellTable.push_back(s);
  }
}

std::shared_ptr<Spell> Spell::get(int n) {
  if (n < 0 || n >= int(spellTable.size())) return nullptr;
  return spellTable[size_t(n)];
}

void Spell::init(int n) {
  spellType = n;
  switch (n) {
    case NEGATIVE_BEAM:
      speed = 2.4f;
      scaleInt = 2;
      mpCost = 40;
      homing = 1;
      cylinder = "NegativeCylinder";
      break;
    case NEGATIVE_BALL:
      speed = 1.4f;
      scaleInt = 1.75f;
      mpCost = 59;
      homing = 1;
      cylinder = "NegativeCylinder";
      timeScale = 1.4f;
      rangeAI = 90;
      AOE = 90;
      break;
    case ARROW:
      speed = 5.2f;
      scaleDex = 4;
      scaleStr = 0.5f;
      spCost = 45;
      AOE = 8;
      break;
    default:
      break;
  }
}
