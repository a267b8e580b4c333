// Portals and their followers: the parameters, the triggers by facing, the end of the program by a
// left-facing portal in cooperation, the guard on links off the grid, and followers arriving one at
// a time after delays that grow with their distance.
#include <gtest/gtest.h>

#include <memory>

#include "creatures/players/player.h"
#include "creatures/portals/followers.h"
#include "creatures/portals/portal.h"
#include "tests/creatures/creatures_test_support.h"
#include "tests/world/streaming_support.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/world_hooks.h"

namespace {

class PortalTest : public creaturestest::CreatureFolderTest {
 protected:
  void SetUp() override {
    CreatureFolderTest::SetUp();
    registerPortals();
    worldHooks().endProgram = [this] { ++ends; };
    worldHooks().playerSprite = [](const Player& p) -> const Sprite* { return &p; };
    World::wX = World::wY = 1;
    World::localmap.assign(97, std::vector<int>(97, 4));
    World::astarmap.assign(97, std::vector<int>(97, 0));
    gameMode = 1;
  }
  void TearDown() override {
    worldHooks().reset();
    CreatureFolderTest::TearDown();
  }

  std::shared_ptr<Player> player1(float x, float y) {
    auto p = Sprite::New<Player>();
    p->x = p->startX = x;
    p->y = p->startY = y;
    p->hp = p->mhp = 100;
    World::players.push_back(p);
    return p;
  }
  std::shared_ptr<Portal> portal(float x, float y, const char* params) {
    auto s = std::dynamic_pointer_cast<Portal>(Sprite::Create("Portal"));
    EXPECT_NE(s, nullptr);
    s->readParameterString(params);
    s->x = s->startX = x;
    s->y = s->startY = y;
    return s;
  }

  int ends = 0;
};

}  // namespace

TEST_F(PortalTest, SizeIsTwiceItsWidthRoundedDown) {
  auto p = portal(600, 600, "FACING=Down,SIZE=17");
  EXPECT_EQ(p->width, 8);
  EXPECT_EQ(p->facing, 2);
  EXPECT_EQ(p->store, 1);
  p->writeParams();
  EXPECT_EQ(p->getValue("SIZE"), "16");
  EXPECT_EQ(p->getValue("FACING"), "Down");
  EXPECT_EQ(portal(0, 0, "FACING=Left")->width, 8);  // no SIZE: a new portal's width
}

TEST_F(PortalTest, EachFacingHasItsTrigger) {
  struct Case {
    const char* facing;
    float px, py;
    bool up, down, blockedLeft, triggers;
  };
  const Case cases[] = {
      {"Up", 607, 605, true, false, false, true},   {"Up", 608, 600, true, false, false, false},
      {"Up", 600, 606, true, false, false, false},  {"Up", 600, 600, false, true, false, false},
      {"Down", 593, 595, false, true, false, true}, {"Down", 600, 600, true, false, false, false},
      {"Left", 605, 607, false, false, true, true}, {"Left", 606, 600, false, false, true, false},
      {"Left", 600, 600, true, true, false, false}, {"Right", 600, 600, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.facing << " " << c.px << "," << c.py);
    auto p = portal(600, 600, (std::string("FACING=") + c.facing + ",SIZE=16").c_str());
    EXPECT_EQ(p->triggeredBy(c.px, c.py, c.up, c.down, c.blockedLeft), c.triggers);
  }
}

TEST_F(PortalTest, PlayerOnePushedLeftIntoALeftPortalEndsTheProgramInCooperationOnly) {
  auto door = portal(600, 600, "FACING=Left,SIZE=16");
  auto p1 = player1(603, 604);
  p1->collideL = 1;
  gameMode = 0;
  door->update();
  EXPECT_EQ(ends, 0) << "a contest";
  gameMode = 1;
  p1->hp = 0;
  door->update();
  EXPECT_EQ(ends, 0) << "player 1 dead";
  p1->hp = 10;
  p1->collideL = 0;
  door->update();
  EXPECT_EQ(ends, 0) << "not pushed";
  p1->collideL = 1;
  door->update();
  EXPECT_EQ(ends, 1);
}

TEST_F(PortalTest, ALinkOffTheGridKeepsThePortalShut) {
  world = worldtest::bareWorld(1, 1);
  auto room = worldtest::roomOf(4);
  world->mapAt(1, 1) = room;
  auto down = portal(600, 600, "FACING=Down,SIZE=16");
  auto p1 = player1(600, 600);
  for (auto [lx, ly] : {std::pair{0, 5}, {5, 0}, {99, 5}, {5, 99}, {-3, 5}, {5, 120}}) {
    SCOPED_TRACE(testing::Message() << lx << "," << ly);
    room->worldAboveX = lx;
    room->worldAboveY = ly;
    EXPECT_FALSE(down->travel(*p1));
    EXPECT_EQ(World::wX, 1);
    EXPECT_EQ(World::wY, 1);
    EXPECT_EQ(p1->x, 600);
    EXPECT_EQ(world->creaturesToMove, nullptr);
  }
}

