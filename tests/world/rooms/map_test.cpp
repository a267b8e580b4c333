// Rooms: the layer list, the game and active layer, and the game layer queries.

#include <gtest/gtest.h>

#include "world/rooms/map.h"

namespace {

// A room of n layers, layer i being i + 1 cells wide so that it can be recognised.
std::shared_ptr<Map> roomOf(int n) {
  auto room = std::make_shared<Map>();
  for (int i = 0; i < n; ++i) room->addPlane(i + 1, 1, 0);
  return room;
}

}  // namespace

TEST(Map, NewRoomAndMake) {
  const Map fresh;
  EXPECT_TRUE(fresh.planes.empty());
  EXPECT_EQ(fresh.frames, 1024);
  EXPECT_EQ(fresh.gamePlane(), nullptr);
  EXPECT_EQ(fresh.gt(10, 10), 0);

  const auto room = Map::Make();
  ASSERT_EQ(room->planes.size(), 1u);
  EXPECT_EQ(room->gamePlane(), room->activePlane());
  EXPECT_EQ(room->gamePlane()->w, 32);
  EXPECT_EQ(room->gamePlane()->tileset, 0);
  ASSERT_EQ(room->backup.size(), 1u);
  EXPECT_NE(room->backup[0], room->planes[0]) << "the backup is a copy";
}

TEST(Map, RemovePlaneKeepsTheGameAndActiveLayersValid) {
  struct Case {
    int layers, g, a, removed;
    int answer, g2, a2;  // answer and the widths (index + 1 at creation) of the layers named after
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0, 1, 1},  // the last layer stays
      {3, 0, 2, 1, 1, 1, 3},  // layers above the removed one keep their layer
      {3, 2, 2, 2, 1, 2, 2},  // the removed layer was last: the new last one
      {3, 1, 0, 1, 1, 3, 1},  // the removed game layer: the layer now at its index
      {3, 0, 0, 5, 0, 1, 1},  // no such layer
      {3, 0, 0, -1, 0, 1, 1},
  };
  for (const auto& c : cases) {
    auto room = roomOf(c.layers);
    room->gPlane = c.g;
    room->aPlane = c.a;
    EXPECT_EQ(room->removePlane(c.removed), c.answer) << c.removed;
    ASSERT_NE(room->gamePlane(), nullptr);
    ASSERT_NE(room->activePlane(), nullptr);
    EXPECT_EQ(room->gamePlane()->w, c.g2) << "layers " << c.layers << " removed " << c.removed;
    EXPECT_EQ(room->activePlane()->w, c.a2) << "layers " << c.layers << " removed " << c.removed;
  }
  // Removing down to one layer, always the first, never leaves an index past the end.
  auto room = roomOf(4);
  room->gPlane = 3;
  room->aPlane = 2;
  while (room->removePlane(0) == 1) {
    EXPECT_NE(room->gamePlane(), nullptr);
    EXPECT_NE(room->activePlane(), nullptr);
  }
  EXPECT_EQ(room->planes.size(), 1u);
}

TEST(Map, IndexOutsideTheListAnswersNoLayer) {
  auto room = roomOf(2);
  room->gPlane = 2;
  room->aPlane = -1;
  EXPECT_EQ(room->gamePlane(), nullptr);
  EXPECT_EQ(room->activePlane(), nullptr);
  EXPECT_EQ(room->mX(100), 0);
  EXPECT_EQ(room->gt(0, 0), 0);
  room->st(0, 0, 5);  // nothing to set
}

TEST(Map, GameLayerQueriesClampToTheLayer) {
  auto room = std::make_shared<Map>();
  room->addPlane(4, 4, 0);
  auto game = room->addPlane(32, 32, 0);
  room->gPlane = 1;
  game->t(0, 0) = 11;
  game->t(31, 31) = 22;
  game->t(2, 3) = 33;
  EXPECT_EQ(room->gt(-50, -1), 11) << "left of and above the room: column and row 0";
  EXPECT_EQ(room->gt(600, 9999), 22) << "beyond the room: the last column and row";
  EXPECT_EQ(room->gt(2 * 16 + 15, 3 * 16), 33);
  EXPECT_EQ(room->mX(-15), 0) << "x / 16 rounds toward zero";
  room->st(-1, 600, 44);
  EXPECT_EQ(game->t(0, 31), 44);
}

TEST(Map, StoreAndRestoreWorld) {
  auto room = roomOf(2);
  room->planes[1]->t(1, 0) = 9;
  room->storeWorld();
  room->planes[1]->t(1, 0) = 3;
  room->planes[1]->tileset = 2;
  room->restoreWorld();
  EXPECT_EQ(room->planes[1]->t(1, 0), 9);
  EXPECT_EQ(room->planes[1]->tileset, 2) << "the tile set stays";
}

TEST(Map, MakeMapLaysTheTestGroundOnTheActiveLayer) {
  auto room = Map::Make();
  room->makeMap();
  const Plane& layer = *room->activePlane();
  for (int x = 0; x < 32; ++x) {
    EXPECT_EQ(layer.t(x, 28), 16);
    EXPECT_EQ(layer.t(x, 29), 32);
    EXPECT_EQ(layer.t(x, 30), 223);
    EXPECT_EQ(layer.t(x, 31), 64);
    for (int y = 0; y < 28; ++y)
      ASSERT_TRUE(layer.t(x, y) == 0 || layer.t(x, y) == 1) << x << "," << y;
  }
}
