#pragma once
// Shared fixture of the creature tests: a temporary working folder with "gfx/sprites" (no
// pictures: graphics stay untextured), and no world objects, item definitions or spells before and
// after each test.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "creatures/creature/creature.h"
#include "creatures/equipment/armour.h"
#include "creatures/equipment/equipment.h"
#include "creatures/spells/spell.h"
#include "tests/world/objects/sprite_test_support.h"
#include "world/world.h"

namespace creaturestest {

// Forgets every world object, item, armour and spell definition and path unit.
inline void clearCreatureState() {
  worldtest::clearSprites();
  Equipment::equipments.clear();
  fistEquipment = nullptr;
  Armour::armours.clear();
  spellTable.clear();
  Creature::unitList.clear();
  World::wX = World::wY = 0;
}

class CreatureFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    clearCreatureState();
    old_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "gf_creatures_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "gfx" / "sprites");
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    clearCreatureState();
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // A creature in the world object list whose sheet has the given number of frames.
  static std::shared_ptr<Creature> makeCreature(int frames = 256) {
    auto c = Sprite::New<Creature>();
    c->frames = frames;
    return c;
  }

  std::filesystem::path old_, dir_;
};

}  // namespace creaturestest
