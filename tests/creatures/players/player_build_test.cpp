// The four warrior builds given to a creature: items, armour, stats, spells and the console lines.
#include "creatures/players/player_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "creatures/attachments/attachment.h"
#include "platform/console.h"
#include "platform/text.h"
#include "tests/creatures/creatures_test_support.h"

namespace {

using creaturestest::CreatureFolderTest;
using PlayerBuildTest = CreatureFolderTest;
using platform::Str;

// The console block is located by its heading rather than read from a fixed line, so any lines
// printed before it do not move the offsets checked below.
TEST_F(PlayerBuildTest, EachBuildPrintsItsMaximaAndWearsItsItems) {
  Spell::makeAll();
  const struct {
    int build;
    const char* name;
    float hp, sp, mp;
    const char* right;
    const char* left;
    const char* armour;  // for player 2 (index 1)
    float rollCost;
  } cases[] = {
      {0, "Barbarian", 233, 176, 28, "greatclub", "NULL", "loincloth", 30},
      {1, "Knight", 179, 141, 36, "longsword", "standardshield", "KnightArmour2", 50},
      {2, "Mage", 143, 85, 92, "StaffOfRa", "WoodenShield", "MageRobe2", 30},
      {3, "Ranger", 215, 127, 36, "dagger", "longbow", "BrownLeatherArmour2", 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(playerBuild(c.build), nullptr);
    EXPECT_STREQ(playerBuild(c.build)->name, c.name);
    auto creature = makeCreature();
    platform::ConsoleCapture console;
    // Player index 1 is the second player, so every armour name except the loincloth carries the
    // suffix "2".
    setupBuild(*creature, c.build, 1);
    const auto lines = console.lines();
    const auto at = std::find(lines.begin(), lines.end(), "setup build - new stats");
    ASSERT_NE(at, lines.end());
    ASSERT_GE(lines.end() - at, 12);
    EXPECT_EQ(at[1], "MAX HP: " + Str(c.hp));
    EXPECT_EQ(at[2], "MAX SP: " + Str(c.sp));
    EXPECT_EQ(at[3], "MAX MP: " + Str(c.mp));
    EXPECT_EQ(at[4].rfind("StunToRecoil: ", 0), 0u) << at[4];
    // The expected weight limits are worked out from the stats that setupBuild set, and int()
    // drops the fraction. For example, a stat of 12 gives 10 + 10.8 = 20.8, printed as 20.
    EXPECT_EQ(at[9], "Max Armour Weight: " + Str(int(10 + 0.9 * creature->st[2])));
    EXPECT_EQ(at[10], "Max Equip Weight: " + Str(int(6 + 0.9 * creature->st[1])));
    EXPECT_EQ(at[11].rfind("Burden: ", 0), 0u) << at[11];
    // Filled to the maxima.
    EXPECT_FLOAT_EQ(creature->hp, c.hp);
    EXPECT_FLOAT_EQ(creature->sp, c.sp);
    EXPECT_FLOAT_EQ(creature->mp, c.mp);
    EXPECT_EQ(creature->getValue("RIGHT EQUIP"), c.right);
    EXPECT_EQ(creature->getValue("LEFT EQUIP"), c.left);
    EXPECT_EQ(creature->getValue("ARMOUR"), c.armour);
    EXPECT_FLOAT_EQ(creature->rollCost, c.rollCost);
    // lEquip is filled only when a left item is named. The barbarian's "NULL" leaves it empty.
    EXPECT_EQ(bool(creature->lEquip), std::string(c.left) != "NULL");
  }
}

TEST_F(PlayerBuildTest, ArmourColourFollowsThePlayerNumber) {
  // Index 0 gets no suffix and indices 1 to 3 get "2" to "4". Out-of-range index -1 also gets the
  // empty suffix.
  const std::string suffixes[] = {"", "2", "3", "4"};
  for (int index = 0; index < 4; ++index) EXPECT_EQ(armourSuffix(index), suffixes[index]);
  EXPECT_EQ(armourSuffix(-1), "");
  auto first = makeCreature();
  setupBuild(*first, World::WARRIOR_KNIGHT, 0);
  EXPECT_EQ(first->getValue("ARMOUR"), "KnightArmour");
  // The barbarian's loincloth has one colour for everyone.
  auto fourth = makeCreature();
  setupBuild(*fourth, World::WARRIOR_BARBARIAN, 3);
  EXPECT_EQ(fourth->getValue("ARMOUR"), "loincloth");
}

TEST_F(PlayerBuildTest, TheMageStaffCarriesBothSpellsAndItsAura) {
  Spell::makeAll();
  auto mage = makeCreature();
  setupBuild(*mage, World::WARRIOR_MAGE, 0);
  EXPECT_EQ(mage->rSpell, Spell::get(0));
  EXPECT_EQ(mage->r2Spell, Spell::get(1));
  ASSERT_TRUE(mage->rHand);
  // The staff is attached as rHand with an aura of 0.2, and the left hand gets no spell.
  EXPECT_FLOAT_EQ(mage->rHand->aura, 0.2f);
  EXPECT_FALSE(mage->lSpell);
}

// The same player chosen as Ranger again after Escape keeps its bow in hand: the bow still shoots
// arrows.
TEST_F(PlayerBuildTest, RangerChosenAgainKeepsTheArrowSpell) {
  Spell::makeAll();
  auto ranger = makeCreature();
  setupBuild(*ranger, World::WARRIOR_RANGER, 0);
  ASSERT_EQ(ranger->lSpell, Spell::get(Spell::ARROW));
  const auto bow = ranger->lHand;
  // Running the same build again on the same creature must not replace the bow attachment or drop
  // its arrow spell.
  setupBuild(*ranger, World::WARRIOR_RANGER, 0);
  EXPECT_EQ(ranger->lHand, bow) << "the bow stays in the hand";
  EXPECT_EQ(ranger->lSpell, Spell::get(Spell::ARROW));
}

TEST_F(PlayerBuildTest, AKnightChosenAgainAsBarbarianKeepsTheKnightsRollCost) {
  auto player = makeCreature();
  setupBuild(*player, World::WARRIOR_KNIGHT, 0);
  // After switching from knight to barbarian, the test expects rollCost to stay at the knight's 50
  // rather than the 30 a fresh barbarian gets. The left item is still dropped.
  setupBuild(*player, World::WARRIOR_BARBARIAN, 0);
  EXPECT_FLOAT_EQ(player->rollCost, 50);
  EXPECT_FALSE(player->lEquip);
}

TEST_F(PlayerBuildTest, OtherBuildNumbersSetNothing) {
  // Builds -1 and 4 lie just outside 0 to 3. They leave all eight stats at zero and the right hand
  // empty, yet the heading is still printed.
  for (int build : {-1, 4}) {
    EXPECT_EQ(playerBuild(build), nullptr);
    auto c = makeCreature();
    platform::ConsoleCapture console;
    setupBuild(*c, build, 0);
    EXPECT_EQ(c->st, (std::array<int, 8>{}));
    EXPECT_FALSE(c->rEquip);
    EXPECT_TRUE(console.contains("setup build - new stats"));
  }
}

}  // namespace
