// Creature movement: teleport, the facing helpers, path following over the local path grid, and
// falling into pits.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "creatures/attachments/attachment.h"
#include "engine/handles.h"
#include "tests/creatures/creatures_test_support.h"
#include "world/edit_state.h"
#include "world/path/tastar.h"
#include "world/path/tunit.h"
#include "world/program_state.h"
#include "world/rooms/map.h"

namespace {

// A creature that chases a given stand-in for the nearest player (no player type is needed).
struct Chaser : Creature {
  Creature* player = nullptr;
  Creature* nearestPlayer() const override { return player; }
};

// The local grids: every cell at the walking level and open, then the given cells walled.
void buildLocalGrids(const std::vector<std::pair<int, int>>& walls = {}) {
  World::localmap.assign(World::LOCAL_CELLS, std::vector<int>(World::LOCAL_CELLS, 4));
  World::astarmap.assign(World::LOCAL_CELLS, std::vector<int>(World::LOCAL_CELLS, 0));
  for (const auto& [cx, cy] : walls) {
    World::localmap[size_t(cx)][size_t(cy)] = 8;
    World::astarmap[size_t(cx)][size_t(cy)] = 1;
  }
  World::aStar = Tastar::Create(16, World::LOCAL_CELLS, World::LOCAL_CELLS, &World::astarmap);
}

class MovementTest : public creaturestest::CreatureFolderTest {
 protected:
  void SetUp() override {
    CreatureFolderTest::SetUp();
    World::wX = World::wY = 1;  // local pixels are world pixels
    buildLocalGrids();
  }
};

TEST_F(MovementTest, TeleportSnapsToTheTileCentre) {
  auto c = makeCreature();
  c->unit->pathStatus = Tunit::PATH_FOUND;
  c->targetOffsetX = 3;
  c->navHoleX = 5;
  c->teleport(-3.5f, 20.9f);
  EXPECT_FLOAT_EQ(c->x, 8);
  EXPECT_FLOAT_EQ(c->y, 24);
  EXPECT_EQ(c->unit->pathStatus, Tunit::PATH_NONEXISTENT);
  EXPECT_FLOAT_EQ(c->unit->xLoc, 8);
  EXPECT_FLOAT_EQ(c->unit->yLoc, 24);
  EXPECT_EQ(c->targetOffsetX, 0);
  EXPECT_EQ(c->navHoleX, -1);
  c->teleport(1000.99f, 47);
  EXPECT_FLOAT_EQ(c->x, 1000 / 16 * 16 + 8);
  EXPECT_FLOAT_EQ(c->y, 40);
}

TEST_F(MovementTest, ACreatureTeleportedInTheUpdateWalkIsMetWhereItArrives) {
  // In one update walk: the creature's own update, then another object's that teleports it (a
  // portal does), then a box whose collision test meets it where it arrived.
  auto c = makeCreature();
  c->x = c->y = 200;
  c->width = c->height = 4;
  c->hp = c->mhp = 10;  // alive, so solid
  struct Porter : CollidableObject {
    Creature* creature = nullptr;
    void update() override { creature->teleport(590, 590); }
  };
  auto porter = Sprite::New<Porter>();
  porter->creature = c.get();
  auto box = Sprite::New<CollidableObject>();
  box->x = 593, box->y = 584;
  box->width = box->height = 4;

  Sprite::updateAll();
  EXPECT_FLOAT_EQ(c->x, 584);
  EXPECT_FLOAT_EQ(c->y, 584);
  EXPECT_EQ(box->collideL, 1);
  EXPECT_EQ(box->collideSprite, c.get());
}

TEST_F(MovementTest, TurnsAndFacingTests) {
  auto c = makeCreature();
  for (int f = 0; f < 4; ++f) {
    c->facing = f;
    c->turnLeft();
    EXPECT_EQ(c->facing, (f + 3) % 4);
    c->facing = f;
    c->turnRight();
    EXPECT_EQ(c->facing, (f + 1) % 4);
    c->facing = f;
    c->reverse();
    EXPECT_EQ(c->facing, (f + 2) % 4);
  }

  Sprite s;
  c->x = c->y = 100;
  struct Case {
    float sx, sy;
    int faced;
  };
  for (const Case& k : {Case{100, 100, 1}, Case{130, 110, 1}, Case{70, 110, 3}, Case{110, 140, 2},
                        Case{90, 50, 0}, Case{120, 80, 1}}) {
    s.x = k.sx;
    s.y = k.sy;
    c->faceSprite(s);
    EXPECT_EQ(c->facing, k.faced) << k.sx << "," << k.sy;
  }

  s.x = 150;
  s.y = 100;
  c->faceAtDistance(s, 20);
  EXPECT_EQ(c->facing, 1);
  EXPECT_FLOAT_EQ(c->x, 130);
  EXPECT_FLOAT_EQ(c->y, 100);

  // Loosely: anything but straight away; strictly: toward it and within the box on one axis.
  c->x = c->y = 100;
  c->width = c->height = 6;
  s.x = 120;
  s.y = 104;
  c->facing = 0;
  EXPECT_EQ(c->facingSprite(s, 1), 1);
  EXPECT_EQ(c->facingSprite(s, 0), 0);
  c->facing = 3;
  EXPECT_EQ(c->facingSprite(s, 1), 0);
  c->facing = 1;
  EXPECT_EQ(c->facingSprite(s, 0), 1);
  s.y = 130;  // outside the box on both axes
  EXPECT_EQ(c->facingSprite(s, 0), 0);
  s.x = 100;
  s.y = 100;  // level on the larger axis
  EXPECT_EQ(c->facingSprite(s, 1), 0);
}

// Walks a chaser from cell (3, 10) toward cell target; answers the updates it took to stop.
int walk(Chaser& c, const std::shared_ptr<Tunit>& target, int updates) {
  c.unit->target = target;
  c.aggro = 1;
  for (int i = 0; i < updates; ++i) {
    c.ticks = i % 10 == 0 ? 1 : 2;  // the search runs on every tenth drawn frame
    c.update();
    if (i > 0 && c.walking == 0 && c.unit->pathStatus != Tunit::PATH_FOUND) return i;
  }
  return updates;
}

TEST_F(MovementTest, CreatureOnAPathReachesItsTargetCellAndStops) {
  // A wall between start and target makes the path turn.
  std::vector<std::pair<int, int>> walls;
  for (int cy = 4; cy < 16; ++cy) walls.push_back({10, cy});
  buildLocalGrids(walls);
  auto player = makeCreature();
  player->x = player->y = 1400;  // far off, in view
  auto c = Sprite::New<Chaser>();
  c->player = player.get();
  c->startX = 3 * 16 + 8;
  c->startY = 10 * 16 + 8;
  c->reset();
  auto target = std::make_shared<Tunit>();
  target->xLoc = 20 * 16 + 8;
  target->yLoc = 10 * 16 + 8;

  const int took = walk(*c, target, 3000);
  EXPECT_LT(took, 3000);
  EXPECT_EQ(int(c->x / 16), 20);
  EXPECT_EQ(int(c->y / 16), 10);
  EXPECT_EQ(c->walking, 0);
  // It blocks the cell it stands on, and only that one.
  EXPECT_EQ(World::astarmap[20][10], 1);
  EXPECT_EQ(World::astarmap[3][10], 0);
  // Standing, it faces the player.
  EXPECT_EQ(c->facing, 2);
}

TEST_F(MovementTest, CreatureWhoseTargetIsWalledInStaysPut) {
  buildLocalGrids({{19, 10}, {21, 10}, {20, 9}, {20, 11}, {19, 9}, {21, 9}, {19, 11}, {21, 11}});
  auto player = makeCreature();
  player->x = player->y = 1400;
  auto c = Sprite::New<Chaser>();
  c->player = player.get();
  c->startX = 3 * 16 + 8;
  c->startY = 10 * 16 + 8;
  c->reset();
  auto target = std::make_shared<Tunit>();
  target->xLoc = 20 * 16 + 8;
  target->yLoc = 10 * 16 + 8;
  walk(*c, target, 200);
  EXPECT_FLOAT_EQ(c->x, 3 * 16 + 8);
  EXPECT_FLOAT_EQ(c->y, 10 * 16 + 8);
  EXPECT_EQ(c->walking, 0);
}

TEST_F(MovementTest, NoPlayerNoWalk) {
  auto c = Sprite::New<Chaser>();
  c->startX = c->startY = 100;
  c->reset();
  auto target = std::make_shared<Tunit>();
  target->xLoc = target->yLoc = 300;
  walk(*c, target, 50);
  EXPECT_FLOAT_EQ(c->x, 100);
}

TEST_F(MovementTest, UpdateOutOfViewDoesNothing) {
  auto c = makeCreature();
  c->reset();
  c->x = 4 * 512;  // two rooms from the current room
  c->sp = 0;
  c->showHP = 0.5f;
  c->update();
  EXPECT_FLOAT_EQ(c->sp, 0);
  EXPECT_FLOAT_EQ(c->showHP, 0.5f);
  c->x = 100;
  c->update();
  EXPECT_FLOAT_EQ(c->sp, 1.5f);
  EXPECT_FLOAT_EQ(c->showHP, 0.499f);
}

TEST_F(MovementTest, DeadCreatureStopsBeingSolidOnceItsRecoilIsOver) {
  auto c = makeCreature();
  c->reset();
  c->x = c->y = 100;
  c->hp = 0;
  c->recoil = 0.7f;
  c->update();
  EXPECT_EQ(c->f, 34);
  EXPECT_EQ(c->solid, 1);
  c->recoil = 0.3f;
  c->update();
  EXPECT_EQ(c->f, 35);
  c->recoil = 0;
  c->update();
  EXPECT_EQ(c->solid, 0);
}

// A room for the fall: environment 0 sea, 1 interior, with the world below at (bx, by).
void enterRoom(int environment, int bx, int by) {
  auto room = std::make_shared<Map>();
  room->environment = environment;
  room->worldBelowX = bx;
  room->worldBelowY = by;
  setCurrentRoom(room);
}

TEST_F(MovementTest, PitEdgesAndFalls) {
  EditState::mode = EditState::MODE_PLAY;
  World::localmap[6][6] = 0;  // a pit cell: pixels 96 to 111
  auto c = makeCreature();
  c->setGraphic("BaseHumanMaleStone", 32, 32, 256, 5, 1);
  c->reset();
  enterRoom(0, 0, 0);

  // 4 pixels over the edge stands on the edge.
  c->x = 100;
  c->y = 104;
  EXPECT_EQ(c->fall(), 4);
  EXPECT_FLOAT_EQ(c->vertical, 0);
  // Rolling carries it over.
  c->x = 104;
  c->roll = 0.5f;
  EXPECT_LT(c->fall(), 4);
  EXPECT_FLOAT_EQ(c->vertical, 0);
  // At sea it dies on the first frame of the fall.
  c->roll = 0;
  c->fall();
  EXPECT_FLOAT_EQ(c->hp, 0);
  EXPECT_FLOAT_EQ(c->recoil, 1);
  EXPECT_EQ(c->solid, 0);
  EXPECT_LT(c->vertical, 0);
}

TEST_F(MovementTest, EndlessSinkingStopsOutOfSight) {
  EditState::mode = EditState::MODE_PLAY;
  World::localmap[6][6] = 0;
  auto c = makeCreature();
  c->setGraphic("BaseHumanMaleStone", 32, 32, 256, 5, 1);
  c->equip("longsword", 0);
  c->reset();
  c->x = c->y = 104;
  // A monster in an interior room over a world below: neither drops nor dies.
  enterRoom(1, 5, 5);
  for (int i = 0; i < 500; ++i) c->draw(0);
  EXPECT_GT(c->hp, 0);
  EXPECT_FLOAT_EQ(c->vertical, Creature::SINK_LIMIT);
  EXPECT_EQ(c->ent->Hidden(), 1);
  EXPECT_EQ(c->shadowEnt->Hidden(), 1);
  EXPECT_EQ(c->rHand->ent->Hidden(), 1);
  // Edit mode: nothing falls.
  EditState::mode = EditState::MODE_EDIT;
  c->vertical = 0;
  c->draw(0);
  EXPECT_FLOAT_EQ(c->vertical, 0);
}

}  // namespace
