// Hits and damage: who may hurt whom, the damage line, immunity while rolling and recoiling, blows
// from behind, stun and knock-downs, blocks, parries and guard breaks, the hit box and the wall in
// front of a swing.
#include <gtest/gtest.h>

#include "creatures/equipment/armour.h"
#include "creatures/monsters/monster.h"
#include "platform/console.h"
#include "tests/creatures/creature/combat_test_support.h"

namespace {

using combattest::Fighter;
using combattest::item;

class HitsTest : public combattest::CombatTest {};

// The console lines of a capture that report damage or a parry (texture loads print too).
std::vector<std::string> combatLines(const platform::ConsoleCapture& console) {
  std::vector<std::string> lines;
  for (const auto& line : console.lines())
    if (line.starts_with("HIT FOR") || line == "Parry" || line == "something wrong here")
      lines.push_back(line);
  return lines;
}

TEST_F(HitsTest, SidesDecideWhoMayHurtWhom) {
  auto p1 = fighter(700, 700, true), p2 = fighter(720, 700, true);
  auto m1 = fighter(740, 700), m2 = fighter(760, 700);
  Sprite scenery;
  struct Case {
    const Creature* victim;
    const Sprite* attacker;
    int mode;  // 0 contest, 1 cooperation
    int hurtable;
  };
  for (const Case k : {Case{p1.get(), p2.get(), 1, 0}, Case{p1.get(), p2.get(), 0, 1},
                       Case{m1.get(), m2.get(), 1, 0}, Case{m1.get(), p1.get(), 1, 1},
                       Case{p1.get(), m1.get(), 1, 1}, Case{m1.get(), nullptr, 1, 1},
                       Case{m1.get(), &scenery, 1, 1}}) {
    gameMode = k.mode;
    EXPECT_EQ(k.victim->testHurtAble(k.attacker), k.hurtable);
  }
}

TEST_F(HitsTest, DamageLineAfterTheDefence) {
  auto c = fighter(700, 700);
  auto armour = std::make_shared<Armour>();
  armour->physical = 0.25f;
  c->armourSet = armour;
  const float hp = c->hp;
  platform::ConsoleCapture console;
  c->hurt(nullptr, 10, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(c->hp, hp - 7.5f);
  EXPECT_EQ(combatLines(console), std::vector<std::string>{"HIT FOR: 7.50000000hp damage."});
  EXPECT_EQ(c->aggro, 1);
  EXPECT_EQ(creaturestest::liveSparks().size(), 1u);
}

TEST_F(HitsTest, RollsAndRecoilsAreImmune) {
  struct Case {
    float roll, recoil;
    bool immune;
  };
  for (const Case k : {Case{0.5f, 0, true}, Case{0.2f, 0, false}, Case{-1, 0.3f, true},
                       Case{-1, 0.25f, false}, Case{0.9f, 0, false}}) {
    auto attacker = fighter(700, 700, true), c = fighter(700, 720);
    c->roll = k.roll;
    c->recoil = k.recoil;
    const float hp = c->hp;
    c->hurt(attacker.get(), 10, 0, 0, 0, 0);
    EXPECT_EQ(c->hp == hp, k.immune) << k.roll << " " << k.recoil;
    EXPECT_EQ(attacker->hitlist.empty(), k.immune);  // not even listed when immune
    EXPECT_EQ(c->aggro, 1);
  }
}

TEST_F(HitsTest, StunRecoilsAndBlowsFromBehind) {
  auto c = fighter(700, 700);
  c->stunToRecoil = 0.2f;
  struct Case {
    float stunBefore, stun;
    float recoil;
    int knockdown;
  };
  for (const Case k : {Case{0, 0.05f, 0, 0}, Case{0, 0.15f, 0.25f, 0}, Case{0, 0.3f, 0.5f, 0},
                       Case{0.8f, 0.3f, 1, 1}}) {
    c->stun = k.stunBefore;
    c->recoil = 0;
    c->hurt(nullptr, 1, k.stun, 0, 0, 0);
    EXPECT_FLOAT_EQ(c->recoil, k.recoil) << k.stun;
    EXPECT_EQ(c->knockdown, k.knockdown);
  }

  // From behind: thrown forward between -4 and -2, hit half as hard again, stunned by 0.3 more.
  for (const auto& [push, thrown] : {std::pair{0.5f, -2.0f}, {2.0f, -2.7f}, {5.0f, -4.0f}}) {
    auto v = fighter(700, 700);
    v->stunToRecoil = 10;
    v->attack = 0.7f;
    v->recoilMovement = push;
    const float hp = v->hp;
    v->hurt(nullptr, 10, 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(v->recoilMovement, thrown);
    EXPECT_FLOAT_EQ(v->hp, hp - 15);
    EXPECT_FLOAT_EQ(v->stun, 0.3f);
    EXPECT_FLOAT_EQ(v->attack, 0);
  }
}

// A shield held up in front: the blow costs stamina and a little health; raised recently, it
// parries; when stamina or stun gives out, the guard breaks.
TEST_F(HitsTest, BlocksParriesAndGuardBreaks) {
  Equipment::get("fist");
  const auto blocker = [&](float attack, float sp) {
    auto c = fighter(700, 700);
    c->equip("standardshield", 1);
    c->attackHand = 1;
    c->currentMove = 4;
    c->attack = attack;
    c->sp = sp;
    return c;
  };
  auto attacker = fighter(700, 720, true);
  attacker->currentMove = 1;

  {  // held, not fresh: the shield takes the blow
    auto c = blocker(0.5f, 100);
    const float hp = c->hp;
    platform::ConsoleCapture console;
    c->hurt(attacker.get(), 100, 0.1f, 0, 0, 0);
    EXPECT_EQ(c->block, 1);
    EXPECT_FLOAT_EQ(c->recoil, 0.3f);
    EXPECT_FLOAT_EQ(c->recoilMovement, 0.9f);
    EXPECT_LT(c->sp, 100);
    EXPECT_NEAR(c->hp, hp - 100 * 0.01f, 1e-3);  // absorbtion 0.99
    EXPECT_TRUE(combatLines(console).empty());
  }
  {  // freshly raised against a monster: the monster reels
    auto monster = std::make_shared<Monster>();
    Sprite::sprites.append(monster);
    monster->x = 700;
    monster->y = 720;
    monster->attack = 0.45f;
    auto c = blocker(0.7f, 100);
    platform::ConsoleCapture console;
    c->hurt(monster.get(), 100, 0.2f, 0, 0, 0);
    EXPECT_TRUE(console.contains("Parry"));
    EXPECT_EQ(monster->parry, 1);
    EXPECT_FLOAT_EQ(monster->recoil, 0.5f);
    EXPECT_FLOAT_EQ(monster->attack, 0);
    EXPECT_FLOAT_EQ(c->recoil, 0.16f);
    // Hit while reeling from the parry: one and a half times the damage.
    const float hp = monster->hp;
    monster->recoil = 0.1f;
    monster->hurt(c.get(), 10, 0, 0, 0, 0);
    EXPECT_NEAR(hp - monster->hp, 15 * (1 - monster->physicalDefense()), 1e-3);
  }
  {  // out of stamina: the deficit comes off the hit points and the guard breaks
    auto c = blocker(0.5f, 5);
    const float hp = c->hp;
    c->hurt(attacker.get(), 100, 0, 0, 0, 0);
    EXPECT_EQ(c->block, 0);
    EXPECT_LT(c->sp, 0);
    EXPECT_NEAR(c->hp, hp - 1 + c->sp, 1e-3);
  }
  {  // stunned past 1 behind the shield: knocked down, stun cleared, the move over
    auto c = blocker(0.5f, 100);
    c->stun = 0.95f;
    c->hurt(attacker.get(), 10, 1, 0, 0, 0);
    EXPECT_EQ(c->knockdown, 1);
    EXPECT_FLOAT_EQ(c->recoil, 1);
    EXPECT_FLOAT_EQ(c->stun, 0);
    EXPECT_FLOAT_EQ(c->attack, 0);
  }
  {  // from behind the shield does nothing
    auto c = blocker(0.5f, 100);
    c->hurt(attacker.get(), 10, 0, 0, 0, 1);
    EXPECT_EQ(c->block, 0);
    EXPECT_FLOAT_EQ(c->sp, 100);
  }
}

// The hit box of a swing facing down, 16 wide and 20 long from 8 pixels ahead: a target strictly
// inside is struck once, one on an edge is not.
TEST_F(HitsTest, HitBoxEdgesAreStrict) {
  struct Case {
    float dx, dy;
    bool struck;
  };
  for (const Case k : {Case{0, 18, true}, Case{7.9f, 18, true}, Case{8, 18, false},
                       Case{-8, 18, false}, Case{0, 8, false}, Case{0, 8.1f, true},
                       Case{0, 27.9f, true}, Case{0, 28, false}, Case{0, -18, false}}) {
    auto a = fighter(700, 700, true);
    a->rEquip = item(1);
    a->facing = 2;
    auto v = fighter(700 + k.dx, 700 + k.dy);
    v->facing = 0;  // facing the attacker
    a->player = a.get();
    const float hp = v->hp;
    a->testHit();
    EXPECT_EQ(v->hp < hp, k.struck) << k.dx << "," << k.dy;
    // Struck from the front, the victim turns to face the blow.
    if (k.struck) {
      EXPECT_EQ(v->facing, 0);
      EXPECT_FLOAT_EQ(v->recoilMovement, 1);
    }
    // Once on the list, the same attack never strikes it again.
    v->recoil = 0;
    const float after = v->hp;
    a->testHit();
    EXPECT_FLOAT_EQ(v->hp, after);
    Sprite::sprites.clear();
  }
}

TEST_F(HitsTest, AWallAheadStopsTheBlade) {
  // A wall cell two cells below the attacker; the target stands behind it.
  combattest::buildLocalGrids({{43, 44}});
  auto a = fighter(43 * 16 + 8, 43 * 16 + 8, true);
  a->rEquip = item(1);
  a->facing = 2;
  a->player = a.get();
  auto v = fighter(a->x, a->y + 18);
  const float hp = v->hp;
  a->testHit();
  EXPECT_FLOAT_EQ(v->hp, hp);
  EXPECT_FLOAT_EQ(a->recoil, 0.25f);
  EXPECT_EQ(creaturestest::liveSparks().size(), 1u);

  // At the local map's edge the probes read the edge cells: a wall in column 0 stops a swing to
  // the left from a creature standing in it.
  combattest::buildLocalGrids({{0, 40}});
  auto edge = fighter(4, 40 * 16 + 8, true);
  edge->rEquip = item(1);
  edge->facing = 3;
  edge->player = edge.get();
  edge->testHit();
  EXPECT_FLOAT_EQ(edge->recoil, 0.25f);
}

TEST_F(HitsTest, AnItemWithoutDamageSwingsForNothing) {
  auto a = fighter(700, 700, true);
  a->rEquip = item(1, 1, {});
  a->facing = 2;
  a->player = a.get();
  auto v = fighter(700, 718);
  v->facing = 0;
  const float hp = v->hp;
  platform::ConsoleCapture console;
  a->testHit();
  EXPECT_FLOAT_EQ(v->hp, hp);
  EXPECT_TRUE(console.contains("HIT FOR: 0.00000000hp damage."));
}

TEST_F(HitsTest, DamageGrowsWithTheStatsTheItemScalesWith) {
  auto a = fighter(700, 700, true);
  auto sword = item(1, 1, {100});
  sword->scaleStr = 1;
  sword->scaleDex = 0.5f;
  a->rEquip = sword;
  a->st[Creature::STRENGTH] = 25;   // x 1.5 -> 150
  a->st[Creature::DEXTERITY] = 50;  // x 1.5 -> 225
  a->facing = 2;
  a->player = a.get();
  auto v = fighter(700, 718);
  v->facing = 0;
  v->hp = 1000;
  a->testHit();
  EXPECT_FLOAT_EQ(1000 - v->hp, 225);

  a->hitlist.clear();
  a->unskilledRight = 1;  // an unskilled hand does 30 percent, rounded down
  v->recoil = 0;
  const float before = v->hp;
  a->testHit();
  EXPECT_FLOAT_EQ(before - v->hp, 67);
}

}  // namespace
