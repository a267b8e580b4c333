// Creature: the hit test of a swing, damage with its defences, shield blocks, parries and guard
// breaks, blows from behind, the recoil that stun earns, and the hit sparks.
#include <algorithm>
#include <array>
#include <cmath>

#include "creatures/creature/creature.h"
#include "creatures/equipment/equipment.h"
#include "engine/handles.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "world/objects/spark.h"
#include "world/objects/sprite_ground.h"
#include "world/program_state.h"
#include "world/shared_assets.h"
#include "world/world_hooks.h"

namespace {

// The creature behind an attacker object, nullptr when it is none.
Creature* asCreature(Sprite* s) {
  return s && s->isCreature() ? static_cast<Creature*>(s) : nullptr;
}

}  // namespace

// An attacker that is not a creature counts as none, so it can always hurt. Only two cases return
// 0: player on player while gameMode is non-zero, and non-player on non-player.
int Creature::testHurtAble(const Sprite* attacker) const {
  if (attacker && !attacker->isCreature()) attacker = nullptr;
  if (isPlayer() && attacker && attacker->isPlayer() && gameMode != 0) return 0;  // cooperation
  if (!isPlayer() && attacker && !attacker->isPlayer()) return 0;  // monster against monster
  return 1;
}

// Reuses the first dead sprite in the list; a dead sprite that is not a Spark casts to null and
// the search goes on. A new Spark is made only when none is found.
std::shared_ptr<Spark> Creature::makeSpark() {
  std::shared_ptr<Spark> spark;
  sprites.forEach([&](const std::shared_ptr<Sprite>& s) {
    if (!spark && s->dead == 1) spark = std::dynamic_pointer_cast<Spark>(s);
  });
  if (spark) {
    spark->dead = 0;
    spark->timer = 0;
    spark->startFrame = 0;
    spark->yshift = 0;
  } else {
    spark = Sprite::New<Spark>();
  }
  spark->x = x + platform::Rnd(-4, 4);
  spark->y = y + 0.5f + platform::Rnd(0, 4);
  spark->emitted = 0;
  // Turned towards the camera, then offset along its own axes.
  if (spark->ent && cam) {
    PointEntity(spark->ent, cam, 0);
    MoveEntity(spark->ent, 0, 0.2f, -0.5f);
  }
  return spark;
}

void Creature::registerSparkMaker() {
  // Lets code holding only a Sprite ask for a spark; anything that is not a Creature gets nullptr.
  worldHooks().makeSpark = [](Sprite& struck) -> std::shared_ptr<Spark> {
    auto* creature = dynamic_cast<Creature*>(&struck);
    return creature ? creature->makeSpark() : nullptr;
  };
}

// Expired entries lock to null, so they match only a null object.
bool Creature::inHitList(const Sprite* object) const {
  return std::any_of(hitlist.begin(), hitlist.end(),
                     [object](const std::weak_ptr<Sprite>& w) { return w.lock().get() == object; });
}

// Creatures are not added to hitlist here; their own hurt adds this attacker's entry unless the
// blow is dodged. Other destructibles are added here.
void Creature::strike(Sprite& object, bool creature, float damage, float stunAmount, float push) {
  auto* target = dynamic_cast<DestructibleObject*>(&object);
  if (!target) return;
  const std::shared_ptr<Sprite> pin = object.shared_from_this();  // the blow may remove it
  if (creature) {
    auto& c = static_cast<Creature&>(object);
    c.recoilMovement = push;
    // Same facing means the striker stands behind, so the blow is passed as unblockable.
    if (c.facing == facing) {
      c.hurt(this, damage, stunAmount, 0, 0, 1);  // from behind
    } else {
      c.hurt(this, damage, stunAmount, 0, 0, 0);
      // A blow from the front turns the victim to face the striker.
      c.facing = (facing + 2) % 4;
    }
    return;
  }
  target->hurt(this, damage, stunAmount, 0, 0, 0);
  hitlist.push_back(pin);
}