TEST_F(PortalTest, FollowersArriveOneAtATimeNearestFirst) {
  world = worldtest::bareWorld(1, 1);
  // Open ground around room (1, 1): the arrival point's path-grid cell is free after each rebuild.
  for (int rx = 0; rx <= 2; ++rx)
    for (int ry = 0; ry <= 2; ++ry) world->mapAt(rx, ry) = worldtest::roomOf(4);
  world->generate3x3Map();
  auto leader = player1(600, 600);
  auto monster = [](float x, float y, int aggro) {
    auto c = Sprite::New<Creature>();
    c->x = x;
    c->y = y;
    c->hp = 10;
    c->aggro = aggro;
    return c;
  };
  auto near = monster(610, 600, 1);  // closer than 16 pixels
  auto far = monster(600, 680, 1);
  auto calm = monster(620, 600, 0);
  auto second = Sprite::New<Player>();  // another player always follows
  second->x = 560;
  second->y = 600;
  second->hp = 10;
  auto dead = monster(630, 600, 1);
  dead->hp = 0;

  Portal::addLocalCreatures(*leader, 0);
  ASSERT_NE(world->creaturesToMove, nullptr);
  EXPECT_EQ(world->creaturesToMove->size(), 3u);
  EXPECT_GT(near->teleportPause, 0);
  EXPECT_FLOAT_EQ(far->teleportPause, 5);
  EXPECT_EQ(calm->teleportPause, 0);
  EXPECT_EQ(dead->teleportPause, 0);

  // The leader went through; the arrival point lies two rooms away, out of everyone's way.
  leader->x = 2000;
  // The centre of a tile, where a teleport puts a follower.
  world->teleportX = 1016;
  world->teleportY = 1016;
  std::vector<Creature*> order;
  for (int frame = 0; frame < 200 && !world->creaturesToMove->empty(); ++frame) {
    updateCreaturesToMove(*world);
    for (Creature* c : {static_cast<Creature*>(near.get()), static_cast<Creature*>(far.get()),
                        static_cast<Creature*>(second.get())})
      if (c->x == 1016 && c->y == 1016 && std::find(order.begin(), order.end(), c) == order.end()) {
        order.push_back(c);
        c->x += 40;  // steps away, so the point is free for the next
      }
  }
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], near.get());
  EXPECT_EQ(order[1], second.get());
  EXPECT_EQ(order[2], far.get());
  EXPECT_TRUE(world->creaturesToMove->empty());
}

// A follower waits its distance to the leader in whole pixels, divided by 16; one on the leader's
// very pixel, whose wait would be 0, waits one frame's step.
TEST_F(PortalTest, FollowersWaitTheirWholePixelDistanceOverSixteen) {
  world = worldtest::bareWorld(1, 1);
  auto leader = player1(600, 600);
  struct Case {
    float dx, dy, pause;
  };
  const Case cases[] = {
      {40.9f, 0, 2.5f},      // 40 whole pixels
      {0, -12.5f, 0.75f},    // 12
      {3, 4, 0.3125f},       // 5
      {0.6f, 0.6f, 0.075f},  // 0
      {0, 0, 0.075f},
  };
  std::vector<std::shared_ptr<Creature>> followers;
  for (const Case& c : cases) {
    auto f = Sprite::New<Creature>();
    f->x = leader->x + c.dx;
    f->y = leader->y + c.dy;
    f->hp = 10;
    f->aggro = 1;
    followers.push_back(f);
  }
  Portal::addLocalCreatures(*leader, 0);
  for (size_t k = 0; k < followers.size(); ++k)
    EXPECT_FLOAT_EQ(followers[k]->teleportPause, cases[k].pause)
        << cases[k].dx << "," << cases[k].dy;
}

TEST_F(PortalTest, ADownPortalTakesPlayerOneToTheSamePlaceInTheWorldAbove) {
  std::filesystem::create_directories("map");
  ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(4), "map/template.map"));
  world = worldtest::bareWorld(1, 1);
  auto room = worldtest::roomOf(4);
  room->worldAboveX = 5;
  room->worldAboveY = 6;
  world->mapAt(1, 1) = room;
  auto door = portal(600, 600, "FACING=Down,SIZE=16");
  auto p1 = player1(603, 604);
  auto follower = Sprite::New<Creature>();
  follower->x = 640;
  follower->y = 600;
  follower->hp = 10;
  follower->aggro = 1;

  ASSERT_TRUE(door->travel(*p1));
  world->waitAllThreads();
  EXPECT_EQ(World::wX, 5);
  EXPECT_EQ(World::wY, 6);
  // The same place four rooms east and five south, at the centre of its tile.
  EXPECT_EQ(p1->x, float((603 + 4 * 512) / 16 * 16 + 8));
  EXPECT_EQ(p1->y, float((604 + 5 * 512) / 16 * 16 + 8));
  EXPECT_EQ(world->teleportX, p1->x);
  EXPECT_EQ(world->teleportY, p1->y);
  ASSERT_NE(world->creaturesToMove, nullptr);
  ASSERT_EQ(world->creaturesToMove->size(), 1u);
  EXPECT_EQ(world->creaturesToMove->front(), follower);
}
