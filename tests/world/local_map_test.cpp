// The local map: heights and path grid over the three by three rooms, and line of sight.

#include <gtest/gtest.h>

#include "tests/world/streaming_support.h"
#include "tests/world/world_test_support.h"
#include "world/world_state.h"
#include "tests/support/fresh_state.h"

namespace {

class LocalMap : public FreshState<resetWorldState> {
 protected:
  // Puts rooms of walking height 4 into the three by three around (x, y) (those in the grid)
  // and builds the local map.
  std::shared_ptr<World> flatWorld(int x, int y) {
    auto w = worldtest::bareWorld(x, y);
    for (int rx = x - 1; rx <= x + 1; ++rx)
      for (int ry = y - 1; ry <= y + 1; ++ry)
        if (rx >= 0 && ry >= 0 && rx < World::GRID && ry < World::GRID)
          w->mapAt(rx, ry) = worldtest::roomOf(4);
    setCurrentRoom(w->mapAt(x, y));
    w->generate3x3Map();
    return w;
  }
  // Sets the height of local cell (cx, cy) in its room and rebuilds the grids.
  void setHeight(World& w, int cx, int cy, int h) {
    w.mapAt(World::wX - 1 + cx / 32, World::wY - 1 + cy / 32)->activePlane()->th(cx % 32, cy % 32) =
        h;
    w.regenAStarMap();
  }
};

}  // namespace

TEST_F(LocalMap, GridsFollowTheActiveLayersOfTheNineRooms) {
  auto w = flatWorld(50, 50);
  ASSERT_EQ(World::localmap.size(), 97u);
  ASSERT_EQ(World::localmap[0].size(), 97u);
  EXPECT_TRUE(World::localmap[96].empty());
  ASSERT_NE(World::aStar, nullptr);
  EXPECT_EQ(World::aStar->map, &World::astarmap);

  // Local cell (32, 32) is cell (0, 0) of the current room; (95, 0) is cell (31, 0) of (51, 49).
  w->mapAt(50, 50)->activePlane()->th(0, 0) = 7;
  w->mapAt(51, 49)->activePlane()->th(31, 0) = 2;
  w->regenAStarMap();
  EXPECT_EQ(World::localmap[32][32], 7);
  EXPECT_EQ(World::astarmap[32][32], 1);
  EXPECT_EQ(World::localmap[95][0], 2);
  EXPECT_EQ(World::astarmap[95][0], 1);
  EXPECT_EQ(World::localmap[40][40], 4);
  EXPECT_EQ(World::astarmap[40][40], 0);
  EXPECT_EQ(World::astarmap[0][96], 0) << "the spare cell stays 0";

  // A second layer chosen for editing in one room: the grids follow it.
  auto room = w->mapAt(49, 49);
  auto other = room->addPlane(32, 32, 0);
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) other->th(x, y) = 9;
  room->aPlane = 1;
  w->generate3x3Map();
  EXPECT_EQ(World::localmap[5][5], 9);
  EXPECT_EQ(World::localmap[5][40], 4);
}

TEST_F(LocalMap, LineOfSight) {
  auto w = flatWorld(50, 50);
  // Along row 40 from (36, 40) to (46, 40); the fixture cell under test is (40, 40).
  struct Case {
    const char* what;
    int height;   // height of cell (40, 40)
    int blocked;  // 1: an object blocks cell (bx, 40)
    int bx;
    int losHeight;  // levels above walking height the line passes over
    int strict;
    int expected;
  };
  const Case cases[] = {
      {"flat ground", 4, 0, 0, 0, 0, 1},
      {"a wall at 4 + height is seen over", 6, 0, 0, 2, 0, 1},
      {"a wall at 5 + height is not", 7, 0, 0, 2, 0, 0},
      {"a wall one level up with height 0", 5, 0, 0, 0, 0, 0},
      {"a pit is crossed with strict 0", 1, 0, 0, 0, 0, 1},
      {"a pit blocks with strict 1", 1, 0, 0, 0, 1, 0},
      {"a blocked cell on the line blocks", 4, 1, 40, 0, 0, 0},
      {"a blocked start cell does not", 4, 1, 36, 0, 0, 1},
      {"the end cell is never tested", 4, 1, 46, 0, 0, 1},
  };
  for (const auto& c : cases) {
    setHeight(*w, 40, 40, c.height);
    if (c.blocked) World::astarmap[size_t(c.bx)][40] = 1;
    EXPECT_EQ(w->lineOfSight(36, 40, 46, 40, c.losHeight, c.strict), c.expected) << c.what;
    // Reversed, the start becomes the end and the other way round.
    if (!c.blocked && c.height == 4) {
      EXPECT_EQ(w->lineOfSight(46, 40, 36, 40, c.losHeight, c.strict), 1);
    }
  }
  setHeight(*w, 40, 40, 4);
  EXPECT_EQ(w->lineOfSight(20, 20, 20, 20, 0, 1), 1) << "a cell to itself";
  // A wall on the start cell still blocks (the start is tested for height and pit).
  setHeight(*w, 36, 40, 9);
  EXPECT_EQ(w->lineOfSight(36, 40, 37, 40, 0, 0), 0);
  EXPECT_EQ(w->lineOfSight(37, 40, 36, 40, 0, 0), 1) << "neighbours: only the start cell is tested";
  // A diagonal through a wall.
  setHeight(*w, 36, 40, 4);
  setHeight(*w, 50, 50, 9);
  EXPECT_EQ(w->lineOfSight(45, 45, 55, 55, 0, 0), 0);
  EXPECT_EQ(w->lineOfSight(45, 46, 55, 56, 0, 0), 1);
}

TEST_F(LocalMap, CellsBeyondTheWorldOrASmallLayerReadAsWall) {
  // The current room at the world's corner: the rooms west and north of it do not exist.
  auto w = flatWorld(0, 0);
  for (int c = 0; c < 32; ++c) {
    EXPECT_EQ(World::astarmap[size_t(c)][40], 1);
    EXPECT_EQ(World::astarmap[40][size_t(c)], 1);
    EXPECT_GT(World::localmap[size_t(c)][40], World::playHeight + 100);
  }
  EXPECT_EQ(World::astarmap[40][40], 0);
  EXPECT_EQ(w->lineOfSight(40, 40, 20, 40, 1000, 0), 0) << "a line into the missing room";
  EXPECT_EQ(w->lineOfSight(20, 40, 40, 40, 1000, 0), 0) << "a line out of it";
  EXPECT_EQ(w->lineOfSight(40, 40, 60, 40, 0, 0), 1);
  EXPECT_EQ(w->lineOfSight(40, 40, 96, 40, 0, 0), 0) << "an end outside the local map";
  EXPECT_EQ(w->lineOfSight(-1, 40, 40, 40, 0, 0), 0);

  // A room whose layer is smaller than a room: cells beyond it are wall.
  World::wX = World::wY = 50;
  auto w2 = flatWorld(50, 50);
  w2->mapAt(50, 50) = worldtest::roomOf(4, 20, 10);
  setCurrentRoom(w2->mapAt(50, 50));
  w2->generate3x3Map();
  EXPECT_EQ(World::astarmap[32 + 19][32 + 9], 0);
  EXPECT_EQ(World::astarmap[32 + 20][32 + 9], 1);
  EXPECT_EQ(World::astarmap[32 + 19][32 + 10], 1);
  EXPECT_EQ(w2->lineOfSight(40, 40, 60, 40, 0, 0), 0);
}
