#pragma once
// Shared fixture of the combat tests: the local grids of the three by three rooms around room (1,
// 1) (so world pixels are local pixels), every cell open at the walking level, and fighters that
// stand in for players and monsters without the player type.

#include <memory>
#include <utility>
#include <vector>

#include "creatures/equipment/equipment.h"
#include "tests/creatures/creatures_test_support.h"
#include "tests/world/streaming_support.h"
#include "world/rooms/map.h"
#include "world/path/tastar.h"
#include "world/program_state.h"
#include "world/world.h"

namespace combattest {

// A creature that says which side it is on, chases a given stand-in for the nearest player and
// counts its hit tests.
struct Fighter : Creature {
  bool playerSide = false;
  Creature* player = nullptr;
  int hitTests = 0;
  bool isPlayer() const override { return playerSide; }
  Creature* nearestPlayer() const override { return player; }
  int testHit() override {
    ++hitTests;
    return Creature::testHit();
  }
};

// An item of one move kind with one step: the given time scale, movement 1 and a 16 x 20 hit box
// 8 pixels ahead dealing `damage`.
inline std::shared_ptr<Equipment> item(int kind, float timeScale = 1,
                                       std::vector<float> damage = {10}) {
  auto e = std::make_shared<Equipment>();
  e->name = "test item";
  e->moves = {kind};
  e->combo = {0};
  e->timeScale = {timeScale};
  e->movement = {1};
  e->damage = std::move(damage);
  e->stun = {0};
  e->hitboxWidth = {16};
  e->hitboxHeight = {20};
  e->hitboxDistance = {8};
  e->comboLimit = 1;
  return e;
}

// The world of nine flat rooms around room (1, 1), made the program's world, with the given local
// cells raised to height 8 (walls).
inline void buildLocalGrids(const std::vector<std::pair<int, int>>& walls = {}) {
  auto w = worldtest::bareWorld(1, 1);
  for (int rx = 0; rx <= 2; ++rx)
    for (int ry = 0; ry <= 2; ++ry) w->mapAt(rx, ry) = worldtest::roomOf(4);
  for (const auto& [cx, cy] : walls)
    w->mapAt(cx / 32, cy / 32)->activePlane()->th(cx % 32, cy % 32) = 8;
  setCurrentRoom(w->mapAt(1, 1));
  w->generate3x3Map();
  world = w;
}

class CombatTest : public creaturestest::CreatureFolderTest {
 protected:
  void SetUp() override {
    CreatureFolderTest::SetUp();
    World::wX = World::wY = 1;
    buildLocalGrids();
    gameMode = 1;
  }

  // A fighter at (x, y) with every stat 0, full hit points, facing down, not rolling (a reset
  // leaves the roll timer at 0, where one update of roll still runs).
  template <class T = Fighter>
  static std::shared_ptr<T> fighter(float x, float y, bool playerSide = false) {
    auto c = Sprite::New<T>();
    c->frames = 256;
    c->startX = x;
    c->startY = y;
    c->reset();
    c->roll = -1;
    c->playerSide = playerSide;
    return c;
  }
};

}  // namespace combattest
