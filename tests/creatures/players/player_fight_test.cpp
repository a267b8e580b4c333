// Players in a fight, by real key events: a tapped roll key rolls for 38 updates (steered by the
// held arrows, and out of a raised shield), a held one out of a light recoil or the end of a roll,
// an empty left hand punches, the attack key swings the right-hand item into a monster and chains
// the combo, the mage casts and the ranger shoots, a raised shield takes a monster's blow for less
// and a freshly raised one parries it, and a player beaten to nothing falls and stays down.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "creatures/equipment/equipment.h"
#include "creatures/monsters/monster.h"
#include "creatures/spells/spell_effect.h"
#include "platform/console.h"
#include "tests/creatures/players/player_test_support.h"

namespace {

class PlayerFightTest : public playertest::PlayerTest {
 protected:
  // A monster with a longsword at (x, y) facing up, not rolling; nothing updates it but the test.
  static std::shared_ptr<Monster> swordsman(float x, float y) {
    auto m = Sprite::New<Monster>();
    m->frames = 256;
    m->readParameterString("RIGHT EQUIP=longsword");
    m->startX = x;
    m->startY = y;
    m->reset();
    m->roll = -1;
    m->facing = 0;
    return m;
  }
  // Starts the monster's first right-hand step, as its decision cascade does.
  static void startSwing(Monster& m) {
    m.hitlist.clear();
    m.attackHand = 0;
    m.currentRightCombo = 1;
    m.hit = 0;
    m.attack = 1;
  }
  // Updates of the player and the monster's move until the swing is over.
  static void playOutSwing(Player& p, Monster& m) {
    for (int k = 0; k < 200 && m.attack > 0; ++k) {
      p.update();
      m.doMove();
    }
  }
  void ReleaseAll() {
    for (SDL_Scancode sc : held_) Key(sc, false);
    held_.clear();
  }
};

TEST_F(PlayerFightTest, ATappedRollLastsThirtyEightUpdatesAlongTheHeldArrows) {
  const struct {
    std::vector<SDL_Scancode> arrows;
    int facing, diagonal;
    float dx, dy;  // the roll's direction on each axis
  } cases[] = {
      {{}, 2, 0, 0, 1},
      {{SDL_SCANCODE_RIGHT}, 1, 0, 1, 0},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}, 0, 1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facing);
    auto p = makePlayer();
    p->roll = -1;
    for (SDL_Scancode sc : c.arrows) Key(sc, true);
    // Z held for two updates and let go: a tap, not a run.
    Key(SDL_SCANCODE_Z, true);
    Frames(*p, 2);
    EXPECT_FLOAT_EQ(p->roll, -1);
    Key(SDL_SCANCODE_Z, false);
    const float sp = p->sp;
    p->update();
    ASSERT_FLOAT_EQ(p->roll, 1);
    EXPECT_EQ(p->facing, c.facing);
    EXPECT_EQ(p->diagonalRoll, c.diagonal);
    EXPECT_FLOAT_EQ(p->run, 0);
    EXPECT_NEAR(sp - p->sp, p->rollCost, 2);  // less the stamina regained in the frame

    const float x = p->x, y = p->y;
    int updates = 0;
    while (p->roll > 0 && updates < 100) {
      p->update();
      ++updates;
      EXPECT_GE(p->f, 16);
      EXPECT_LE(p->f, 19);
    }
    EXPECT_EQ(updates, 38);
    // The held arrows steered the roll and did not walk during it.
    const float moved = std::hypot(p->x - x, p->y - y);
    EXPECT_GT(moved, 30);
    EXPECT_NEAR((p->x - x) / moved, c.dx / std::hypot(c.dx, c.dy), 1e-3);
    EXPECT_NEAR((p->y - y) / moved, c.dy / std::hypot(c.dx, c.dy), 1e-3);
    EXPECT_EQ(p->facing, c.facing);

