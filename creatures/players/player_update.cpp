// Player: the frame's logic. In order: the path unit's position (the point monsters chase), the
// input cache, a running special action (which takes the whole frame), the creature's update, the
// magic, the roll out of trouble, the hands' actions, walking or else the move machine (rolls,
// recoils, the hands' moves), and the lock-on.
#include <cmath>

#include "creatures/equipment/equipment.h"
#include "creatures/players/player.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "world/objects/particle.h"

namespace {

// Walking slows to this share along each axis when a vertical and a horizontal direction are both
// held, so a diagonal step is about as long as a straight one.
constexpr float kDiagonal = 0.8071f;
constexpr float kRunBonus = 0.23f;  // speed added while running
constexpr float kRunCost = 1.8f;    // stamina a running frame costs
constexpr float kExhausted = -15;   // stamina of a runner who ran out

}  // namespace

void Player::update() {
  if (index == -1 || !isInView()) return;
  setTargetLoc();
  renewCache();

  if (specialAction != SPECIAL_NONE) {
    actionTimer -= 0.01f;
    if (actionTimer > 0 && recoil <= 0) {
      doSpecialAction();
      Creature::update();
      return;
    }
    // Run out, or interrupted by a hit.
    specialAction = SPECIAL_NONE;
    interactWith.reset();
    actionTimer = 0;
  }

  Creature::update();
  if (hp > 0) updateActions();

  // An idle living player walks; otherwise the move machine plays the roll, the recoil or the
  // hand's move started above (and a fallen player's last recoil).
  if (hp > 0 && roll <= 0 && attack <= 0 && recoil <= 0)
    walk();
  else
    doMove();

  if (pressingE() && unpressedE != 0) toggleLock();
  keepLock();
}

void Player::walk() {
  if (pressingA() && run < RUN_CHARGE_MAX) run += 2;

  walking = 0;
  float bonus = 0;
  if (run > RUN_CHARGE && sp > 1) {
    bonus = kRunBonus;
    sp -= kRunCost;
    if (sp < 1) sp = kExhausted;
    if (ticks % 6 == 1) Particle::make("Dust", 1, x, y, 0, 12, -1, nullptr);
  }
  if (sp <= 1) run = 0;

  // Each held direction steps unless that side is blocked; once lowered for a diagonal the factor
  // stays lowered for the later directions of the frame, and the last direction sets the facing.
  float factor = 1;
  const float step = speed + bonus;
  if (pressingUp()) {
    if (pressingLeft() || pressingRight()) factor = kDiagonal;
    if (collideU == 0) y -= step * factor;
    walking = 1;
    facing = 0;
  }
  if (pressingDown()) {
    if (pressingLeft() || pressingRight()) factor = kDiagonal;
    if (collideD == 0) y += step * factor;
    walking = 1;
    facing = 2;
  }
  if (pressingLeft()) {
    if (pressingUp() || pressingDown()) factor = kDiagonal;
    if (collideL == 0) x -= step * factor;
    walking = 1;
    facing = 3;
  }
  if (pressingRight()) {
    if (pressingUp() || pressingDown()) factor = kDiagonal;
    if (collideR == 0) x += step * factor;
    walking = 1;
    facing = 1;
  }

  if (run > 0) run -= 1;
  // A tap of A rolls; letting go of A part-way through the charge stops the run from building.
  if (run > 0 && run < 16 && !pressingA() && sp > rollCost) playerRoll();
  if (!pressingA() && run > 15 && run < 59) run = 0;

  if (walking != 0) {
    static constexpr int WALK_CYCLE[4] = {0, 2, 0, 3};
    const int period = run > RUN_CHARGE ? 100 : 150;
    f = WALK_CYCLE[platform::MilliSecs() / period % 4];
  } else {
    if (platform::Rand(0, 100) == 1) blink = platform::Rand(10, 15);
    if (blink > 0) --blink;
    f = blink > 0 ? 1 : 0;
    // The side-facing standing frames sit 16 cells before the group's walking frames.
    if (facing == 1 || facing == 3) f -= 16;
  }

  if (hp > 0 && recoil <= 0) vertical = 0;
}

void Player::toggleLock() {
  unpressedE = 0;
  if (lockon == 1) {
    lockOff();
    return;
  }
  static constexpr float HEADING[4] = {0, 90, 180, 270};
  a = HEADING[facing & 3];
  std::shared_ptr<Sprite> found = getNearestCreatureAhead(0, 0, 80);
  if (!found) found = getNearestCreatureAhead(1, 0, 80);
  const auto target = std::dynamic_pointer_cast<Creature>(found);
  if (!target) return;
  lockTarget = target;
  lockon = 1;
  if (index >= 0 && index < 4) target->isTarget[size_t(index)] = 1;
}

void Player::keepLock() {
  if (lockon != 1) return;
  if (roll > 0 || recoil > 0 || hp <= 0 || specialAction != SPECIAL_NONE) return;
  const bool steady =
      attack <= 0 || currentMove == Equipment::MOVE_BLOCK || currentMove == Equipment::MOVE_BOW;
  if (!steady) return;
  const auto target = lockedTarget();
  // A target that left the world is let go as one that died.
  if (!target) {
    lockOff();
    return;
  }
  faceSprite(*target);
  // The standing frames' side offset belonged to the facing before the turn.
  if (f == -16 || f == -15 || f == 112 || f == 113) f += 16;
  if (target->hp <= 0 || float(distance(*target)) > LOCK_RANGE) lockOff();
}
