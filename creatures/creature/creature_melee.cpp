// Creature: the melee swings (moves 1, 2, 3 and 8) and the spin attacks (6 and 12). Each runs
// through a windup (the creature draws back), an anticipation, a strike window in which the hit
// test runs and the creature lunges, and a recovery. The move timer attack counts down from 1; t
// stretches the move, m scales its motion.
#include <algorithm>

#include "creatures/creature/creature.h"
#include "platform/random.h"

namespace {

// The frames and windows of one kind of swing. Frames are given as base + ah x per, ah being the
// attacking hand (0 right, 1 left).
struct Frame {
  int base, per;
  int of(int hand) const { return base + hand * per; }
};

}  // namespace

void Creature::lunge(int direction, float d) {
  for (int step = 0; step < 4; ++step) {
    stepToward(direction, d);
    collide();
  }
}

void Creature::meleeStep(int moveKind, float t, float m) {
  const int ah = attackHand;
  const bool spin = moveKind == 6 || moveKind == 12;
  const auto decay = [&](float r) { attack -= r / t; };
  const int back = (facing + 2) % 4;

  // Decay: the strike comes quickly, the recovery slowly.
  if (spin)
    decay(attack > 0.5f ? 0.025f : (moveKind == 6 ? 0.02f : 0.015f));
  else if (moveKind == 1 || moveKind == 8)
    decay(attack > 0.3f ? 0.02f : 0.015f);
  else
    decay(attack > 0.3f ? 0.025f : 0.015f);

  switch (moveKind) {
    case 1:
      if (attack > 0.75f) {
        stepToward(back, 0.25f * m);
        f = Frame{20, 4}.of(ah);
      } else if (attack > 0.5f) {
        f = Frame{21, 4}.of(ah);
      } else if (attack > 0.1f) {
        f = attack < 0.3f ? 23 : Frame{22, 4}.of(ah);
        vertical = 0;
        // The blade shakes the body as it lands.
        if (attack > 0.2f) vertical = 0.35f * platform::Rnd(-(attack - 0.2f), attack - 0.2f);
        if (attack > 0.4f) {
          testHit();
          lunge(facing, (attack - 0.1f) * 2.5f * 0.25f * 3 * m);
        }
      }
      break;
    case 2:
    case 8: {
      const bool two = moveKind == 2;
      const float windupEnd = two ? 0.75f : 0.9f;
      if (attack > windupEnd) {
        stepToward(back, 0.25f * m);
        f = two ? Frame{36, 6}.of(ah) : Frame{53, 4}.of(ah);
      } else if (attack > 0.5f) {
        f = two ? Frame{37, 6}.of(ah) : Frame{53, 4}.of(ah);
      } else if (attack > 0.1f) {
        f = two ? Frame{38, 6}.of(ah) : Frame{52, 4}.of(ah);
        if (attack > 0.4f) f = two ? Frame{54, 4}.of(ah) : Frame{55, 4}.of(ah);
        if (attack < 0.25f) f = 23;
        if (attack > 0.4f && attack < 0.5f) testHit();
        if (attack > 0.4f) lunge(facing, (attack - 0.1f) * 2.5f * 0.25f * 3 * m);
      }
      break;
    }
    case 3:
      if (attack > 0.5f) {
        stepToward(back, 0.15f * m);
        f = Frame{40, 6}.of(ah);
      } else if (attack > 0.1f) {
        if (attack > 0.4f) f = Frame{41, 6}.of(ah);
        if (attack < 0.25f) f = 23;
        if (attack > 0.4f && attack < 0.5f) testHit();
        if (attack > 0.4f) lunge(facing, (attack - 0.1f) * 2.5f * 0.25f * 5 * m);
      }
      break;
    default:  // the spins, 6 and 12
      if (attack > 0.75f) {
        stepToward(back, 0.25f * m);
        f = Frame{36, 6}.of(ah);
        attackDir = facing;
      } else if (attack > 0.5f) {
        f = Frame{37, 6}.of(ah);
      } else if (attack > 0.1f) {
        f = Frame{38, 6}.of(ah);
        if (attack >= 0.25f) {
          f = Frame{54, 4}.of(ah);
          // The blade turns with the body and may strike the same targets again on each turn.
          const bool turnNow = moveKind == 6 ? ticks % 7 == 6 : ticks % 5 == 3;
          if (turnNow) {
            if (attackDir == 3)
              turnRight();
            else
              turnLeft();
            hitlist.clear();
          }
        }
        if (attack <= 0.2f) f = 23;
        if (attack > 0.25f && attack < 0.5f) testHit();
        if (attack > 0.3f) lunge(attackDir, (attack - 0.1f) * 3.5f * 0.25f * m);
      }
      break;
  }
}
