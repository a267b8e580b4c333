// Monster behaviour: the distance it keeps, doing nothing out of view, smoothed line of sight,
// crampedness, what a monster without aggro or in recoil still does, the renewal of its hit list at
// each melee attack, and a seeded fight that ends the same way every run.
#include <gtest/gtest.h>

#include "creatures/monsters/monster.h"
#include "platform/random.h"
#include "tests/creatures/creature/combat_test_support.h"

namespace {

using combattest::Fighter;

// A monster whose nearest player is a given stand-in.
struct Brute : Monster {
  bool playerSide = false;
  Creature* player = nullptr;
  Creature* nearestPlayer() const override { return player; }
};

class MonsterBehaviourTest : public combattest::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Spell::makeAll();
    platform::ResetRandom();
  }

  // A monster holding `right` (and `left`) that has noticed the player stand-in `p`.
  std::shared_ptr<Brute> brute(float x, float y, Creature& p, const char* right,
                               const char* left = "NULL") {
    auto m = fighter<Brute>(x, y);
    m->player = &p;
    m->readParameterString(std::string("RIGHT EQUIP=") + right + ",LEFT EQUIP=" + left);
    m->reset();
    m->roll = -1;
    m->aggro = 1;
    return m;
  }
};

TEST_F(MonsterBehaviourTest, KeepDistanceByWeapons) {
  auto p = fighter(700, 700, true);
  struct Case {
    const char* monsterRight;
    const char* monsterLeft;
    const char* playerRight;
    float keep;
  };
  for (const Case k :
       {Case{"dagger", "NULL", "NULL", 48}, Case{"dagger", "NULL", "StaffOfRa", 24},
        Case{"NULL", "NULL", "NULL", 48}, Case{"longsword", "NULL", "NULL", 58},
        Case{"longsword", "NULL", "StaffOfRa", 29}, Case{"StaffOfRa", "NULL", "StaffOfRa", 128},
        Case{"longsword", "longbow", "NULL", 128}}) {
    auto m = brute(700, 760, *p, k.monsterRight, k.monsterLeft);
    if (std::string(k.playerRight) == "NULL")
      p->unequip(0);
    else
      p->equip(k.playerRight, 0);
    EXPECT_FLOAT_EQ(m->keepDistance(*p), k.keep) << k.monsterRight << " vs " << k.playerRight;
  }
}

TEST_F(MonsterBehaviourTest, OutOfViewNothingHappens) {
  auto p = fighter(700, 700, true);
  auto m = brute(700 + 5 * 512, 700, *p, "longsword");  // five rooms east
  m->attack = 0.5f;
  m->sp = 10;
  for (int k = 0; k < 20; ++k) m->update();
  EXPECT_FLOAT_EQ(m->attack, 0.5f);
  EXPECT_FLOAT_EQ(m->sp, 10);
  EXPECT_FLOAT_EQ(m->x, 700 + 5 * 512);
  // Without a living player, likewise.
  auto n = brute(700, 760, *p, "longsword");
  n->player = nullptr;
  n->attack = 0.5f;
  n->update();
  EXPECT_FLOAT_EQ(n->attack, 0.5f);
}

TEST_F(MonsterBehaviourTest, LineOfSightTakesTenFramesAndOneBlockedFrameClearsIt) {
  auto p = fighter(600, 600, true);
  auto m = brute(600, 760, *p, "StaffOfRa");  // a caster: it neither walks nor swings at 160
  m->mp = 0;                                  // and has nothing to cast
  int frames = 0;
  while (m->LOS == 0 && frames < 50) {
    m->update();
    ++frames;
  }
  EXPECT_EQ(frames, 10);
  // An object on a cell between them blocks the line.
  World::astarmap[size_t(600 / 16)][size_t(680 / 16)] = 1;
  m->update();
  EXPECT_EQ(m->LOS, 0);
}