    // Out of the roll the player walks again.
    ReleaseAll();
    Key(SDL_SCANCODE_DOWN, true);
    const float y0 = p->y;
    p->update();
    EXPECT_NEAR(p->y - y0, p->speed, 1e-4);
    ReleaseAll();
    World::players.clear();
  }

  // Z pressed behind a raised shield rolls out of the block.
  auto k = makePlayer(World::WARRIOR_KNIGHT);
  k->roll = -1;
  k->update();
  Key(SDL_SCANCODE_X, true);
  Frames(*k, 15);
  ASSERT_EQ(k->currentMove, Equipment::MOVE_BLOCK);
  ASSERT_LT(k->attack, 0.6f);
  Key(SDL_SCANCODE_Z, true);
  k->update();
  EXPECT_FLOAT_EQ(k->roll, 1);
  EXPECT_FLOAT_EQ(k->attack, 0);
}

TEST_F(PlayerFightTest, AHeldRollKeyRollsOutOfALightRecoilOrTheEndOfARoll) {
  const struct {
    float recoil, roll;
    int unhitZ;
    bool rolls;
  } cases[] = {
      {0.18f, -1, 1, true},   // the end of a light recoil, once Z was let go during one
      {0.18f, -1, 0, false},  // Z held since before the recoil
      {0.2f, -1, 1, false},   // still reeling
      {0, 0.1f, 0, true},     // the last moments of a roll
      {0, 0.2f, 0, false},
  };
  Key(SDL_SCANCODE_Z, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.recoil << " " << c.roll << " " << c.unhitZ);
    auto p = makePlayer();
    p->recoil = c.recoil;
    p->roll = c.roll;
    p->unhitZ = c.unhitZ;
    p->run = 30;
    p->update();
    // A roll started this update has already taken its first step.
    EXPECT_EQ(p->roll > 0.9f, c.rolls);
    if (c.rolls) {
      EXPECT_FLOAT_EQ(p->recoil, 0);
      EXPECT_FLOAT_EQ(p->run, 0);
    }
    World::players.clear();
  }
}

TEST_F(PlayerFightTest, AnEmptyLeftHandPunches) {
  auto p = makePlayer(World::WARRIOR_BARBARIAN);
  p->roll = -1;
  ASSERT_FALSE(p->lEquip);
  p->update();
  const float sp = p->sp;
  Key(SDL_SCANCODE_X, true);
  p->update();
  EXPECT_EQ(p->attackHand, 1);
  EXPECT_EQ(p->currentLeftCombo, 1);
  EXPECT_NEAR(sp - p->sp, 30, 1e-3);
  // The punch plays out and, with X still held, needs a fresh press to start again.
  int updates = 1;
  while (p->attack > 0 && updates < 100) {
    p->update();
    ++updates;
  }
  EXPECT_LT(updates, 100);
  Frames(*p, 5);
  EXPECT_LE(p->attack, 0);
  Key(SDL_SCANCODE_X, false);
  p->update();
  Key(SDL_SCANCODE_X, true);
  p->update();
  EXPECT_GT(p->attack, 0);
}

