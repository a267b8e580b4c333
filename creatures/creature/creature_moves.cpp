// Creature: the move machine. Once an update the body recoils, rolls or plays the current move of
// one hand; this file holds the machine itself, recoil, roll, punch, spell casts, shield blocks and
// bow shots (the melee swings and spins are in creature_melee.cpp).
#include <algorithm>
#include <cmath>

#include "creatures/attachments/attachment.h"
#include "creatures/creature/creature.h"
#include "creatures/equipment/equipment.h"
#include "creatures/players/player_input.h"
#include "creatures/spells/spell.h"
#include "creatures/spells/spell_effect.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "world/objects/particle.h"
#include "world/objects/sprite_ground.h"
#include "world/shared_assets.h"

namespace {

constexpr float ROLL_STEP = 0.027f;  // a roll lasts 38 updates from 1
constexpr float DIAGONAL = 0.8071f;  // a step's share on each axis when two directions are held

bool crossedHalf(float before, float after) { return before > 0.5f && after <= 0.5f; }

// The walking frames of a block or a drawn bow: 4, 5, 4, 6 by the clock.
int heldWalkFrame() {
  static constexpr int CYCLE[4] = {4, 5, 4, 6};
  return CYCLE[platform::MilliSecs() / 200 % 4];
}

}  // namespace

void Creature::stepToward(int direction, float d) {
  switch (direction) {
    case 0:
      if (collideU == 0) y -= d;
      break;
    case 1:
      if (collideR == 0) x += d;
      break;
    case 2:
      if (collideD == 0) y += d;
      break;
    default:
      if (collideL == 0) x -= d;
      break;
  }
}

int Creature::doMove() {
  if (!isInView()) return 0;
  if (attack > 0.99f) ticks = 0;  // a move has just begun
  const float x0 = x, y0 = y;
  bool carriedThrough = true;
  // A recoil takes precedence over a roll, and a roll over a move.
  if (recoil > 0)
    carriedThrough = recoilStep();
  else if (roll >= 0)
    carriedThrough = rollStep();
  else if (attack > 0)
    carriedThrough = moveStep();
  if (!carriedThrough) return 0;

  const float d = std::hypot(x - x0, y - y0);
  if (d > 5.25f || (d > 3.5f && ticks % 2 == 1) || (d > 1.75f && ticks % 3 == 1))
    Particle::make("Dust", 1, x, y, 0, 12, -1, nullptr);
  return 0;
}

bool Creature::recoilStep() {
  // A creature standing on ground shakes, unless it lies knocked down.
  if ((knockdown == 0 || recoil > 0.8f) && spriteGroundLevel(x2DToMap(x), y2DToMap(y)) > 3)
    vertical = platform::Rnd(-std::min(0.1f * recoil, 0.05f), std::min(0.1f * recoil, 0.04f));
  if (lHand) lHand->frameOffset = 0;
  if (rHand) rHand->frameOffset = 0;

  if (parry == 1)
    recoil -= 0.0045f;
  else if (recoil > 0.5f && hp > 0)
    recoil -= 0.005f;
  else
    recoil -= 0.015f;

  if (hp > 0 && block == 0) {
    attack = 0;
    f = recoil <= 0.25f ? 32 : 33;
    if (recoil > 0.5f) f = 19;
    if (recoil > 0.7f) f = 51;
    if (recoil > 0.97f) {
      f = 33;
      stun = std::min(0.5f, stun);
    }
  }
  if (block != 0) f = 5;
  if (recoil < 0.5f) knockdown = 0;
  if (recoil <= 0) {
    if (block != 0) attack = 0.6f;  // the shield stays raised after a blocked blow
    parry = block = 0;
    if (hp > 0) vertical = 0;
  }

  const float k = std::fabs(recoilMovement);
  float push = 0;
  if (knockdown != 0 && hp > 0)
    push = std::max(0.0f, recoil - 0.5f) * k;
  else if (parry == 0)
    push = recoil * k;
  else
    push = recoil * k * 0.33f;
  // A positive knock-back pushes away from the facing, the others along it.
  stepToward(recoilMovement > 0 ? (facing + 2) % 4 : facing, push);
  return true;
}

bool Creature::rollStep() {
  if (hp <= 0) return false;
  roll -= ROLL_STEP;
  f = int(16 + std::min(3.0f, (1 - roll) * 4));
  const float s = (1 - rollPenalty) * roll * speed * 3.75f;
  if (diagonalRoll == 0) {
    stepToward(facing, s);
    return true;
  }
  // A diagonal roll runs between its facing and the direction a quarter turn anticlockwise.
  stepToward(facing, s * 0.68f);
  stepToward((facing + 3) % 4, s * 0.68f);
  return true;
}