int Creature::testHit() {
  // A swing out of view hits nothing.
  if (!isInView()) return 0;
  const std::shared_ptr<Equipment>& held = attackHand == 0 ? rEquip : lEquip;
  const std::shared_ptr<Equipment> e = held ? held : fistEquipment;
  if (!e) return 0;
  const int unskilled = attackHand == 0 ? unskilledRight : unskilledLeft;
  const int counter = attackHand == 0 ? currentRightCombo : currentLeftCombo;
  const int length = int(e->combo.size());
  // The combo counter picks the combo step, clamped to the combo's length: a counter of 0 or 1
  // gives entry 0, a counter of 5 on a 3-step combo gives entry 2. s then indexes the per-step
  // tables.
  const int s = Equipment::at(e->combo, std::min(length - 1, std::max(counter, 1) - 1));

  const float W = float(Equipment::at(e->hitboxWidth, s));
  const float H = float(Equipment::at(e->hitboxHeight, s));
  const float D = float(Equipment::at(e->hitboxDistance, s));
  const float push = Equipment::at(e->movement, s);

  // Damage grows with each stat the item scales with, rounded down after every factor.
  float damage = float(int(Equipment::at(e->damage, s)));
  const std::array<std::pair<int, float>, 4> scales = {{{st[STRENGTH], e->scaleStr},
                                                        {st[DEXTERITY], e->scaleDex},
                                                        {st[INTELLIGENCE], e->scaleInt},
                                                        {st[FAITH], e->scaleFth}}};
  // Example: damage 10 with strength 20 at scale 1 gives int(1.4 x 10) = 14; dexterity 10 at scale
  // 0.5 then gives int(1.1 x 14) = 15.
  for (const auto& [stat, scale] : scales)
    damage = float(int((1 + 0.02f * float(stat) * scale) * damage));
  float stunAmount = Equipment::at(e->stun, s);
  // Stun grows at half the rate of damage and is not rounded.
  for (const auto& [stat, scale] : scales) stunAmount *= 1 + 0.01f * float(stat) * scale;
  if (unskilled != 0) {
    // Unskilled use keeps 30%: 15 damage becomes int(4.5) = 4.
    damage = float(int(damage * 0.3f));
    stunAmount *= 0.3f;
  }

  Creature* const p = nearestPlayer();
  // With no nearest player the swing tests nothing, not even plain objects.
  if (!p) return 0;

  // A wall just ahead stops the blade. The probes lie across the swing by the box's width (up,
  // down) or height (left, right); cells beyond the local map read as its edge cells.
  const float dv = W > H ? 1.5f : 3.99f;
  const float r = D + H / 1.5f;
  std::array<std::pair<float, float>, 3> probes{};
  switch (facing) {
    case 0:
    case 2: {
      const float py = facing == 0 ? y - r : y + r;
      probes = {{{x + W / dv, py}, {x, py}, {x - W / dv, py}}};
      break;
    }
    default: {
      const float px = facing == 1 ? x + r : x - r;
      probes = {{{px, y - H / dv}, {px, y}, {px, y + H / dv}}};
      break;
    }
  }
  for (const auto& [px, py] : probes) {
    // Ground above level 4 counts as wall. The first such probe ends the swing with a spark, the
    // cut sound and a 0.25 recoil, so nothing beyond it is struck.
    if (spriteGroundLevel(x2DToMap(px), y2DToMap(py)) <= 4) continue;
    const std::shared_ptr<Spark> spark = makeSpark();
    spark->x = x + platform::Rnd(-7, 7);
    spark->y = y + 8;
    spark->yshift = platform::Rnd(0, 0.3f);
    platform::PlaySound(sndCutTree);
    spark->sparkEmit();
    recoil = 0.25f;
    return 0;
  }

  // Half the width, truncated: W = 15 gives 7. The box runs from D to D + H ahead, and its tests
  // are strict, so a target exactly on an edge is missed.
  const float hw = float(int(W / 2));
  const auto inBox = [&](const Sprite& t) {
    switch (facing) {
      case 0:
        return x - hw < t.x && t.x < x + hw && y - (D + H) < t.y && t.y < y - D;
      case 2:
        return x - hw < t.x && t.x < x + hw && y + D < t.y && t.y < y + D + H;
      case 3:
        return y - hw < t.y && t.y < y + hw && x - (D + H) < t.x && t.x < x - D;
      default:
        return y - hw < t.y && t.y < y + hw && x + D < t.x && t.x < x + D + H;
    }
  };
  // The box's corners, for the walk over the objects near it.
  float boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;
  // The corners repeat inBox's bounds; forEachNear only narrows the candidates and inBox still
  // decides each one.
  switch (facing) {
    case 0:
      boxX0 = x - hw, boxX1 = x + hw, boxY0 = y - (D + H), boxY1 = y - D;
      break;
    case 2:
      boxX0 = x - hw, boxX1 = x + hw, boxY0 = y + D, boxY1 = y + D + H;
      break;
    case 3:
      boxX0 = x - (D + H), boxX1 = x - D, boxY0 = y - hw, boxY1 = y + hw;
      break;
    default:
      boxX0 = x + D, boxX1 = x + D + H, boxY0 = y - hw, boxY1 = y + hw;
      break;
  }
  // Destructible, not yet struck by this attack, and on the other side.
  const auto strikable = [&](const Sprite& o) {
    if (&o == this || o.dead == 1) return false;
    const auto* d = dynamic_cast<const DestructibleObject*>(&o);
    // testHurtAble is asked with the target in the attacker's place; its rules read the same
    // either way round.
    return d && d->destructible != 0 && !inHitList(&o) && testHurtAble(&o) != 0;
  };

  if (isMonster()) {
    // The monster's swing strikes its target once.
    if (hit == 0 && (p->roll > 0.9f || p->roll < 0.3f) && p->hp > 0 &&
        (p->recoil <= 0.15f || p->parry != 0) && testHurtAble(p) != 0 && inBox(*p)) {
      const std::shared_ptr<Sprite> pin = p->shared_from_this();
      strike(*p, true, damage, stunAmount, push);
      hit = 1;
      hitlist.push_back(pin);
    }
    neighbours.forEachNear(boxX0, boxY0, boxX1, boxY1, [&](Sprite& o) {
      if (strikable(o) && inBox(o)) strike(o, false, damage, stunAmount, push);
    });
    return 0;
  }

  // A player's swing checks every strikable object near the box. Creatures must also pass the roll
  // and recoil tests, and one at exactly 0 hp can still be struck.
  neighbours.forEachNear(boxX0, boxY0, boxX1, boxY1, [&](Sprite& o) {
    if (!strikable(o)) return;
    if (!o.isCreature()) {
      if (inBox(o)) strike(o, false, damage, stunAmount, push);
      return;
    }
    const auto& c = static_cast<const Creature&>(o);
    if (c.hp >= 0 && (c.recoil <= 0.15f || c.parry != 0) && (c.roll < 0.3f || c.roll > 0.9f) &&
        inBox(c))
      strike(o, true, damage, stunAmount, push);
  });
  return 0;
}