TEST_F(PlayerFightTest, TheAttackKeySwingsIntoAMonsterAndChainsTheCombo) {
  auto p = makePlayer(World::WARRIOR_KNIGHT);
  p->roll = -1;
  auto m = swordsman(600, 616);  // just below the player, who faces down
  ASSERT_TRUE(p->rEquip);
  const float monsterHp = m->hp, sp = p->sp;
  platform::ConsoleCapture console;
  p->update();  // the release latches see the attack key released once

  Key(SDL_SCANCODE_C, true);
  p->update();
  EXPECT_EQ(p->attackHand, 0);
  EXPECT_EQ(p->currentRightCombo, 1);
  EXPECT_EQ(p->currentMove, 2);  // the longsword's first step is a swing of move 2
  EXPECT_LT(p->sp, sp);
  Key(SDL_SCANCODE_C, false);
  // The swing lands in its strike window.
  for (int k = 0; k < 60 && m->hp == monsterHp; ++k) p->update();
  EXPECT_LT(m->hp, monsterHp);
  EXPECT_TRUE(console.contains("HIT FOR: "));

  // Pressed again while the swing recovers (0.25 to 0.4), the key chains the combo's next step.
  for (int k = 0; k < 100 && !(p->attack > 0.25f && p->attack < 0.4f); ++k) p->update();
  ASSERT_GT(p->attack, 0.25f);
  Key(SDL_SCANCODE_C, true);
  p->update();
  EXPECT_EQ(p->currentRightCombo, 2);
  EXPECT_EQ(p->currentMove, 8);
  EXPECT_GT(p->attack, 0.8f);
  EXPECT_LT(p->attack, 0.9f);
  Key(SDL_SCANCODE_C, false);
  for (int k = 0; k < 200 && p->attack > 0; ++k) p->update();
  EXPECT_LE(p->attack, 0);

  // The attack key with the arrow of the facing is the heavy attack: the combo's last step.
  Key(SDL_SCANCODE_DOWN, true);
  Key(SDL_SCANCODE_C, true);
  p->update();
  EXPECT_EQ(p->currentRightCombo, p->rEquip->comboLimit);
  EXPECT_EQ(p->heavyAttack, 1);
}

TEST_F(PlayerFightTest, TheMageCastsAndTheRangerShootsByTheirKeys) {
  // Spell effects of `owner`, by spell type.
  const auto effects = [](const Player& owner, int type) {
    int n = 0;
    for (const auto& s : Sprite::sprites.items())
      if (const auto e = std::dynamic_pointer_cast<SpellEffect>(s))
        if (e->dead == 0 && e->spellType == type && e->ownedBy.get() == &owner) ++n;
    return n;
  };

  // The mage's attack key casts the staff's spell halfway through the move, paid in magic.
  auto mage = makePlayer(World::WARRIOR_MAGE);
  mage->roll = -1;
  ASSERT_TRUE(mage->rSpell);
  mage->update();
  const float mp = mage->mp;
  Key(SDL_SCANCODE_C, true);
  mage->update();
  Key(SDL_SCANCODE_C, false);
  EXPECT_EQ(mage->currentMove, Equipment::MOVE_SPELL_1);
  for (int k = 0; k < 200 && mage->attack > 0; ++k) mage->update();
  EXPECT_LE(mage->attack, 0);
  EXPECT_NEAR(mp - mage->mp, float(mage->rSpell->mpCost), 2);  // less the magic regained since
  EXPECT_EQ(effects(*mage, mage->rSpell->spellType), 1);
  World::players.clear();

  // The ranger draws the bow with X held; the attack key looses the arrow.
  auto ranger = makePlayer(World::WARRIOR_RANGER, 1);
  ranger->x = ranger->startX = 400;
  ranger->roll = -1;
  ASSERT_TRUE(ranger->lSpell);
  ranger->update();
  Key(SDL_SCANCODE_X, true);
  Frames(*ranger, 30);
  EXPECT_EQ(ranger->currentMove, Equipment::MOVE_BOW);
  EXPECT_GT(ranger->attack, 0.1f);
  EXPECT_EQ(effects(*ranger, 2), 0);  // drawn, not loosed
  Key(SDL_SCANCODE_C, true);
  ranger->update();
  Key(SDL_SCANCODE_C, false);
  EXPECT_GT(ranger->fireBow, 0);
  Frames(*ranger, 60);
  EXPECT_EQ(effects(*ranger, 2), 1);
}

