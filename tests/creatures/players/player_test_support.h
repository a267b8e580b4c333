#pragma once
// Shared fixture of the player tests: the three by three rooms around room (1, 1) as open ground at
// the walking level (so local pixels are world pixels), cooperation, the players' hooks and the
// spells, and keys pressed through real SDL events; every key the test pressed is released after
// it.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "creatures/players/player.h"
#include "creatures/players/player_setup.h"
#include "platform/display.h"
#include "platform/input.h"
#include "tests/creatures/creatures_test_support.h"
#include "tests/support/test_input.h"
#include "tests/world/streaming_support.h"
#include "world/program_state.h"
#include "world/world_hooks.h"

namespace playertest {

class PlayerTest : public creaturestest::CreatureFolderTest {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void SetUp() override {
    CreatureFolderTest::SetUp();
    registerPlayers();
    Spell::makeAll();
    // Room (1, 1) is the current room, so local pixels are world pixels; the three by three rooms
    // are open ground at the walking level.
    auto w = worldtest::bareWorld(1, 1);
    for (int rx = 0; rx <= 2; ++rx)
      for (int ry = 0; ry <= 2; ++ry) w->mapAt(rx, ry) = worldtest::roomOf(4);
    w->generate3x3Map();
    gameMode = 1;
  }
  void TearDown() override {
    for (SDL_Scancode sc : held_) testinput::PushKey(sc, false);
    platform::PollEvents();
    worldHooks().reset();
    CreatureFolderTest::TearDown();
  }

  // A player in the world at (600, 600), warrior `build`, number `index`, reading the keyboard.
  std::shared_ptr<Player> makePlayer(int build = World::WARRIOR_BARBARIAN, int index = 0) {
    auto p = Sprite::New<Player>();
    p->setGraphic("BaseHumanMaleWestern", 32, 32, 0, 5, 1);
    p->index = index;
    p->setupBuild(build);
    p->x = p->startX = 600;
    p->y = p->startY = 600;
    p->facing = 2;
    World::players.push_back(p);
    return p;
  }

  void Key(SDL_Scancode sc, bool down) {
    testinput::PushKey(sc, down);
    if (down) held_.push_back(sc);
    platform::PollEvents();
  }
  // `frames` updates of the player.
  static void Frames(Player& p, int frames) {
    for (int i = 0; i < frames; ++i) p.update();
  }

  std::vector<SDL_Scancode> held_;
};

}  // namespace playertest