int Creature::hurt(Sprite* attackerObject, float physical, float stunAmount, float positive,
                   float negative, int unblockable) {
  Creature* const attacker = asCreature(attackerObject);
  // Aggro is set before the dodge test, so even a blow that does not land wakes the creature.
  aggro = 1;
  // Mid-roll and deep in a recoil nothing lands, not even on the attacker's list.
  if ((roll > 0.25f && roll < 0.9f) || recoil > 0.25f) return 0;
  // Listing the victim in the attacker's hitlist stops the same swing from striking it again on
  // the next frames.
  if (attacker) attacker->hitlist.push_back(weak_from_this());

  // Each defence removes its share: a defence of 0.25 leaves 75% of that kind.
  physical *= 1 - physicalDefense();
  stunAmount *= 1 - stunDefense();
  positive *= 1 - positiveDefense();
  negative *= 1 - negativeDefense();
  const std::shared_ptr<Spark> spark = makeSpark();

  // A block needs the block move, an attack timer above 0.3, some stamina left and a blow that is
  // not from behind. The spark's startFrame then marks the outcome: 16 for a block, 24 for a
  // parry, 8 for a punished parry or a blow from behind.
  if (currentMove == Equipment::MOVE_BLOCK && attack > 0.3f && sp > 0 && unblockable == 0) {
    spark->startFrame = 16;
    platform::PlaySound(sndShieldImpact);
    block = 1;
    knockdown = parry = 0;
    recoil = 0.3f;
    recoilMovement = 0.9f;

    // A shield raised just now parries: the attacker reels (a dagger now and then turns it).
    if (attack > 0.6f && attacker &&
        (attacker->isMonster() || (isPlayer() && attacker->isPlayer()) ||
         platform::Rand(1, 9) == 1) &&
        (!attacker->rEquip || (attacker->currentMove != Equipment::MOVE_SPELL_1 &&
                               attacker->currentMove != Equipment::MOVE_BLOCK &&
                               attacker->currentMove != Equipment::MOVE_BOW))) {
      // With a dagger in the attacker's right hand, one time in three the parry turns around and
      // the defender reels instead, losing its block.
      Creature& reeling =
          attacker->rEquip && attacker->rEquip->graphic == "dagger" && platform::Rand(1, 3) == 1
              ? *this
              : *attacker;
      Creature& other = &reeling == this ? *attacker : *this;
      reeling.attack = 0;
      reeling.stun += 0.75f * stunAmount;
      reeling.recoil = 0.5f;
      reeling.knockdown = 0;
      reeling.recoilMovement = 0.75f;
      reeling.parry = 1;
      if (&reeling == this)
        block = 0;
      else
        platform::Print("Parry");
      // The side that does not reel gets only a short recoil.
      other.recoil = 0.16f;
      spark->startFrame = 24;
      spark->sparkEmit();
      return 0;
    }

    const Equipment* const shield = lEquip.get();
    // The block branch reads the shield from the left hand; without one the blow is dropped with a
    // message and no damage.
    if (!shield) {
      platform::Print("something wrong here");
      return 0;
    }
    // Example: strength 10 with scaleStr 1 and every other scale 0 gives F = 1.1.
    const float F =
        1 +
        0.01f * (float(st[STRENGTH]) * shield->scaleStr + float(st[DEXTERITY]) * shield->scaleDex +
                 float(st[INTELLIGENCE]) * shield->scaleInt + float(st[FAITH]) * shield->scaleFth +
                 float(st[HARDINESS]) * shield->scaleHar + float(st[WISDOM]) * shield->scaleWis);
    // Example: physical 20, physicalDef 0.5, F 1 and absorbtion 1 cost 10 stamina.
    sp -= physical * (1 - shield->physicalDef * F) * shield->absorbtion +
          positive * (1 - shield->positiveDef * F) + negative * (1 - shield->negativeDef * F);
    // Only a shield with physicalDef below 1 lets the unabsorbed share reach the hit points.
    if (shield->physicalDef < 1) hp -= physical * (1 - shield->absorbtion);
    stun += stunAmount * (1 - shield->stunDef * F);
    // Guard break: out of stamina (the deficit comes off the hit points) or stunned.
    if (sp < 0 || stun > 1) {
      block = 0;
      if (sp < 0) {
        // sp is negative here, so adding it takes the deficit off hp.
        hp += sp;
        platform::PlaySound(sndHeavyImpactPlayer);
      }
      if (stun > 1) {
        recoil = 1;
        knockdown = 1;
        attack = 0;
        stun = 0;
      } else {
        // Example with stunToRecoil 0.6: stun 0.7 gives recoil 0.5, stun 0.4 gives 0.25, and stun
        // 0.2 gives none.
        recoil = stun > stunToRecoil ? 0.5f : stun > 0.5f * stunToRecoil ? 0.25f : 0;
      }
    }
    spark->sparkEmit();
    return 0;
  }

  block = 0;
  if (parry != 0) {
    // Caught while reeling from a parry.
    physical *= 1.5f;
    positive *= 1.5f;
    negative *= 1.5f;
    stunAmount *= 1.85f;
    spark->startFrame = 8;
    spark->sparkEmit();
  }
  if (isMonster()) showHP = 1;
  parry = knockdown = 0;
  platform::PlaySound(isPlayer() ? sndHeavyImpactPlayer : sndHeavyImpact);
  if (unblockable != 0) {
    // From behind: the victim is thrown forward and hit harder.
    recoilMovement = std::clamp(recoilMovement * -1.35f, -4.0f, -2.0f);
    physical *= 1.5f;
    stun += 0.3f;
    attack = 0;
    spark->startFrame = 8;
    spark->sparkEmit();
  }
  const float damage = physical + positive + negative;
  hp -= damage;
  platform::Print("HIT FOR: " + platform::Str(damage) + "hp damage.");
  stun += stunAmount;
  spark->sparkEmit();
  // Stun above 1 knocks the creature down; unlike a guard break, stun is not reset here.
  if (stun > 1) {
    recoil = 1;
    knockdown = 1;
  } else {
    recoil = stun > stunToRecoil ? 0.5f : stun > 0.5f * stunToRecoil ? 0.25f : 0;
  }
  return 0;
}
