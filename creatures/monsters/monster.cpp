// Monster: making, stats and the update cascade.
#include "creatures/monsters/monster.h"

#include <algorithm>
#include <cmath>

#include "creatures/equipment/armour.h"
#include "creatures/equipment/equipment.h"
#include "creatures/loot/loot.h"
#include "creatures/spells/spell.h"
#include "creatures/spells/spell_effect.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "world/objects/sprite_ground.h"
#include "world/path/tunit.h"
#include "world/program_state.h"
#include "world/shared_assets.h"
#include "world/world.h"
#include "world/world_hooks.h"

namespace {

constexpr std::array<int, 8> FIGHTER_STATS = {10, 12, 12, 10, 10, 5, 8, 8};
constexpr std::array<int, 8> CASTER_STATS = {5, 5, 5, 10, 10, 15, 15, 15};

int firstMove(const std::shared_ptr<Equipment>& item) {
  return item ? Equipment::at(item->moves, 0) : 0;
}
bool holdsShield(const Creature& c) { return firstMove(c.lEquip) == Equipment::MOVE_BLOCK; }
bool holdsBow(const Creature& c) { return firstMove(c.lEquip) == Equipment::MOVE_BOW; }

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

// The robe test is case-blind because the armour name is lower-cased first. Instr answers a
// positive position when "robe" occurs in it, so any robe gives the caster set. No armour gives
// the fighter set. The set is written before the creature's recalculation runs, so that
// recalculation works from the chosen stats.
int Monster::recalcStats() {
  const bool caster = armourSet && platform::Instr(platform::Lower(armourSet->name), "robe") > 0;
  st = caster ? CASTER_STATS : FIGHTER_STATS;
  return Creature::recalcStats();
}

// fireBow at 0 or below means the nocked arrow has not been loosed yet. Footwork and entering
// close combat are allowed only while this holds.
bool Monster::notActuallyAttacking() const {
  return attack <= 0 || currentMove == Equipment::MOVE_BLOCK ||
         (currentMove == Equipment::MOVE_BOW && fireBow <= 0);
}

bool Monster::sees(const Creature& player) const {
  return world && world->lineOfSight(x2DToMap(x), y2DToMap(y), x2DToMap(player.x),
                                     y2DToMap(player.y), 0, 0) != 0;
}

// attackHand 1 is the left hand and 0 the right. Any other value, or an empty hand, closes the
// combo.
bool Monster::comboOpen() const {
  if (attackHand == 1) return lEquip && currentLeftCombo < lEquip->comboLimit;
  return attackHand == 0 && rEquip && currentRightCombo < rEquip->comboLimit;
}

// With no player, or when out of view, nothing runs at all, not even the current move. The unit's
// target is what lets the path search walk it toward the player.
void Monster::update() {
  Creature* const player = nearestPlayer();
  if (!player || !isInView()) return;
  unit->target = player->unit;
  // The target point jitters a little, so monsters do not crowd onto one cell.
  if (platform::Rand(1, 200) == 1) targetOffsetX = targetOffsetY = 0;
  if (distance(*player) > 32 && platform::Rand(1, 40) == 1) {
    targetOffsetX = int(platform::Rnd(-3, 3));
    targetOffsetY = int(platform::Rnd(-3, 3));
  }
  Creature::update();
  // While falling it takes no decisions and does not play its move either.
  if (fallIn > 0) return;

  // The order of the cascade matters. scanThreats reads the state before castSpells and shootBow
  // may set attack. decide then sees that attack, so a cast started this frame keeps it from
  // swinging (meleeAttack needs attack at 0, or under 0.2 with the combo open).
  if (recoil <= 0 && aggro != 0 && hp > 0) {
    const int d = distance(*player);
    // Magic refills only while not casting: 0.10333 a frame, plus 3% of that for each point of
    // wisdom. For example, wisdom 15 gives 0.10333 + 15 × 0.03 × 0.10333 ≈ 0.1498.
    if (mp < mmp && casting() == 0) mp += 0.10333f + float(st[WISDOM]) * 0.03f * 0.10333f;
    if (roll > 0) attack = 0;
    if (attack <= 0 && roll <= 0) {
      static constexpr int WALK_CYCLE[4] = {0, 2, 0, 3};
      f = walking != 0 ? WALK_CYCLE[platform::MilliSecs() / 150 % 4] : 0;
    }
    const Threat threat = scanThreats(d);
    castSpells(*player, d);
    const float keep = keepDistance(*player);
    shootBow(*player, d);
    decide(*player, d, keep, threat);
    trackSight(*player);
    // Turning toward the player is allowed within 80 pixels or in close combat, and only when not
    // really swinging. A raised shield or a drawn bow still turns.
    if ((d < 80 || stateAI == 1) &&
        (attack <= 0 || currentMove == Equipment::MOVE_BLOCK ||
         currentMove == Equipment::MOVE_BOW) &&
        recoil <= 0 && roll <= 0 && hp > 0 && player->hp > 0)
      faceSprite(*player);
    if (stopkiting > 0) --stopkiting;
    measureCrampedness();
    closeCombat(*player, d, keep);
    enterOrLeaveCloseCombat(*player, d, keep);
  }
  // Moves already under way play out even when the cascade was skipped for recoil, death or no
  // aggro.
  if (recoil > 0 || roll > 0 || attack > 0) doMove();
}

// Nothing is sensed while it attacks, rolls or recoils.
Monster::Threat Monster::scanThreats(int d) {
  Threat threat;
  if (attack > 0 || roll > 0 || recoil > 0) return threat;
  const bool shield = holdsShield(*this);
  // Only the first spell effect of another caster close by counts.
  const SpellEffect* effect = nullptr;
  constexpr float CLOSE = 56;  // nothing this far along either axis is close by
  neighbours.forEachNear(x - CLOSE, y - CLOSE, x + CLOSE, y + CLOSE, [&](Sprite& s) {
    // Its own effects and dead ones are skipped. So is everything while its stamina is 30 or less.
    // The first effect within 56 pixels wins, and the rest are passed over.
    if (effect || !s.isSpellEffect() || s.owner() == this || s.dead == 1 || sp <= 30) return;
    if (distance(s) < int(CLOSE)) effect = static_cast<const SpellEffect*>(&s);
  });
  // A shield doubles the range of the dodge draws (n 24 instead of 12), making a dodge rarer. A
  // shield holder that does not dodge may block instead, but only against an arrow and with more
  // than a third of its stamina.
  if (effect) {
    const int n = shield ? 24 : 12;
    const bool arrow = effect->spellType == Spell::ARROW;
    threat.dodge = platform::Rand(0, 2 * n) == 1 || (platform::Rand(0, n) == 1 && arrow);
    if (!threat.dodge && shield)
      threat.block =
          (platform::Rand(0, 32) == 1 || platform::Rand(0, 16) == 1) && arrow && sp > msp / 3;
  }
  // A shield may also go up at random within 64 pixels while in sight, with no spell about.
  if (shield && d < 64 && LOS != 0 && platform::Rand(0, 120) == 1) threat.block = true;
  if (roll > 0) threat.dodge = false;
  return threat;
}

// The alternative spell (the right hand's second move) is tried first, at 1 in 10; it starts at
// the last combo step. Otherwise the main spell may start at step 1. inRange needs the spell's AI
// range and either the area of effect reaching the player or a clear sight.
void Monster::castSpells(const Creature& player, int d) {
  if (!rEquip || attack > 0.2f || roll > 0 || recoil > 0) return;
  const auto inRange = [&](const Spell& spell) {
    return float(d) < spell.rangeAI && (float(d) < spell.AOE || sees(player));
  };
  const auto start = [&](int step, const char* line) {
    faceSprite(player);
    currentRightCombo = step;
    attack = 1;
    attackHand = 0;
    platform::Print(line);
  };
  if (Equipment::at(rEquip->moves, 1) == Equipment::MOVE_SPELL_2 && r2Spell &&
      mp > float(r2Spell->mpCost) && platform::Rand(1, 10) == 1 && inRange(*r2Spell)) {
    start(rEquip->comboLimit, "Cast ALT");
    return;
  }
  if (firstMove(rEquip) != Equipment::MOVE_SPELL_1 || !rSpell) return;
  // Without an alternative spell, its cost and range read 0, so the 1-in-40 draw then only needs
  // magic above 0.
  const float altCost = r2Spell ? float(r2Spell->mpCost) : 0;
  const float altRange = r2Spell ? r2Spell->rangeAI : 0;
  const bool wants = (platform::Rand(1, 40) == 1 &&
                      (mp > altCost || (float(d) > altRange && mp > float(rSpell->mpCost)))) ||
                     (platform::Rand(1, 100) == 1 && mp > float(rSpell->mpCost));
  if (wants && inRange(*rSpell)) start(1, "Cast MAIN");
}

float Monster::keepDistance(const Creature& player) const {
  float keep = 58;
  // Each later rule overrides the earlier ones. For example, a dagger gives 48, and a ranged
  // player facing this melee monster halves that to 24.
  if (firstMove(rEquip) == Equipment::MOVE_SPELL_1 || holdsBow(*this)) keep = 128;
  if (!rEquip || rEquip->graphic == "dagger" || rEquip->graphic == "shortsword") keep = 48;
  if (player.isRanged() != 0 && isRanged() == 0) keep /= 2;
  return keep;
}

// The left hand's spell supplies the bow's range, cost and area. The second test lets it nock
// again during a swing under 0.6 once the last arrow has been loosed.
void Monster::shootBow(const Creature& player, int d) {
  if (!holdsBow(*this) || !lSpell || roll > 0 || recoil > 0 || float(d) >= lSpell->rangeAI) return;
  const bool wants =
      (attack <= 0.1f && ((sp > float(lSpell->spCost) && platform::Rand(1, 100) == 1) ||
                          (platform::Rand(1, 20) == 1 && sp > msp - 5))) ||
      (attack < 0.6f && fireBow <= 0 && sp > float(lSpell->mpCost));
  if (!wants || !(float(d) < lSpell->AOE || sees(player))) return;
  // It shoots only when nearly in line, within 6 pixels on at least one axis.
  if (std::fabs(x - player.x) >= 6 && std::fabs(y - player.y) >= 6) return;
  faceSprite(player);
  currentLeftCombo = 1;
  if (attack <= 0.1f) attack = 1;
  attackHand = 1;
  platform::Print("BOW");
  fireBow = 1;
}

// Facing the player and then reversing sends the roll away from the player; decide asks for this
// when fleeing a blow. Otherwise the roll heads toward the player unless the 1-in-15 draw reverses
// it. makeSureRollIsSafe comes last so that it checks the final facing.
void Monster::rollAway(const Creature& player, bool turnAbout) {
  sp -= rollCost;
  roll = 1;
  attack = 0;
  platform::PlaySound(sndRoll);
  faceSprite(player);
  if (turnAbout || platform::Rand(1, 15) == 1) reverse();
  if (platform::Rand(1, 5) == 1) {
    // To one side: either of the two directions at right angles to the facing.
    if (platform::Rand(0, 1) == 0)
      turnLeft();
    else
      turnRight();
  }
  makeSureRollIsSafe();
}

// The hit list is cleared so the new swing can strike targets again. A running swing with room in
// the combo chains on; otherwise it starts at step 1. A third of fresh starts jump to the final
// step. In a tunnel every step does, unless the last move is 6, 2 or 12. For example, with
// comboLimit 3 and step 1 running, it gets step 2; in a tunnel it gets step 3. Stamina pays for
// the chosen step's move, or 30 with an empty hand. Out of a roll the swing starts at 0.7.
void Monster::meleeAttack() {
  hitlist.clear();
  attackHand = 0;
  int step = 1;
  if (rEquip) {
    if (attack > 0 && comboOpen()) step = currentRightCombo + 1;
    // Now and then the heavy last step instead of the first; in a tunnel always, unless it sweeps.
    const int lastMove = Equipment::at(rEquip->moves, rEquip->comboMove(rEquip->comboLimit));
    if ((step == 1 && platform::Rand(1, 3) == 1) ||
        (inTunnel() && lastMove != 6 && lastMove != 2 && lastMove != 12))
      step = rEquip->comboLimit;
  }
  currentRightCombo = step;
  hit = 0;
  attack = roll > 0 ? 0.7f : 1;
  roll = 0;
  sp -= rEquip ? Equipment::at(rEquip->spCost, rEquip->comboMove(step)) : 30;
}

// A block from scanThreats needs sight; without sight the block ends the decision with nothing
// done. A dodge always rolls.
void Monster::decide(Creature& player, int d, float keep, const Threat& threat) {
  if (threat.block && LOS != 0) {
    attackHand = 1;
    currentLeftCombo = currentRightCombo = 1;
    attack = 1;  // the left hand's first move: the shield block
    return;
  }
  const float dx = std::fabs(player.x - x), dy = std::fabs(player.y - y);
  // Roughly in line with the player: 32 to 64 pixels off along one axis and at most 10 on the
  // other.
  const bool rollSpot = (dx >= 32 && dx <= 64 && dy <= 10) || (dy >= 32 && dy <= 64 && dx <= 10);
  if (threat.dodge ||
      (LOS != 0 && sp > msp / 2 && player.hp > 0 && platform::Rand(0, 220) == 1 && rollSpot)) {
    rollAway(player, false);
    return;
  }
  if (threat.block) return;
  // It is within reach when in line, under 0.7 × keep along the line and within 32 pixels. A
  // caster with magic left is also within reach while merely facing the player.
  const bool inReach = (dx < 8 && dy < 0.7f * keep && d < 32) ||
                       (dy < 8 && dx < 0.7f * keep && d < 32) ||
                       (rSpell && mp > 0 && facingSprite(player, 1) != 0);
  if (!inReach || player.hp <= 0 || LOS == 0) return;

  if (attack <= 0 && (roll <= 0 || roll > 0.9f) && recoil <= 0) faceSprite(player);
  // A real attack of the player now and then makes it roll away or raise its shield.
  const bool playerAttacks = player.attack > 0 && player.currentMove != Equipment::MOVE_BLOCK &&
                             player.casting() == 0 &&
                             (player.currentMove != Equipment::MOVE_BOW || player.fireBow > 0);
  if (playerAttacks && sp > rollCost &&
      (platform::Rand(1, 48) == 1 || (platform::Rand(1, 24) == 1 && sp < 80))) {
    // A shield holder with 40 or more stamina raises the shield instead of rolling.
    if (!holdsShield(*this) || sp < 40) {
      rollAway(player, true);
    } else {
      currentLeftCombo = 1;
      attack = 1;
      attackHand = 1;
    }
    return;
  }
  if (rSpell) return;  // a caster never swings
  const bool comboUnderWay =
      rEquip && currentRightCombo > 0 && currentRightCombo < rEquip->comboLimit;
  const bool wants =
      (sp >= 100 && platform::Rand(1, 10) == 1) || (sp < 100 && platform::Rand(1, 40) == 1) ||
      (sp > msp - 15 && platform::Rand(1, 10) == 1) ||
      (player.parry != 0 && platform::Rand(1, 8) == 1) ||
      (player.attack > 0 && player.attack <= 0.2f && platform::Rand(1, 15) == 1) ||
      (comboUnderWay &&
       ((facingSprite(player, 1) != 0 && platform::Rand(1, 3) == 1) || platform::Rand(1, 10) == 1));
  // A swing starts fresh, or chains on while the current one is under 0.2 and its combo has room.
  if (sp > 0 && roll < 0.2f && wants && (attack <= 0 || (attack < 0.2f && comboOpen())))
    meleeAttack();
}

void Monster::trackSight(const Creature& player) {
  // Ten frames of clear sight are needed; one blocked frame clears it.
  const bool clear = world && world->lineOfSight(x2DToMap(x), y2DToMap(y), x2DToMap(player.x),
                                                 y2DToMap(player.y), 0, 1) != 0;
  // The cap of 1.6 means one blocked frame always drops sight. After that, four clear frames (0.6
  // to 1.0) restore it.
  LOSsmooth = std::clamp(LOSsmooth + (clear ? 0.1f : -1.0f), 0.0f, 1.6f);
  LOS = LOSsmooth >= 1 ? 1 : 0;
}

void Monster::measureCrampedness() {
  const int cx = x2DToMap(x), cy = y2DToMap(y);
  float sum = 0;
  for (int col = -2; col <= 2; ++col)
    for (int row = -2; row <= 2; ++row) {
      const int mx = cx + col, my = cy + row;
      // Cells beyond the local map are not counted.
      if (mx < 0 || my < 0 || mx >= World::LOCAL_CELLS || my >= World::LOCAL_CELLS) continue;
      if (spriteGroundLevel(mx, my) == World::playHeight) continue;
      // Each cell not at play height adds 0.00125 × ((4 − |col|) + (6 − |row|)). The own cell adds
      // 0.0125 and a corner 0.0075. All 25 cells blocked add 0.2375 a frame.
      sum += 0.00125f * float((4 - std::abs(col)) + (6 - std::abs(row)));
    }
  recentCrampedness = std::min(recentCrampedness + sum, 1.5f);
  // The cap is applied before the decay, so the stored value tops out at 1.465.
  if (recentCrampedness > 0) recentCrampedness = std::max(0.0f, recentCrampedness - 0.035f);
}

// This only runs in close combat (stateAI 1) and not mid-swing. A ranged monster at full health
// leaves the footwork alone.
void Monster::closeCombat(const Creature& player, int d, float keep) {
  if (stateAI != 1 || roll > 0 || recoil > 0 || hp <= 0 || !notActuallyAttacking()) return;
  const bool ranged = holdsBow(*this) || isRanged() != 0;
  if (ranged && hp >= mhp) return;
  const float dx = std::fabs(player.x - x), dy = std::fabs(player.y - y);

  // stopkiting is set to 120 to 300 updates, counted down in update.
  if (platform::Rand(1, 300) == 1) stopkiting = platform::Rand(120, 300);
  if ((platform::Rand(1, 385) == 1 || (circleAI == 3 && platform::Rand(1, 60) == 1)) &&
      holdsShield(*this) && attack <= 0 && roll <= 0 && recoil <= 0) {
    attack = 1;
    attackHand = 1;
  }
  if (platform::Rand(1, 150) == 1) circleAI = platform::Rand(1, 2);
  if (circleAI == 3 && player.isRanged() != 0 && platform::Rand(1, 15) == 1)
    circleAI = platform::Rand(1, 2);

  const bool holdCheck = (platform::Rand(1, 80) == 1 &&
                          ((recentCrampedness > 1 && player.isRanged() == 0) || circleAI == 3)) ||
                         platform::Rand(1, 320) == 1 ||
                         (recentCrampedness >= 1 && circleAI == 3 && dx > 16 && dy > 16);
  // A hold (circleAI 3) ends at random, or when cramped with the player off both axes by more than
  // 16. A hold starts only near the player's row or column, beyond roughly 24 to 40 pixels.
  if (holdCheck) {
    if (circleAI == 3) {
      circleAI = platform::Rand(1, 2);
    } else if ((dx < 7 || dy < 7) && float(d) > 24 + platform::Rnd(0, 16) &&
               (float(d) > 32 + platform::Rnd(0, 32) || platform::Rand(1, 6) == 1)) {
      circleAI = 3;
    }
  }

  // Walls push back.
  const auto wall = [](float px, float py) {
    return spriteGroundLevel(x2DToMap(px), y2DToMap(py)) > World::playHeight;
  };
  // Each side is probed 7.5 pixels out. Ground above play height there nudges it 0.2 back, and
  // collide then settles any overlap.
  if (wall(x - 7.5f, y)) x += 0.2f;
  if (wall(x + 7.5f, y)) x -= 0.2f;
  if (wall(x, y - 7.5f)) y += 0.2f;
  if (wall(x, y + 7.5f)) y -= 0.2f;
  collide();

  if (circleAI == 1 || circleAI == 2)
    stayInRange(keep);
  else
    walking = 0;
  // A monster that stopped walking drops into holding at 1 in 5 a frame.
  if (walking == 0 && platform::Rand(1, 5) == 1) circleAI = 3;
}

void Monster::enterOrLeaveCloseCombat(const Creature& player, int d, float keep) {
  // Entering needs sight and no real swing: a shield holder enters at 1 in 90 a frame, others at 1
  // in 270. Near the player with stamina over 50 it may also enter, but against a caster or an
  // archer only on a third of those draws.
  if (stateAI == 0 && LOS != 0 && roll <= 0 && recoil <= 0 && notActuallyAttacking()) {
    if ((holdsShield(*this) && platform::Rand(1, 90) == 1) || platform::Rand(1, 270) == 1)
      stateAI = 1;
    if (stateAI == 0 && sp > 50 && float(d) < 32 + platform::Rnd(0, 31) &&
        (platform::Rand(1, 12) == 1 ||
         (player.attack > 0 && player.currentMove != Equipment::MOVE_BLOCK &&
          platform::Rand(1, 5) == 1))) {
      const auto ranged = [](const std::shared_ptr<Equipment>& item) {
        return firstMove(item) == Equipment::MOVE_SPELL_1 || firstMove(item) == Equipment::MOVE_BOW;
      };
      if (platform::Rand(1, 3) == 1 || !(ranged(player.rEquip) || ranged(player.lEquip)))
        stateAI = 1;
    }
  }
  if (stateAI != 1) return;
  const float dx = std::fabs(player.x - x), dy = std::fabs(player.y - y);
  // It leaves when farther than keep plus up to 48 pixels, when out of sight, rolling or
  // recoiling, or when off-line on both axes by more than about keep.
  if (float(d) > keep + platform::Rnd(0, 48) || LOS == 0 || roll > 0 || recoil > 0 ||
      (dx > keep - platform::Rnd(0, 6) && dy > keep - platform::Rnd(0, 6)))
    stateAI = 0;
}

// This must run before anything is made by kind. Without the "Loot" kind, Loot::SpawnByThrowing
// answers nullptr and throws nothing.
void registerCreatureKinds() {
  Sprite::registerKind("Humanoid Enemy", [] { return Sprite::New<Monster>(); });
  Loot::registerKind();
  worldHooks().makeSpellTable = [] { Spell::makeAll(); };
  Creature::registerSparkMaker();
}