// While the bow is drawn the roll key and the attack key are rules of their own: held together in
// one update, the ranger rolls and looses the arrow as well.
TEST_F(PlayerFightTest, RollAndAttackKeysTogetherWhileAimingBothApply) {
  auto ranger = makePlayer(World::WARRIOR_RANGER);
  ranger->roll = -1;
  ranger->update();
  Key(SDL_SCANCODE_X, true);
  Frames(*ranger, 30);
  ASSERT_EQ(ranger->currentMove, Equipment::MOVE_BOW);
  ASSERT_GT(ranger->attack, 0.1f);
  ASSERT_LT(ranger->attack, 0.6f);
  ASSERT_EQ(ranger->fireBow, 0);
  const float sp = ranger->sp;
  ASSERT_GT(sp, ranger->rollCost);
  Key(SDL_SCANCODE_Z, true);
  Key(SDL_SCANCODE_C, true);
  ranger->update();
  EXPECT_FLOAT_EQ(ranger->roll, 1);
  EXPECT_NEAR(ranger->sp, sp - ranger->rollCost, 2);  // less what the update regained
  EXPECT_EQ(ranger->fireBow, 1);
}

TEST_F(PlayerFightTest, ARaisedShieldTakesLessAndAFreshOneParries) {
  enum Guard { NONE, RAISED, FRESH };
  float loss[3] = {};
  for (const Guard guard : {NONE, RAISED, FRESH}) {
    SCOPED_TRACE(guard);
    // Each fight stands well away from the last one.
    const float x = 400 + 200 * float(guard);
    auto p = makePlayer(World::WARRIOR_KNIGHT);
    p->x = p->startX = x;
    p->roll = -1;
    auto m = swordsman(x, 616);
    p->update();
    platform::ConsoleCapture console;
    if (guard == RAISED) {
      Key(SDL_SCANCODE_X, true);
      Frames(*p, 20);  // the shield is up and has settled
    }
    const float hp = p->hp, sp = p->sp;
    startSwing(*m);
    for (int k = 0; k < 200 && m->attack > 0; ++k) {
      // A shield raised just before the blade arrives parries it.
      if (guard == FRESH && m->attack < 0.55f && held_.empty()) Key(SDL_SCANCODE_X, true);
      p->update();
      m->doMove();
      if (m->parry != 0 || p->block != 0) break;  // the blow met the shield
    }
    loss[guard] = hp - p->hp;
    switch (guard) {
      case NONE:
        EXPECT_GT(loss[NONE], 10);
        EXPECT_TRUE(console.contains("HIT FOR: "));
        break;
      case RAISED:
        EXPECT_FALSE(console.contains("HIT FOR: "));
        EXPECT_LT(p->sp, sp - 10);  // the shield's holder pays in stamina
        EXPECT_EQ(p->block, 1);
        break;
      case FRESH:
        EXPECT_TRUE(console.contains("Parry"));
        EXPECT_EQ(m->parry, 1);
        EXPECT_FLOAT_EQ(m->attack, 0);
        EXPECT_GT(m->recoil, 0.45f);
        EXPECT_FLOAT_EQ(loss[FRESH], 0);
        break;
    }
    ReleaseAll();
    World::players.clear();
  }
  EXPECT_LT(loss[RAISED], loss[NONE] / 10);
}

TEST_F(PlayerFightTest, APlayerBeatenToNothingFallsAndStaysDown) {
  auto p = makePlayer(World::WARRIOR_KNIGHT);
  p->roll = -1;
  p->hp = 5;
  auto m = swordsman(600, 616);
  p->update();
  startSwing(*m);
  playOutSwing(*p, *m);
  ASSERT_LE(p->hp, 0);
  // The last blow's recoil plays out; then the body lies still.
  for (int k = 0; k < 400 && p->recoil > 0; ++k) p->update();
  EXPECT_LE(p->recoil, 0);
  p->update();
  EXPECT_EQ(p->f, 35);
  EXPECT_EQ(p->solid, 0);
  // Neither the arrows nor the attack key move it any more.
  const float x = p->x, y = p->y;
  Key(SDL_SCANCODE_LEFT, true);
  Key(SDL_SCANCODE_C, true);
  Frames(*p, 30);
  EXPECT_FLOAT_EQ(p->x, x);
  EXPECT_FLOAT_EQ(p->y, y);
  EXPECT_LE(p->attack, 0);
  EXPECT_EQ(p->f, 35);
  // The monster no longer takes it for a player to fight.
  EXPECT_EQ(m->nearestPlayer(), nullptr);
}

}  // namespace
