#include "creatures/monsters/monster.h"

#include <cmath>

#include "creatures/equipment/armour.h"
#include "creatures/loot/loot.h"
#include "creatures/spells/spell.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "world/path/tunit.h"
#include "world/world_hooks.h"

namespace {

constexpr std::array<int, 8> FIGHTER_STATS = {10, 12, 12, 10, 10, 5, 8, 8};
constexpr std::array<int, 8> CASTER_STATS = {5, 5, 5, 10, 10, 15, 15, 15};

}  // namespace

Monster::Monster() {
  width = height = 6;
  texWidth = texHeight = 32;
  x = 25760;
  y = 25880;
  vertical = 0;
  hp = mhp = 280;
  sp = msp = 180;
  mp = mmp = 130;
  skinColour(235, 234, 223);
  speed = 0.65f;
  facing = 2;
  kind = "Humanoid Enemy";
  stunToRecoil = 0.15f;
  rollPenalty = 0.3f;
  st = FIGHTER_STATS;
}

int Monster::recalcStats() {
  const bool caster = armourSet && platform::Instr(platform::Lower(armourSet->name), "robe") > 0;
  st = caster ? CASTER_STATS : FIGHTER_STATS;
  return Creature::recalcStats();
}

void Monster::update() {
  Creature* player = nearestPlayer();
  if (!player || !isInView()) return;
  unit->target = player->unit;
  // The target point jitters a little, so monsters do not crowd onto one cell.
  if (platform::Rand(1, 200) == 1) targetOffsetX = targetOffsetY = 0;
  if (distance(*player) > 32 && platform::Rand(1, 40) == 1) {
    targetOffsetX = int(platform::Rnd(-3, 3));
    targetOffsetY = int(platform::Rnd(-3, 3));
  }
  Creature::update();
  if (fallIn > 0 || recoil > 0 || aggro == 0 || hp <= 0) return;
  if (attack <= 0 && roll <= 0) {
    static constexpr int WALK_CYCLE[4] = {0, 2, 0, 3};
    f = walking != 0 ? WALK_CYCLE[platform::MilliSecs() / 150 % 4] : 0;
  }
}

void registerCreatureKinds() {
  Sprite::registerKind("Humanoid Enemy", [] { return Sprite::New<Monster>(); });
  Loot::registerKind();
  worldHooks().makeSpellTable = [] { Spell::makeAll(); };
}