TEST_F(MonsterBehaviourTest, CrampednessStaysWithinItsRangeAndIgnoresCellsBeyondTheMap) {
  // Walls all around one open cell: the sum of a fully walled 5 x 5 square is 0.225 an update.
  std::vector<std::pair<int, int>> walls;
  for (int cx = 38; cx <= 42; ++cx)
    for (int cy = 38; cy <= 42; ++cy)
      if (cx != 40 || cy != 40) walls.emplace_back(cx, cy);
  combattest::buildLocalGrids(walls);
  auto p = fighter(600, 600, true);
  auto m = brute(40 * 16 + 8, 40 * 16 + 8, *p, "longsword");
  for (int k = 0; k < 20; ++k) {
    m->measureCrampedness();
    EXPECT_LE(m->recentCrampedness, 1.5f);
  }
  EXPECT_FLOAT_EQ(m->recentCrampedness, 1.5f - 0.035f);
  // In the open it decays to 0 and stays there.
  combattest::buildLocalGrids();
  for (int k = 0; k < 60; ++k) m->measureCrampedness();
  EXPECT_FLOAT_EQ(m->recentCrampedness, 0);

  // On the map's corner cell, itself not walkable: it counts once; the cells beyond the map, which
  // would read as that edge cell, do not count.
  combattest::buildLocalGrids({{0, 0}});
  auto corner = brute(8, 8, *p, "longsword");
  corner->recentCrampedness = 1;
  corner->measureCrampedness();
  EXPECT_NEAR(corner->recentCrampedness, 1 + 0.00125f * (4 + 6) - 0.035f, 1e-6);
}

TEST_F(MonsterBehaviourTest, WithoutAggroOrInRecoilOnlyTheMoveRuns) {
  auto p = fighter(700, 700, true);
  auto m = brute(700, 716, *p, "longsword");  // right in front of the player
  m->aggro = 0;
  for (int k = 0; k < 300; ++k) m->update();
  EXPECT_FLOAT_EQ(m->attack, 0);  // never started a move
  EXPECT_EQ(m->stateAI, 0);

  // The move under way runs on while a recoil holds every decision back.
  m->aggro = 1;
  m->attack = 0.8f;
  m->recoil = 0;
  m->currentRightCombo = 1;
  m->update();
  EXPECT_LT(m->attack, 0.8f);
  m->recoil = 0.9f;
  m->hitlist.clear();
  const int state = m->stateAI;
  m->update();
  EXPECT_LT(m->recoil, 0.9f);
  EXPECT_EQ(m->stateAI, state);
}

TEST_F(MonsterBehaviourTest, EveryMeleeAttackBeginsWithAnEmptyHitList) {
  auto p = fighter(700, 700, true);
  p->facing = 2;
  auto m = brute(700, 716, *p, "longsword");
  m->facing = 0;
  int attacks = 0;
  for (int k = 0; k < 3000 && attacks < 5; ++k) {
    const float before = m->attack;
    m->hitlist.push_back(p);  // as if struck by an earlier swing
    p->hp = p->mhp;
    p->recoil = 0;
    m->update();
    if (before <= 0.2f && m->attack > 0.9f && m->attackHand == 0) {
      ++attacks;
      EXPECT_TRUE(m->hitlist.empty());
      EXPECT_EQ(m->hit, 0);
    }
  }
  EXPECT_GT(attacks, 0);
}

TEST_F(MonsterBehaviourTest, ACasterNeverSwings) {
  auto p = fighter(700, 700, true);
  auto m = brute(700, 716, *p, "StaffOfRa");
  int casts = 0;
  for (int k = 0; k < 3000; ++k) {
    const float before = m->attack;
    m->update();
    if (before <= 0 && m->attack > 0) ++casts;
    EXPECT_TRUE(m->currentMove == 5 || m->currentMove == 16 || m->currentMove == 0)
        << m->currentMove;
  }
  EXPECT_GT(casts, 0);
}

}  // namespace
