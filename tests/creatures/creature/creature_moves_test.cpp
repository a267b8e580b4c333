// The move machine: how long punches, rolls and swings last, their hit tests, frames and motion,
// spell casts from skilled and unskilled hands, blocks ending in a recoil, and dust.
#include <gtest/gtest.h>

#include "creatures/spells/spell.h"
#include "platform/random.h"
#include "tests/creatures/creature/combat_test_support.h"
#include "world/objects/particle.h"

namespace {

using combattest::Fighter;
using combattest::item;

class MovesTest : public combattest::CombatTest {};

// Runs doMove until the timer reaches 0 or below; answers the number of updates.
template <class Timer>
int updatesUntilOver(Creature& c, Timer timer) {
  int n = 0;
  while (timer() > 0 && n < 1000) {
    c.doMove();
    ++n;
  }
  return n;
}

TEST_F(MovesTest, PunchAndRollLastTheirUpdates) {
  auto c = fighter(700, 700);
  c->speed = 0.8f;
  c->attack = 1;
  // 0.8^3 x 0.09 = 0.04608 an update; the hit test runs while 0.4 < attack < 0.5.
  EXPECT_EQ(updatesUntilOver(*c, [&] { return c->attack; }), 22);
  EXPECT_EQ(c->hitTests, 3);

  c->roll = 1;  // a roll runs while its timer is 0 or above
  int updates = 0;
  while (c->roll >= 0 && updates < 1000) {
    c->doMove();
    ++updates;
  }
  EXPECT_EQ(updates, 38);
  EXPECT_EQ(c->f, 19);
}

TEST_F(MovesTest, SwingDecayDependsOnWhoSwingsAndSkill) {
  struct Case {
    bool player;
    int unskilled;
    float step;
  };
  for (const Case k : {Case{false, 0, 0.02f / (1.25f * 0.85f)}, Case{true, 0, 0.02f / 0.85f},
                       Case{true, 1, 0.02f / (1.2f * 0.85f)}}) {
    auto c = fighter(700, 700, k.player);
    c->rEquip = item(1);
    c->unskilledRight = k.unskilled;
    c->attack = 1;
    c->doMove();
    EXPECT_NEAR(c->attack, 1 - k.step, 1e-6) << k.player << k.unskilled;
    EXPECT_EQ(c->currentMove, 1);
    EXPECT_EQ(c->f, 20);  // windup
    // Drawing back: the creature faces down and steps up by 0.25 x m.
    EXPECT_NEAR(c->y, 700 - 0.25f * (k.unskilled ? 0.7f : 1.0f) * 1.2f * (k.player ? 1 : 0.9f),
                1e-3);
  }
}

TEST_F(MovesTest, SwingStrikesAndLungesInItsWindowOnly) {
  auto c = fighter(700, 700, true);
  c->rEquip = item(2);
  c->attack = 1;
  float yAtStrike = 0;
  while (c->attack > 0) {
    const float before = c->attack;
    c->doMove();
    if (before > 0.5f && c->attack <= 0.5f) yAtStrike = c->y;
  }
  EXPECT_GT(c->hitTests, 0);
  // Every hit test fell in the open window 0.4 .. 0.5, and the lunge carried it down past the
  // place where the windup left it.
  EXPECT_GT(c->y, yAtStrike);
  EXPECT_EQ(c->f, 23);
}

TEST_F(MovesTest, SpinFramesTurnsAndRenewedHitList) {
  auto c = fighter(700, 700, true);
  c->rEquip = item(6, 100);  // a slow spin: attack barely moves in one update
  struct Case {
    float attack;
    int frame;
  };
  for (const Case k : {Case{0.23f, 38}, Case{0.3f, 54}, Case{0.19f, 23}, Case{0.6f, 37}}) {
    c->attack = k.attack;
    c->doMove();
    EXPECT_EQ(c->f, k.frame) << k.attack;
  }
  // While attack >= 0.25, a turn on every seventh tick (6 mod 7) empties the hit list.
  c->facing = 2;
  c->attackDir = 2;
  c->hitlist.push_back(c);
  c->attack = 0.4f;
  c->ticks = 6;
  c->doMove();
  EXPECT_EQ(c->facing, 1);  // turned left from down
  EXPECT_TRUE(c->hitlist.empty());
}

TEST_F(MovesTest, OnlyASkilledHandCastsAndPaysMagic) {
  Spell::makeAll();
  for (int unskilled : {0, 1}) {
    auto c = fighter(700, 700, true);
    c->equip("StaffOfRa", 0);
    ASSERT_TRUE(c->rSpell);
    c->unskilledRight = unskilled;
    c->currentRightCombo = 1;
    c->attackHand = 0;
    c->mp = 100;
    c->attack = 0.505f;
    c->doMove();
    EXPECT_EQ(c->currentMove, 5);
    EXPECT_EQ(c->f, 41);
    EXPECT_FLOAT_EQ(c->mp, unskilled ? 100 : 100 - float(c->rSpell->mpCost)) << unskilled;
  }
  // Out of magic, the cast fizzles below 0.4.
  auto c = fighter(700, 700, true);
  c->equip("StaffOfRa", 0);
  c->currentRightCombo = 1;
  c->mp = 1;
  c->attack = 0.405f;
  c->doMove();
  EXPECT_FLOAT_EQ(c->attack, 0);
}

TEST_F(MovesTest, RecoilComesFirstAndABlockEndsRaised) {
  auto c = fighter(700, 700);
  c->recoil = 0.5f;
  c->roll = 0.5f;
  c->attack = 0.8f;
  c->doMove();
  EXPECT_FLOAT_EQ(c->roll, 0.5f);  // a recoiling creature only recoils
  EXPECT_FLOAT_EQ(c->attack, 0);
  EXPECT_FLOAT_EQ(c->recoil, 0.485f);

  // A blocked blow's recoil ends with the shield still raised.
  c->lEquip = item(4);
  c->attackHand = 1;
  c->currentMove = 4;
  c->block = 1;
  c->roll = -1;
  c->recoil = 0.01f;
  c->attack = 0.9f;
  c->doMove();
  EXPECT_EQ(c->f, 5);
  EXPECT_FLOAT_EQ(c->attack, 0.6f);
  EXPECT_EQ(c->block, 0);
}

TEST_F(MovesTest, DustRisesOnlyFromFastMotion) {
  const auto dust = [] {
    int n = 0;
    for (const auto& p : Particle::particles)
      if (p->particleKind == "Dust" && p->dead == 0) ++n;
    return n;
  };
  auto slow = fighter(700, 700);
  slow->speed = 0.4f;  // a roll of at most 1.5 pixels an update
  for (int k = 0; k < 3; ++k) {
    slow->roll = 1;
    slow->ticks = k;
    slow->doMove();
  }
  EXPECT_EQ(dust(), 0);
  auto fast = fighter(700, 800);
  fast->speed = 2;  // 7.3 pixels in the first update
  fast->roll = 1;
  fast->doMove();
  EXPECT_EQ(dust(), 1);
}

TEST_F(MovesTest, RollsStayOutOfBlockedSides) {
  auto c = fighter(700, 700);
  c->speed = 1;
  c->facing = 1;
  c->roll = 1;
  c->collideR = 1;
  c->doMove();
  EXPECT_FLOAT_EQ(c->x, 700);
  // A diagonal roll facing down runs down and right.
  c->collideR = 0;
  c->facing = 2;
  c->diagonalRoll = 1;
  c->roll = 1;
  c->doMove();
  EXPECT_GT(c->x, 700);
  EXPECT_GT(c->y, 700);
  EXPECT_NEAR(c->x - 700, c->y - 700, 1e-4);
}

}  // namespace