bool Creature::moveStep() {
  if (hp <= 0) return false;
  if (isPlayer() && attack < 0.75f && attackHand == 0) heavyAttack = 0;
  const std::shared_ptr<Equipment>& e = attackHand == 0 ? rEquip : lEquip;
  if (!e) {
    punchStep();
    return true;
  }
  const int counter = attackHand == 0 ? currentRightCombo : currentLeftCombo;
  const int unskilled = attackHand == 0 ? unskilledRight : unskilledLeft;
  const int length = int(e->combo.size());
  const int step = Equipment::at(e->combo, std::min(length - 1, std::max(counter, 1) - 1));
  const int moveKind = Equipment::at(e->moves, step);
  float t = Equipment::at(e->timeScale, step);
  float m = Equipment::at(e->movement, step);
  currentMove = moveKind;
  if (!isPlayer() && moveKind != 6 && moveKind != 12) {
    t *= 1.25f;
    m *= 0.9f;
  }
  if (unskilled != 0) {
    t *= 1.2f;
    m *= 0.7f;
  }
  t *= 0.85f;
  m *= 1.2f;
  // An item without a time scale for its step plays it at the plain pace rather than dividing by 0.
  if (!(t > 0)) t = 1;
  const float a0 = attack;

  switch (moveKind) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 8:
    case 12:
      meleeStep(moveKind, t, m);
      break;
    case Equipment::MOVE_SPELL_1:
    case Equipment::MOVE_SPELL_2:
      castStep(moveKind);
      break;
    case Equipment::MOVE_BLOCK:
      blockStep(t);
      break;
    case Equipment::MOVE_BOW:
      bowStep(t);
      break;
    default:
      break;  // a move of no known kind runs until a hit interrupts it
  }
  if (crossedHalf(a0, attack)) platform::PlaySound(sndHeavyAttack);
  return true;
}

void Creature::punchStep() {
  const float power = speed * speed * speed;
  const float a0 = attack;
  attack -= power * 0.09f;
  if (crossedHalf(a0, attack)) platform::PlaySound(sndHeavyAttack);
  if (attack > 0.8f) {
    f = 4;
  } else if (attack > 0.5f) {
    f = 6;
  } else if (attack > 0.1f) {
    f = attack < 0.25f ? 7 : 8;
    if (attack > 0.4f && attack < 0.5f) testHit();
    stepToward(facing, 2 * power * (attack - 0.1f) * 5);
  }
}

void Creature::castStep(int moveKind) {
  const std::shared_ptr<Spell>& spell = moveKind == Equipment::MOVE_SPELL_1 ? rSpell : r2Spell;
  Attachment* const hand = rHand.get();
  const float a0 = attack;
  if (!magicCylinder && attack > 0.5f) {
    if (spell)
      magicCylinder =
          Particle::make(spell->cylinder, 1, x, y, int(vertical), 0, -1, shared_from_this());
  } else if (attack < 0.5f && magicCylinder && magicCylinder->dead == 1) {
    magicCylinder = nullptr;
  }
  const float timeScale = spell && spell->timeScale > 0 ? spell->timeScale : 1;
  attack -= (isPlayer() ? 0.012f : 0.01f) / timeScale;
  if (attack < 0.4f && mp <= 1) {
    attack = 0;  // out of magic: the cast fizzles
    if (hand) {
      hand->frameOffset = 0;
      hand->aura = 0.2f;
    }
  }
  // An unskilled hand plays the cast but releases nothing.
  if (crossedHalf(a0, attack) && unskilledRight == 0 && spell) {
    spell->cast(*this, 1.0f, -1);
    platform::PlaySound(sndCastNegativeBeam);
    mp = std::max(0.0f, mp - float(spell->mpCost));
  }
  if (attack <= 0.75f) {
    f = 41;
    if (hand) {
      hand->frameOffset = int((0.5f - (attack - 0.25f)) * 8);
      hand->aura = std::clamp((attack - 0.25f) * 2 + 0.25f, 0.0f, 1.0f);
    }
  } else {
    f = 40;
  }
  if (attack < 0.25f) {
    if (hand) {
      hand->frameOffset = 0;
      hand->aura = 0.2f;
    }
    f = 23;
  }
}

