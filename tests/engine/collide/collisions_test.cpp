// Swept collisions through the commands, as a program would drive them: types, radii and rules,
// then UpdateWorld and the collision queries (no display needed).

#include "engine/collide/collisions.h"

#include <gtest/gtest.h>

#include "engine/collide/collision_pair.h"
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/scene/entity.h"
#include "engine/resources/mesh.h"
#include "engine/scene/pivot.h"
#include "engine/resources/surface.h"
#include "tests/support/fresh_state.h"

namespace {

class CollisionsTest : public FreshState<resetEngineState> {
 protected:
  // A mover of type 1 and radius 1 standing at (x, y, z) since the last update.
  static EntityPtr Mover(float x, float y, float z) {
    EntityPtr mover = CreatePivot();
    PositionEntity(mover, x, y, z);
    EntityType(mover, 1);
    EntityRadius(mover, 1);
    return mover;
  }
  // A sphere target of type 2 and radius 1 at (x, y, z).
  static EntityPtr Ball(float x, float y, float z) {
    EntityPtr ball = CreatePivot();
    PositionEntity(ball, x, y, z);
    EntityType(ball, 2);
    EntityRadius(ball, 1);
    return ball;
  }
  // A wall of type 2 across x = 3, facing -x (toward a mover coming from the origin), two
  // triangles from y -10 to 10 and z -10 to 10.
  static std::shared_ptr<TMesh> Wall() {
    auto wall = CreateMesh();
    auto s = CreateSurface(wall);
    AddVertex(s, 3, -10, -10);
    AddVertex(s, 3, 10, -10);
    AddVertex(s, 3, 10, 10);
    AddVertex(s, 3, -10, 10);
    AddTriangle(s, 0, 2, 1);
    AddTriangle(s, 0, 3, 2);
    EntityType(wall, 2);
    return wall;
  }
};

TEST_F(CollisionsTest, AMoverStopsJustShortOfASphereAndRecordsTheHit) {
  Collisions(1, 2, 1, 1);
  auto mover = Mover(0, 0, 0);
  auto ball = Ball(0, 0, 5);
  PositionEntity(mover, 0, 0, 10);
  UpdateWorld();
  EXPECT_NEAR(EntityZ(mover, 1), 2.999f, 1e-4f);
  EXPECT_NEAR(EntityX(mover, 1), 0, 1e-5f);
  ASSERT_EQ(CountCollisions(mover), 1);
  EXPECT_EQ(CollisionEntity(mover, 1), ball);
  EXPECT_NEAR(CollisionNZ(mover, 1), -1, 1e-4f);
  EXPECT_NEAR(CollisionZ(mover, 1), 4, 1e-2f);
  EXPECT_NEAR(CollisionTime(mover, 1), 0.3f, 1e-3f);
  EXPECT_EQ(CollisionSurface(mover, 1), nullptr);
  EXPECT_EQ(EntityCollided(mover, 2), ball);
  EXPECT_EQ(EntityCollided(ball, 1), mover);
  // The next update starts where this one ended: standing still, nothing more is recorded.
  UpdateWorld();
  EXPECT_EQ(CountCollisions(mover), 0);
  EXPECT_NEAR(EntityZ(mover, 1), 2.999f, 1e-4f);
}

TEST_F(CollisionsTest, OnlyMovedShownMoversOfTheRulesTypeAreSwept) {
  Collisions(1, 2, 1, 1);
  // Overlapping but not moved since the last update: no test, no impact.
  auto still = Mover(0, 0, 5.5f);
  Ball(0, 0, 5);
  UpdateWorld();
  EXPECT_EQ(CountCollisions(still), 0);
  EXPECT_FLOAT_EQ(EntityZ(still, 1), 5.5f);
  FreeEntity(still);

  // A hidden mover is not moved and keeps its old position for later.
  auto hidden = Mover(0, 0, 0);
  PositionEntity(hidden, 0, 0, 10);
  HideEntity(hidden);
  UpdateWorld();
  EXPECT_FLOAT_EQ(EntityZ(hidden, 1), 10);
  EXPECT_FLOAT_EQ(hidden->old_z, 0);
  ShowEntity(hidden);
  UpdateWorld();  // sweeps from the old position at last
  EXPECT_NEAR(EntityZ(hidden, 1), 2.999f, 1e-4f);
  FreeEntity(hidden);

  // The rule works one way: a type 2 mover passes through type 1.
  auto reverse = Ball(0, 0, 0);
  Mover(0, 0, 5);
  PositionEntity(reverse, 0, 0, 10);
  UpdateWorld();
  EXPECT_FLOAT_EQ(EntityZ(reverse, 1), 10);
  EXPECT_EQ(CountCollisions(reverse), 0);
}

TEST_F(CollisionsTest, RulesFollowTheTypeListTheMoverStandsIn) {
  // Typed 3 and then 4, the mover stays in the list of type 3 while its type reads 4: it is
  // swept by the rules of type 3, not by those of its current type.
  struct Case {
    int rule_src;
    int impacts;
    float end_z;
  };
  for (const Case& c : {Case{3, 1, 2.999f}, Case{4, 0, 10}}) {
    ClearCollisions();
    Collisions(c.rule_src, 2, 1, 1);
    EntityPtr mover = CreatePivot();
    EntityRadius(mover, 1);
    EntityType(mover, 3);
    EntityType(mover, 4);
    ASSERT_EQ(GetEntityType(mover), 4);
    auto ball = Ball(0, 0, 5);
    PositionEntity(mover, 0, 0, 10);
    UpdateWorld();
    EXPECT_EQ(CountCollisions(mover), c.impacts) << "rule (" << c.rule_src << ", 2)";
    EXPECT_NEAR(EntityZ(mover, 1), c.end_z, 1e-4f) << "rule (" << c.rule_src << ", 2)";
    FreeEntity(mover);
    FreeEntity(ball);
  }
}

TEST_F(CollisionsTest, HiddenTargetsArePassedAndALaterRuleReplacesTheFirst) {
  Collisions(1, 2, 1, 1);
  Collisions(1, 2, 3, 1);  // same pair: now a box test
  ASSERT_EQ(TCollisionPair::list.size(), 1u);
  auto mover = Mover(0, 0, 0);
  auto box = Ball(0, 0, 5);
  EntityBox(box, -1, -1, -1, 2, 2, 2);
  auto hidden = Ball(0, 0, 2.5f);
  HideEntity(hidden);
  PositionEntity(mover, 0, 0, 10);
  UpdateWorld();
  ASSERT_EQ(CountCollisions(mover), 1);
  EXPECT_EQ(CollisionEntity(mover, 1), box);
  EXPECT_NEAR(EntityZ(mover, 1), 2.999f, 1e-3f);  // the box's face at z 4, minus the radius
}

TEST_F(CollisionsTest, SlidingAlongAWallRecordsTheTriangleAndEndsAlongIt) {
  Collisions(1, 2, 2, 2);
  auto wall = Wall();
  auto mover = Mover(0, 0, 0);
  PositionEntity(mover, 6, 0, 4);  // into the wall at 45 degrees
  UpdateWorld();
  ASSERT_GE(CountCollisions(mover), 1);
  EXPECT_EQ(CollisionEntity(mover, 1), wall);
  EXPECT_EQ(CollisionSurface(mover, 1), GetSurface(wall, 1));
  EXPECT_NEAR(CollisionNX(mover, 1), -1, 1e-4f);
  EXPECT_NEAR(CollisionX(mover, 1), 3, 1e-2f);
  // Stopped at the wall across x, still going along z.
  EXPECT_NEAR(EntityX(mover, 1), 2, 2e-3f);
  EXPECT_GT(EntityZ(mover, 1), 3.5f);
  EXPECT_LE(EntityZ(mover, 1), 4.001f);

  // With response 1 the same move stops at the contact instead.
  Collisions(1, 2, 2, 1);
  PositionEntity(mover, 0, 0, 0);
  ResetEntity(mover);
  PositionEntity(mover, 6, 0, 4);
  UpdateWorld();
  EXPECT_EQ(CountCollisions(mover), 1);
  EXPECT_NEAR(EntityX(mover, 1), 2, 2e-3f);
  EXPECT_NEAR(EntityZ(mover, 1), 4.0f / 3.0f, 2e-3f);
}

}  // namespace
