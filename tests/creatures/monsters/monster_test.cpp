// Monsters: made by the "Humanoid Enemy" kind with their items and armour from their parameters,
// fighter or caster stats by armour, and the starter world's monsters read as monsters.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "creatures/attachments/attachment.h"
#include "creatures/monsters/monster.h"
#include "tests/creatures/creatures_test_support.h"
#include "tests/support/missing.h"
#include "world/edit_state.h"

namespace {

using MonsterTest = creaturestest::CreatureFolderTest;

TEST_F(MonsterTest, KindMakesAMonsterWithItsParameters) {
  registerCreatureKinds();
  auto s = Sprite::Create("Humanoid Enemy");
  auto m = std::dynamic_pointer_cast<Monster>(s);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->kind, "Humanoid Enemy");
  EXPECT_EQ(m->graphic, "BaseHumanMaleStone");
  EXPECT_EQ(m->store, 1);
  EXPECT_EQ(m->width, 6);
  EXPECT_TRUE(m->isMonster());
  EXPECT_FALSE(m->isPlayer());

  m->readParameterString(
      "TEXTURE=BaseHumanMaleStone,RIGHT EQUIP=longsword,LEFT "
      "EQUIP=WoodenShield,ARMOUR=KnightArmour");
  EXPECT_EQ(m->rEquip->name, "longsword");
  EXPECT_EQ(m->lEquip->name, "WoodenShield");
  // Fighter stats: vitality 10, endurance 12, wisdom 10.
  EXPECT_FLOAT_EQ(m->mhp, 170);
  EXPECT_FLOAT_EQ(m->msp, 134);
  EXPECT_FLOAT_EQ(m->hp, 170);

  // A robe makes a caster: vitality 5, endurance 5, hardiness 5, wisdom 10.
  m->readParameterString("TEXTURE=BaseHumanMaleStone,RIGHT EQUIP=StaffOfRa,ARMOUR=BlueMageRobe");
  EXPECT_FLOAT_EQ(m->mhp, 125);
  EXPECT_FLOAT_EQ(m->msp, 85);
  EXPECT_EQ(m->st[Creature::INTELLIGENCE], 15);
  EXPECT_EQ(m->lEquip, nullptr);

  // Without a player nothing moves it.
  m->reset();
  const float x = m->x;
  m->update();
  EXPECT_FLOAT_EQ(m->x, x);
}

TEST_F(MonsterTest, StarterWorldMonstersStandInTheirArmourWithTheirItems) {
  const std::filesystem::path source = testsupport::DataFolder() / "map" / "objects.obj";
  GF_REQUIRE_DATA_FILE(source);
  std::filesystem::create_directories(dir_.file("map"));
  std::filesystem::copy_file(source, dir_.file("map/objects.obj"));
  registerCreatureKinds();
  EditState::mode = EditState::MODE_EDIT;
  Sprite::loadAll();

  int monsters = 0, armed = 0;
  for (const auto& s : Sprite::sprites.items()) {
    if (s->kind != "Humanoid Enemy") continue;
    auto m = std::dynamic_pointer_cast<Monster>(s);
    ASSERT_TRUE(m);
    ++monsters;
    EXPECT_FLOAT_EQ(m->hp, m->mhp);
    EXPECT_FLOAT_EQ(m->x, m->startX);
    if (m->getValue("RIGHT EQUIP") != "NULL") {
      ASSERT_TRUE(m->rHand);
      EXPECT_EQ(m->rHand->parent.lock(), m);
      ++armed;
    }
    if (m->getValue("ARMOUR") != "NULL") {
      EXPECT_TRUE(m->armourEnt);
    }
  }
  EXPECT_GT(monsters, 0);
  EXPECT_GT(armed, 0);
}

}  // namespace
