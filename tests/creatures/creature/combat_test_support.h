#pragma once
// Shared fixture of the combat tests: the local grids of the three by three rooms around room (1,
// 1) (so world pixels are local pixels), every cell open at the walking level, and fighters that
// stand in for players and monsters without the player type.

#include <memory>
#include <utility>
#include <vector>

#include "creatures/equipment/equipment.h"
#include "tests/creatures/creatures_test_support.h"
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

// Every cell at the walking level and open, then the given cells raised to height 8.
inline void buildLocalGrids(const std::vector<std::pair<int, int>>& walls = {}) {
  World::localmap.assign(World::LOCAL_CELLS, std::vector<int>(World::LOCAL_CELLS, 4));
  World::astarmap.assign(World::LOCAL_CELLS, std::vector<int>(World::LOCAL_CELLS, 0));
  for (const auto& [cx, cy] : walls) {
    World::localmap[size_t(cx)][size_t(cy)] = 8;
    World::astarmap[size_t(cx)][size_t(cy)] = 1;
  }
  World::aStar = Tastar::Create(16, World::LOCAL_CELLS, World::LOCAL_CELLS, &World::astarmap);
}

class CombatTest : public creaturestest::CreatureFolderTest {
 protected:
  void SetUp() override {
    CreatureFolderTest::SetUp();
    World::wX = World::wY = 1;
    buildLocalGrids();
    gameMode = 1;
  }
  void TearDown() override {
    World::localmap.clear();
    World::astarmap.clear();
    World::aStar = nullptr;
    gameMode = 0;
    CreatureFolderTest::TearDown();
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
