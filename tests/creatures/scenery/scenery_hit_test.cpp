// Blows that reach the scenery through a creature's real swing: the spark each kind shows, made by
// the creature that struck it through the hook the creatures register with the world at start-up.
#include <gtest/gtest.h>

#include <memory>

#include "creatures/monsters/monster.h"
#include "platform/console.h"
#include "tests/creatures/creature/combat_test_support.h"
#include "world/scenery/large_scenery.h"
#include "world/scenery/medium_scenery.h"
#include "world/scenery/small_destructible_scenery.h"
#include "world/world_hooks.h"

namespace {

using combattest::Fighter;
using combattest::item;
using creaturestest::liveSparks;

class SceneryHitTest : public combattest::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    registerCreatureKinds();  // as the program's start-up does
  }
  void TearDown() override {
    Sprite::registerKind("Humanoid Enemy", nullptr);
    Sprite::registerKind("Loot", nullptr);
    worldHooks().reset();
    CombatTest::TearDown();
  }

  // A player-side fighter at (700, 700) facing down with a one-step item: its hit box covers
  // (700, 718).
  std::shared_ptr<Fighter> swinger() {
    auto a = fighter(700, 700, true);
    a->rEquip = item(1);
    a->facing = 2;
    a->player = a.get();
    return a;
  }
  // One swing of a fresh attack (the hit list starts empty, as at every new attack).
  static void swing(Fighter& a) {
    a.hitlist.clear();
    platform::ConsoleCapture quiet;
    a.testHit();
  }
  template <class T>
  static std::shared_ptr<T> sceneryAt(float x, float y) {
    auto s = Sprite::New<T>();
    s->x = s->startX = x;
    s->y = s->startY = y;
    return s;
  }
};

TEST_F(SceneryHitTest, AMediumPropShowsOneSparkAtItsFootPerShake) {
  auto a = swinger();
  auto prop = sceneryAt<MediumScenery>(700, 718);
  swing(*a);
  auto sparks = liveSparks();
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_NEAR(sparks[0]->x, prop->x, 7);
  EXPECT_FLOAT_EQ(sparks[0]->y, prop->y + 8);
  EXPECT_EQ(sparks[0]->emitted, 1);
  EXPECT_GT(prop->quake, 0);

  // A second attack while it still shakes: no new spark.
  swing(*a);
  EXPECT_EQ(liveSparks().size(), 1u);
}

TEST_F(SceneryHitTest, LargeSceneryShowsTheSparkAtTheStriker) {
  auto a = swinger();
  sceneryAt<LargeScenery>(700, 718);
  swing(*a);
  const auto sparks = liveSparks();
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_NEAR(sparks[0]->x, a->x, 4);
  EXPECT_GE(sparks[0]->y, a->y + 0.5f);
  EXPECT_LT(sparks[0]->y, a->y + 4.5f);
  EXPECT_EQ(sparks[0]->emitted, 1);
}

TEST_F(SceneryHitTest, APotStruckBreaksWithASpark) {
  auto a = swinger();
  auto pot = sceneryAt<SmallDestructibleScenery>(700, 718);
  pot->reset();
  swing(*a);
  EXPECT_EQ(pot->destructible, 0);
  EXPECT_EQ(pot->f, 1) << "the broken look";
  EXPECT_EQ(liveSparks().size(), 1u);
}

TEST_F(SceneryHitTest, AnObjectThatIsNoCreatureGetsNoSpark) {
  // A blow whose source is no creature (a flying item) shakes the prop without a spark.
  auto prop = sceneryAt<MediumScenery>(700, 718);
  auto stone = sceneryAt<MediumScenery>(0, 0);
  prop->hurt(stone.get(), 10, 0, 0, 0, 0);
  EXPECT_GT(prop->quake, 0);
  EXPECT_TRUE(liveSparks().empty());
}

}  // namespace
