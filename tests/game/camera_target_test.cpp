// The camera target: the play-mode wrap across room edges (and its stop at the grid's border),
// the room shift's bounds, and the follow step toward the players.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/frame_loop.h"
#include "game/game_state.h"
#include "tests/support/fresh_state.h"
#include "world/program_state.h"
#include "world/world.h"

namespace {

class CameraTarget : public FreshState<resetGameState> {
 protected:
  void SetUp() override {
    FreshState::SetUp();
    world = std::make_shared<World>();
    World::wX = World::wY = 50;
    cameraTargetX = 256;
    cameraTargetZ = 500;
  }
};

TEST_F(CameraTarget, ShiftMovesOneRoomInsideTheGridOnly) {
  const struct {
    int x, y, direction;
    bool moves;
    int nx, ny;
  } cases[] = {
      {50, 50, World::NORTH, true, 50, 49},
      {50, 50, World::EAST, true, 51, 50},
      {50, 50, World::SOUTH, true, 50, 51},
      {50, 50, World::WEST, true, 49, 50},
      {50, 0, World::NORTH, false, 50, 0},
      {99, 50, World::EAST, false, 99, 50},
      {50, 99, World::SOUTH, false, 50, 99},
      {0, 50, World::WEST, false, 0, 50},
      {0, 0, World::EAST, true, 1, 0},
      {99, 99, World::NORTH, true, 99, 98},
      {50, 50, 4, false, 50, 50},
      {50, 50, -1, false, 50, 50},
  };
  for (const auto& c : cases) {
    World::wX = c.x;
    World::wY = c.y;
    EXPECT_EQ(world->shift(c.direction), c.moves) << c.x << "," << c.y << " dir " << c.direction;
    EXPECT_EQ(World::wX, c.nx);
    EXPECT_EQ(World::wY, c.ny);
  }
}

TEST_F(CameraTarget, PlayWrapShiftsTheWorldPastTheRoomEdgesOnly) {
  const struct {
    float x, z;
    float wantX, wantZ;
    int wantWX, wantWY;
  } cases[] = {
      {512, 500, 512, 500, 50, 50},  // the edges themselves do not wrap
      {0, 925.6f, 0, 925.6f, 50, 50},
      {256, 260, 256, 260, 50, 50},
      {512.5f, 500, 0.5f, 500, 51, 50},             // east
      {-0.5f, 500, 511.5f, 500, 49, 50},            // west
      {256, 926.6f, 256, 926.6f - 665.6f, 50, 51},  // south
      {256, 259, 256, 259 + 665.6f, 50, 49},        // north
      {600, 100, 88, 765.6f, 51, 49},               // both, x first
  };
  for (const auto& c : cases) {
    World::wX = World::wY = 50;
    cameraTargetX = c.x;
    cameraTargetZ = c.z;
    wrapCameraTarget(*world);
    EXPECT_NEAR(cameraTargetX, c.wantX, 1e-3) << c.x << "," << c.z;
    EXPECT_NEAR(cameraTargetZ, c.wantZ, 1e-3) << c.x << "," << c.z;
    EXPECT_EQ(World::wX, c.wantWX);
    EXPECT_EQ(World::wY, c.wantWY);
  }
}

// At the border of the 100 by 100 grid the world cannot shift: the target stays in the room.
TEST_F(CameraTarget, PlayWrapHoldsTheTargetAtTheGridBorder) {
  const struct {
    int wx, wy;
    float x, z;
    float wantX, wantZ;
  } cases[] = {
      {99, 50, 700, 500, 512, 500}, {0, 50, -40, 500, 0, 500},   {50, 99, 256, 1200, 256, 925.6f},
      {50, 0, 256, 100, 256, 260},  {99, 0, 900, -50, 512, 260},
  };
  for (const auto& c : cases) {
    World::wX = c.wx;
    World::wY = c.wy;
    cameraTargetX = c.x;
    cameraTargetZ = c.z;
    wrapCameraTarget(*world);
    EXPECT_FLOAT_EQ(cameraTargetX, c.wantX) << c.wx << "," << c.wy;
    EXPECT_FLOAT_EQ(cameraTargetZ, c.wantZ) << c.wx << "," << c.wy;
    EXPECT_EQ(World::wX, c.wx);
    EXPECT_EQ(World::wY, c.wy);
  }
}

PlayerStatus body(float hp, int index, int teleportPause, float x, float z) {
  PlayerStatus p;
  p.hp = hp;
  p.index = index;
  p.teleportPause = teleportPause;
  p.engineX = x;
  p.engineZ = z;
  return p;
}

TEST(CameraFollow, FollowsTheStandingPlayersOrTheOnlyOne) {
  float mx = -1, mz = -1;
  EXPECT_FALSE(followedMean({}, mx, mz));

  // A single player is followed even when dead or teleporting.
  ASSERT_TRUE(followedMean({body(0, -1, 5, 3, 7)}, mx, mz));
  EXPECT_FLOAT_EQ(mx, 3);
  EXPECT_FLOAT_EQ(mz, 7);

  // Of several, the dead, the left-out and the teleporting are passed over.
  ASSERT_TRUE(
      followedMean({body(10, 0, 0, 2, 4), body(0, 1, 0, 100, 100), body(10, -1, 0, 100, 100),
                    body(10, 2, 1, 100, 100), body(5, 3, -2, 6, 8)},
                   mx, mz));
  EXPECT_FLOAT_EQ(mx, 4);
  EXPECT_FLOAT_EQ(mz, 6);

  EXPECT_FALSE(followedMean({body(0, 0, 0, 1, 1), body(10, -1, 0, 1, 1)}, mx, mz));
}

TEST(CameraFollow, ClosesASixteenthInsideTheBandAndAThirtySecondBeyond) {
  const struct {
    float cx, cz, mx, mz, dx, dz;
  } cases[] = {
      {0, 0, 10, 0, 5, 0},  // 10 units away: one test fires, half a unit-difference in pixels
      {0, 0, -10, 0, -5, 0}, {0, 0, 2, 0, 2, 0},  // inside the 4-unit band both fire
      {0, 0, 0, 10, 0, -5},  // z: the target moves the other way (engine z = 30 - target / 16)
      {0, 0, 0, -2, 0, 2},   {5, 5, 5, 5, 0, 0},  // on the spot: nothing moves
  };
  for (const auto& c : cases) {
    cameraTargetX = 100;
    cameraTargetZ = 500;
    followCameraTarget(c.cx, c.cz, c.mx, c.mz);
    EXPECT_FLOAT_EQ(cameraTargetX, 100 + c.dx) << c.cx << " -> " << c.mx;
    EXPECT_FLOAT_EQ(cameraTargetZ, 500 + c.dz) << c.cz << " -> " << c.mz;
  }
}

}  // namespace
