// Every kind of world object made by name once the creatures have registered theirs as the
// program's start-up does (registerCreatures): each kind by its own type with its graphic, and the
// starter world's object file read whole and written back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "creatures/creatures_state.h"
#include "creatures/loot/loot.h"
#include "creatures/monsters/monster.h"
#include "creatures/portals/portal.h"
#include "creatures/scenery/lever.h"
#include "creatures/scenery/seedling.h"
#include "tests/creatures/creatures_test_support.h"
#include "tests/support/missing.h"
#include "tests/world/objects/sprite_test_support.h"
#include "world/edit_state.h"
#include "world/objects/object_file.h"
#include "world/scenery/large_scenery.h"
#include "world/scenery/medium_scenery.h"
#include "world/scenery/small_destructible_foliage.h"
#include "world/scenery/small_destructible_scenery.h"
#include "world/scenery/small_tall_destructible_scenery.h"
#include "world/scenery/small_wide_destructible_scenery.h"
#include "world/scenery/wall_torch.h"

namespace {

class ObjectKinds : public creaturestest::CreatureFolderTest {
 protected:
  void SetUp() override {
    CreatureFolderTest::SetUp();
    EditState::mode = EditState::MODE_EDIT;  // resetAll leaves the rooms alone in edit mode
    registerCreatures();
  }
};

template <class T>
bool is(const Sprite& s) {
  return dynamic_cast<const T*>(&s) != nullptr;
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(ObjectKinds, EveryKindIsMadeByItsOwnTypeWithItsGraphic) {
  struct Case {
    std::string kind;
    std::function<bool(const Sprite&)> type;
    std::string graphic;
    int texWidth;
  };
  const std::vector<Case> cases = {
      {"Humanoid Enemy", is<Monster>, "BaseHumanMaleStone", 32},
      {"Large Scenery", is<LargeScenery>, "Trees", 128},
      {"Medium Scenery", is<MediumScenery>, "MedScenery", 64},
      {"Small Interactive Scenery", is<SmallInteractiveScenery>, "SmallInteractiveScenery", 16},
      {"Wall Torch", is<WallTorch>, "SmallInteractiveScenery", 16},
      {"Wide Dest. Scenery", is<SmallWideDestructibleScenery>, "SmallWideDestructibleScenery", 32},
      {"Tall Dest. Scenery", is<SmallTallDestructibleScenery>, "SmallTallDestructibleScenery", 32},
      {"Small Dest. Scenery", is<SmallDestructibleScenery>, "SmallDestructibleScenery", 16},
      {"Small Dest. Foliage", is<SmallDestructibleFoliage>, "SmallDestructibleScenery", 16},
      {"Portal", is<Portal>, "Blank", 32},
      {"Mud Patch", is<Seedling>, "Seedling", 16},
      {"Loot", is<Loot>, "Loot", 16},
  };
  ASSERT_EQ(Sprite::kindNames().size(), cases.size());
  testing::internal::CaptureStdout();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    if (const auto s = worldtest::createKind(c.kind, c.graphic, c.texWidth)) {
      EXPECT_TRUE(c.type(*s));
    }
  }
  testing::internal::GetCapturedStdout();
}

TEST_F(ObjectKinds, StarterWorldObjectFileRoundTripsThroughLoadAllAndSaveAll) {
  const std::filesystem::path original = testsupport::DataFolder() / "map" / "objects.obj";
  ASSERT_TRUE(std::filesystem::exists(original));
  std::filesystem::create_directories(dir_.file("map"));
  std::filesystem::copy_file(original, dir_.file("map/objects.obj"));
  const std::string before = fileBytes("map/objects.obj");
  const auto records = loadObjectFile("map/objects.obj");
  ASSERT_TRUE(records);
  ASSERT_GT(records->size(), 50u);

  testing::internal::CaptureStdout();
  Sprite::loadAll();
  testing::internal::GetCapturedStdout();
  // Every record made an object of its kind (a monster's hands and armour are not stored).
  std::vector<std::shared_ptr<Sprite>> stored;
  for (const auto& s : Sprite::sprites.items())
    if (s->store) stored.push_back(s);
  ASSERT_EQ(stored.size(), records->size());
  for (std::size_t k = 0; k < stored.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(stored[k]->kind, (*records)[k].kind);
    EXPECT_EQ(stored[k]->startX, (*records)[k].startX);
    EXPECT_EQ(stored[k]->startY, (*records)[k].startY);
  }

  // Every kind of the starter world keeps its record: the file comes back byte for byte.
  std::filesystem::remove("map/objects.obj");
  testing::internal::CaptureStdout();
  Sprite::saveAll();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fileBytes("map/objects.obj"), before);
}
