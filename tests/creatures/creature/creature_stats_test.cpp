// Creature stats, burden, speed and defences; armour, the two hands and the placement parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/attachments/attachment.h"
#include "platform/console.h"
#include "tests/creatures/creatures_test_support.h"
#include "world/path/tunit.h"
#include "creatures/creatures_state.h"

namespace {

using creaturestest::CreatureFolderTest;
using CreatureTest = CreatureFolderTest;

// Scans the world's sprite list by pointer identity, so the tests can see a hand attachment join
// the world objects and leave them again.
bool inWorldObjects(const Sprite* s) {
  for (const auto& o : Sprite::sprites.items())
    if (o.get() == s) return true;
  return false;
}

// With no stats, armour or items, the creature keeps the base maxima 80, 50 and 20 and a speed of
// 0.8075; the same speed returns in the burden table at burden 0.
TEST_F(CreatureTest, BareCreatureHasBaseMaximaAndSpeed) {
  auto c = makeCreature();
  c->recalcStats();
  EXPECT_FLOAT_EQ(c->mhp, 80);
  EXPECT_FLOAT_EQ(c->msp, 50);
  EXPECT_FLOAT_EQ(c->mmp, 20);
  EXPECT_FLOAT_EQ(c->speed, 0.8075f);
  EXPECT_EQ(c->burden, 0);
  EXPECT_FLOAT_EQ(c->rollPenalty, 0);
  EXPECT_FLOAT_EQ(c->stunToRecoil, 0);
  for (float d : {c->armourPhysical, c->armourStun, c->armourPositive, c->armourNegative})
    EXPECT_FLOAT_EQ(d, 0);
  // recalcStats leaves the current values alone; reset fills them.
  EXPECT_FLOAT_EQ(c->hp, 0);
  c->reset();
  EXPECT_FLOAT_EQ(c->hp, 80);
  EXPECT_FLOAT_EQ(c->sp, 50);
  EXPECT_FLOAT_EQ(c->mp, 20);
}

TEST_F(CreatureTest, ConstructionDefaultsAndPathUnits) {
  auto a = makeCreature();
  auto b = makeCreature();
  EXPECT_EQ(a->store, 1);
  EXPECT_FLOAT_EQ(a->rollCost, 30);
  EXPECT_EQ(a->circleAI, 1);
  EXPECT_FLOAT_EQ(a->viewDist, 180);
  EXPECT_EQ(a->skinR, 255);
  // Each creature adds a path unit to Creature::unitList, and IDs follow creation order: 0 for a,
  // 1 for b. This relies on the fixture starting the list empty.
  ASSERT_EQ(Creature::unitList.size(), 2u);
  EXPECT_EQ(a->unit->ID, 0);
  EXPECT_EQ(b->unit->ID, 1);
  EXPECT_EQ(b->unit->pathAI, Creature::CHASE);
  ASSERT_TRUE(b->unit->pathBank);
}

TEST_F(CreatureTest, StatsRaiseMaximaAndDefences) {
  auto c = makeCreature();
  c->st = {3, 4, 10, 5, 0, 0, 0, 0};
  c->setArmour("KnightArmour");
  c->recalcStats();
  // From st = {3, 4, 10, 5, ...} the maxima grow by 27, 28 and 20; 27 from 3 is 9 a point, which
  // the vitality check further down repeats.
  EXPECT_FLOAT_EQ(c->mhp, 80 + 27);
  EXPECT_FLOAT_EQ(c->msp, 50 + 28);
  EXPECT_FLOAT_EQ(c->mmp, 20 + 20);
  // K = 1 + 0.01 x 10 x 0.5 (hardiness) + 0.01 x 5 x 0 (wisdom) = 1.05.
  EXPECT_NEAR(c->armourPhysical, 0.06f + 0.38f * 1.05f, 1e-6);
  EXPECT_NEAR(c->armourStun, 0.03f + 0.2f * 1.05f, 1e-6);
  // The positive defence expects only its 0.03 base, with no K-scaled term from this armour.
  EXPECT_NEAR(c->armourPositive, 0.03f, 1e-6);
  EXPECT_NEAR(c->armourNegative, 0.03f + 0.15f * 1.05f, 1e-6);
  EXPECT_FLOAT_EQ(c->physicalDefense(), c->armourPhysical);
  EXPECT_NEAR(c->stunToRecoil, 0.1f, 1e-6);
}

// One row per loadout: armour and hand items by name ("NULL" for none), the two stats that raise
// the limits, and the burden, speed and roll penalty expected.
struct BurdenCase {
  std::string armour, right, left;
  int hardiness, endurance;
  int burden;
  float speed, rollPenalty;
};

TEST_F(CreatureTest, BurdenFromArmourAndHandLoads) {
  const std::vector<BurdenCase> cases = {
      // Armour limit 10 + 0.9 hardiness, hand limit 6 + 0.9 endurance; comparisons strict.
      {"NULL", "dagger", "NULL", 0, 0, 0, 0.8075f, 0},                  // 1 < 1.98
      {"NULL", "longsword", "NULL", 0, 0, 1, 0.76f, 0.175f},            // 2 > 1.98
      {"NULL", "longsword", "standardshield", 0, 0, 2, 0.722f, 0.35f},  // 5 > 3.96
      {"NULL", "Claymore", "NULL", 0, 0, 3, 0.722f, 0.5f},              // 8 > 6
      {"NULL", "Claymore", "NULL", 0, 3, 2, 0.722f, 0.35f},             // 8 < 8.7
      {"MageRobe", "NULL", "NULL", 0, 0, 0, 0.8075f, 0},                // 3 < 3.3
      {"BrownLeatherArmour", "NULL", "NULL", 0, 0, 1, 0.76f, 0.175f},   // 4.5 > 3.3
      {"KnightArmour", "NULL", "NULL", 0, 0, 2, 0.722f, 0.35f},         // 10 is not > 10
      {"KnightArmour", "NULL", "NULL", 10, 0, 1, 0.76f, 0.175f},        // 10 < 12.54
  };
  for (const BurdenCase& bc : cases) {
    SCOPED_TRACE(bc.armour + " " + bc.right + " " + bc.left);
    // Each row builds a fresh creature, so the shared creature state is cleared first and one
    // row's objects and units cannot carry into the next.
    resetCreaturesState();
    auto c = makeCreature();
    c->st[Creature::HARDINESS] = bc.hardiness;
    c->st[Creature::ENDURANCE] = bc.endurance;
    c->setArmour(bc.armour);
    // "NULL" leaves a hand empty, while setArmour takes the "NULL" name itself.
    if (bc.right != "NULL") c->equip(bc.right, 0);
    if (bc.left != "NULL") c->equip(bc.left, 1);
    c->recalcStats();
    EXPECT_EQ(c->burden, bc.burden);
    EXPECT_NEAR(c->speed, bc.speed, 1e-6);
    EXPECT_FLOAT_EQ(c->rollPenalty, bc.rollPenalty);
  }
}

TEST_F(CreatureTest, EquipAndUnequipAHand) {
  auto c = makeCreature();
  // Captures console output so the test can check that a first equip prints its line and a repeat
  // prints nothing.
  platform::ConsoleCapture console;
  c->equip("longsword", 0);
  ASSERT_TRUE(c->rEquip);
  ASSERT_TRUE(c->rHand);
  EXPECT_EQ(c->rEquip, Equipment::get("longsword"));
  EXPECT_EQ(c->getValue("RIGHT EQUIP"), "longsword");
  EXPECT_EQ(c->rHand->graphic, "longsword");
  EXPECT_EQ(c->rHand->parent.lock(), c);
  EXPECT_EQ(c->rHand->store, 0);
  EXPECT_TRUE(inWorldObjects(c->rHand.get()));
  EXPECT_TRUE(console.contains("equipping: longsword"));

  // The same item again changes nothing and prints nothing.
  const auto hand = c->rHand;
  console.clear();
  c->equip("longsword", 0);
  EXPECT_EQ(c->rHand, hand);
  EXPECT_TRUE(console.lines().empty());

  // Another item replaces the attachment.
  c->equip("Claymore", 0);
  // The replaced attachment is gone from the world objects, and the heavier item sets burden 3, as
  // in the Claymore row of the burden table.
  EXPECT_FALSE(inWorldObjects(hand.get()));
  EXPECT_EQ(c->rEquip->name, "Claymore");
  EXPECT_EQ(c->burden, 3);

  // Unequipping clears both the item and its attachment. The right combo falls back to 1, and a
  // sprite count of 1 means only the creature is left.
  c->unequip(0);
  EXPECT_FALSE(c->rEquip);
  EXPECT_FALSE(c->rHand);
  EXPECT_EQ(c->getValue("RIGHT EQUIP"), "NULL");
  EXPECT_EQ(c->currentRightCombo, 1);
  EXPECT_EQ(c->burden, 0);
  EXPECT_EQ(Sprite::sprites.count(), 1);

  // Unequipping an empty hand still recomputes the stats.
  c->st[Creature::VITALITY] = 2;
  c->unequip(1);
  // 98 is the base 80 plus 18 from two vitality points, 9 a point.
  EXPECT_FLOAT_EQ(c->mhp, 98);
  EXPECT_EQ(c->currentLeftCombo, 0);
}

TEST_F(CreatureTest, StaffAndBowGiveTheirSpells) {
  // The spell table is built before equipping, so the staff and the bow find the spells they hand
  // out.
  Spell::makeAll();
  auto c = makeCreature();
  c->equip("StaffOfRa", 0);
  EXPECT_EQ(c->rSpell, Spell::get(0));
  EXPECT_EQ(c->r2Spell, Spell::get(1));
  EXPECT_FLOAT_EQ(c->rHand->aura, 0.2f);
  EXPECT_EQ(c->isRanged(), 1);
  c->equip("longbow", 1);
  EXPECT_EQ(c->lSpell, Spell::get(Spell::ARROW));
  c->unequip(0);
  EXPECT_FALSE(c->rSpell);
  EXPECT_FALSE(c->r2Spell);
  EXPECT_EQ(c->isRanged(), 0);
  // Emptying the right hand leaves the left hand's arrow spell in place.
  EXPECT_EQ(c->lSpell, Spell::get(Spell::ARROW));
}

TEST_F(CreatureTest, ShieldCastingAndRangedTests) {
  auto c = makeCreature();
  c->equip("WoodenShield", 1);
  c->attackHand = 1;
  c->attack = 0.5f;
  // The shield counts as used only while the left hand attacks and attack is at 0.5; at 0.75, or
  // with the right hand attacking, it does not.
  EXPECT_EQ(c->usingShield(), 1);
  c->attack = 0.75f;
  EXPECT_EQ(c->usingShield(), 0);
  c->attackHand = 0;
  c->attack = 0.5f;
  EXPECT_EQ(c->usingShield(), 0);
  c->currentMove = Equipment::MOVE_SPELL_2;
  // Casting needs both a spell move and a running attack; at attack 0 the same move no longer
  // counts.
  EXPECT_EQ(c->casting(), 1);
  c->attack = 0;
  EXPECT_EQ(c->casting(), 0);
}

TEST_F(CreatureTest, ArmourSpriteComesAndGoes) {
  auto c = makeCreature();
  c->setArmour("NULL");  // without an armour sprite: only the definition is looked up
  EXPECT_FALSE(c->armourEnt);
  ASSERT_TRUE(c->armourSet);
  EXPECT_EQ(c->armourSet->name, "NULL");
  c->setArmour("loincloth");
  EXPECT_TRUE(c->armourEnt);
  EXPECT_EQ(c->armourSet, Armour::get("loincloth"));
  c->setArmour("NULL");
  EXPECT_FALSE(c->armourEnt);
}

TEST_F(CreatureTest, PlacementParametersRoundTrip) {
  auto c = makeCreature();
  c->readParameterString(
      "TEXTURE=BaseHumanMaleStone,FACING=Left,RIGHT EQUIP=longsword,LEFT EQUIP=WoodenShield,"
      "ARMOUR=KnightArmour");
  EXPECT_EQ(c->rEquip->name, "longsword");
  EXPECT_EQ(c->lEquip->name, "WoodenShield");
  EXPECT_EQ(c->armourSet->name, "KnightArmour");
  EXPECT_FLOAT_EQ(c->hp, c->mhp);
  EXPECT_FLOAT_EQ(c->sp, c->msp);
  EXPECT_FLOAT_EQ(c->mp, c->mmp);
  EXPECT_EQ(c->burden, 2);

  // "FACING" sets the object's facing; reset puts the creature's own facing down.
  c->reset();
  EXPECT_EQ(c->Sprite::facing, 3);
  EXPECT_EQ(c->facing, 2);

  // writeParams runs first so the written string and getValue reflect the creature's current
  // armour and items.
  c->writeParams();
  auto copy = makeCreature();
  copy->readParameterString(c->writeParameterString());
  EXPECT_EQ(copy->writeParameterString(), c->writeParameterString());
  EXPECT_EQ(copy->armourSet, c->armourSet);
  EXPECT_EQ(copy->rEquip, c->rEquip);

  // A creature placed without items or armour reads "NULL" for all three.
  auto bare = makeCreature();
  bare->readParameterString("TEXTURE=BaseHumanMaleStone");
  EXPECT_FALSE(bare->rEquip);
  EXPECT_FALSE(bare->armourEnt);
  bare->writeParams();
  EXPECT_EQ(bare->getValue("ARMOUR"), "NULL");
}

TEST_F(CreatureTest, ResetClearsTimersAndPath) {
  auto c = makeCreature();
  c->startX = 100;
  c->startY = 200;
  c->attack = 0.5f;
  c->roll = 0.3f;
  c->stun = 2;
  c->vertical = 1;
  c->aggro = 1;
  c->teleportPause = 5;
  c->f = 7;
  c->unit->pathStatus = Tunit::PATH_FOUND;
  c->reset();
  EXPECT_FLOAT_EQ(c->x, 100);
  EXPECT_FLOAT_EQ(c->y, 200);
  EXPECT_FLOAT_EQ(c->attack, 0);
  EXPECT_FLOAT_EQ(c->roll, 0);
  EXPECT_FLOAT_EQ(c->stun, 0);
  EXPECT_FLOAT_EQ(c->vertical, 0);
  EXPECT_EQ(c->aggro, 0);
  EXPECT_FLOAT_EQ(c->teleportPause, 0);
  EXPECT_EQ(c->f, 0);
  // After reset the creature stands on tiles of height 4, the walking level the movement tests
  // fill their grids with.
  EXPECT_EQ(c->maxTileHeight, 4);
  EXPECT_EQ(c->unit->pathStatus, Tunit::PATH_NONEXISTENT);
}

}  // namespace