void Creature::walkHeld(float step, bool turn) {
  PlayerInput* const in = input();
  if (!in) return;
  const bool across = in->pressingLeft() || in->pressingRight();
  const bool along = in->pressingUp() || in->pressingDown();
  const float d = step * (across && along ? DIAGONAL : 1.0f);
  // Up, down, left, right: the last held direction decides the facing.
  static constexpr int ORDER[4] = {0, 2, 3, 1};
  for (int direction : ORDER) {
    const bool held = direction == 0   ? in->pressingUp()
                      : direction == 2 ? in->pressingDown()
                      : direction == 3 ? in->pressingLeft()
                                       : in->pressingRight();
    if (!held) continue;
    stepToward(direction, d);
    if (turn) {
      facing = direction;
      walking = 1;
    }
  }
}

void Creature::blockStep(float t) {
  PlayerInput* const in = input();
  if (isPlayer() && in) {
    walking = 0;
    walkHeld(speed * 0.95f, true);
    if (!(in->pressingC() && attack > 0.1f && attack < 0.6f))
      attack -= (attack >= 0.5f ? 0.025f : 0.03f) / t;
    if (in->pressingA() && sp > 0 && attack < 0.6f) playerRoll();
  } else {
    // A monster lowers its shield sooner when the player comes very close, drops out of sight or
    // its stamina runs low.
    const Creature* p = nearestPlayer();
    if ((p && float(distance(*p)) < platform::Rnd(0, 18)) || LOS == 0 || sp < 40)
      attack -= 0.03f / t;
    attack -= platform::Rnd(0.002f, 0.005f) / t;
  }
  f = (attack < 0.3f || attack > 0.9f) ? 0 : 4;
  if (walking != 0) f = heldWalkFrame();
}

void Creature::bowStep(float t) {
  hideRightHand = 1;
  Attachment* const bow = lHand.get();
  const auto setBowOffset = [bow](int offset) {
    if (bow) bow->frameOffset = offset;
  };
  if (fireBow > 0 && attack < 0.6f) {
    const float before = fireBow;
    fireBow -= 0.013f / t;
    if (crossedHalf(before, fireBow) && lSpell) {
      const std::shared_ptr<SpellEffect> arrow = lSpell->cast(*this, -0.3f, -1);
      if (arrow && unskilledLeft != 0) {
        arrow->speed *= 0.7f;
        arrow->phyDamage *= 0.7f;
        arrow->stnDamage *= 0.7f;
        arrow->posDamage *= 0.7f;
        arrow->negDamage *= 0.7f;
      }
      sp -= float(lSpell->spCost);
      platform::PlaySound(sndHeavyAttack);
    }
    if (fireBow > 0.75f) {
      f = 4;
    } else if (fireBow > 0.5f) {
      f = 7;
      setBowOffset(fireBow <= 0.625f ? 1 : 0);
    } else if (fireBow > 0.25f) {
      f = 8;
      setBowOffset(fireBow <= 0.375f ? 1 : 0);
    } else {
      f = 4;
      setBowOffset(0);
    }
    return;
  }

  // Aiming: a player walks slowly with the bow drawn, keeping its facing.
  PlayerInput* const in = input();
  if (isPlayer() && in) {
    const float x0 = x, y0 = y;
    walkHeld(speed * 0.75f, false);
    const bool moved = x != x0 || y != y0;
    if (!(in->pressingC() && attack > 0.1f && attack < 0.6f))
      attack -= (attack >= 0.5f ? 0.035f : 0.09f) / t;
    // Two rules of their own: with both keys held the player rolls and the arrow is loosed too.
    if (in->pressingA() && sp > 0 && attack < 0.6f) playerRoll();
    if (in->pressingB() && sp > 0 && attack < 0.6f) fireBow = 1;
    f = moved ? heldWalkFrame() : 4;
  } else {
    attack -= (attack >= 0.5f ? 0.035f : 0.09f) / t;
    f = 4;
  }
}

int Creature::playerRoll() {
  attack = recoil = 0;
  roll = 1;
  platform::PlaySound(sndRoll);
  sp -= rollCost;
  diagonalRoll = 0;
  PlayerInput* const in = input();
  if (!in) return 0;
  if (in->pressingLeft()) {
    facing = 3;
    if (in->pressingDown()) diagonalRoll = 1;
    if (in->pressingUp()) {
      diagonalRoll = 1;
      facing = 0;
    }
  } else if (in->pressingRight()) {
    facing = 1;
    if (in->pressingUp()) diagonalRoll = 1;
    if (in->pressingDown()) {
      diagonalRoll = 1;
      facing = 2;
    }
  } else if (in->pressingUp()) {
    facing = 0;
  } else if (in->pressingDown()) {
    facing = 2;
  }
  return 0;
}
