#pragma once
// Shared fixture of the creature tests: the creatures' program-wide state as at launch before and
// after each test (resetCreaturesState), and a temporary working folder with "gfx/sprites" (no
// pictures: graphics stay untextured).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "creatures/creature/creature.h"
#include "creatures/creatures_state.h"
#include "creatures/equipment/armour.h"
#include "creatures/equipment/equipment.h"
#include "creatures/spells/spell.h"
#include "tests/support/fresh_state.h"
#include "tests/support/temp_folder.h"
#include "world/objects/spark.h"
#include "world/world.h"

namespace creaturestest {

// The sparks of the world object list that are still running, in list order.
inline std::vector<std::shared_ptr<Spark>> liveSparks() {
  std::vector<std::shared_ptr<Spark>> sparks;
  for (const auto& s : Sprite::sprites.items())
    if (auto spark = std::dynamic_pointer_cast<Spark>(s); spark && spark->dead == 0)
      sparks.push_back(spark);
  return sparks;
}

class CreatureFolderTest : public FreshState<resetCreaturesState> {
 protected:
  // A creature in the world object list whose sheet has the given number of frames.
  static std::shared_ptr<Creature> makeCreature(int frames = 256) {
    auto c = Sprite::New<Creature>();
    c->frames = frames;
    return c;
  }

  testsupport::TempFolder dir_{"gf_creatures", {"gfx/sprites"}};
  testsupport::WorkingFolder working_{dir_.path()};
};

// A creature folder with room (50, 50) current and the local grids of the three by three rooms
// around it open ground at the walking level.
class OpenRoomTest : public CreatureFolderTest {
 protected:
  static constexpr float CENTRE = 50 * 512 + 256;  // the middle of the current room

  void SetUp() override {
    CreatureFolderTest::SetUp();
    World::wX = World::wY = 50;
    World::localmap.assign(World::LOCAL_CELLS, std::vector<int>(World::LOCAL_CELLS, 4));
    World::astarmap.assign(World::LOCAL_CELLS, std::vector<int>(World::LOCAL_CELLS, 0));
  }
};

}  // namespace creaturestest
