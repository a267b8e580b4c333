// The players' HUD on a real display (under a virtual X server): the bars' colours and extents by
// real pixels, the trailing values, and the attachment authoring keys with an empty hand.
#include "game/hud.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "creatures/players/player.h"
#include "game/hud_authoring.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "tests/creatures/creatures_test_support.h"
#include "tests/platform/display_test_support.h"
#include "tests/support/test_input.h"
#include "world/program_state.h"
#include "world/world.h"

namespace {

class HudTest : public creaturestest::CreatureFolderTest {
 protected:
  void TearDown() override {
    platform::ResetDrawState();
    CreatureFolderTest::TearDown();
  }

  std::shared_ptr<Player> makePlayer(float mhp) {
    auto p = Sprite::New<Player>();
    p->hp = p->mhp = mhp;
    p->sp = p->msp = 120;
    p->mp = p->mmp = 80;
    p->index = 0;
    return p;
  }
};

bool isBarRed(int x, int y) {
  return testdisplay::NearColour(testdisplay::Pixel(x, y), {255, 75, 105});
}

}  // namespace

TEST_F(HudTest, TrailingValuesFollowOneUnitAFrame) {
  struct Case {
    int trail;
    float value;
    int next;
  };
  const Case cases[] = {{20, 80, 21}, {80, 20, 79}, {50, 50.7f, 50}, {0, -15, -1}, {-1, 3, 0}};
  for (const Case& c : cases) {
    int trail = c.trail;
    stepTrail(trail, c.value);
    EXPECT_EQ(trail, c.next) << c.trail << " toward " << c.value;
  }
  // A heal from 20 to 80: 60 frames later the trail has caught up, and stays.
  int trail = 20;
  for (int frame = 0; frame < 60; ++frame) stepTrail(trail, 80);
  EXPECT_EQ(trail, 80);
  stepTrail(trail, 80);
  EXPECT_EQ(trail, 80);
}

TEST_F(HudTest, FirstSlotsHitPointBarSpansItsMaximumAt1440Wide) {
  GF_OPEN_TEST_DISPLAY(640, 480);
  DW = 1440;  // o = 1: one pixel a hit point
  retina = 1;
  World::numberOfPlayers = 1;
  World::chosenBuild = {World::WARRIOR_KNIGHT};
  World::buildnames = {"Barbarian", "Knight", "Mage", "Ranger"};
  player1 = makePlayer(100);
  hudTrails[0] = {100, 120, 80};

  platform::SetClsColor(0, 0, 0);
  platform::Cls();
  drawPlayersHud();
  // x 48 to 147, y 32 to 47.
  for (auto [x, y] : {std::pair{48, 32}, {147, 32}, {48, 47}, {147, 47}, {100, 40}})
    EXPECT_TRUE(isBarRed(x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{47, 40}, {148, 40}, {100, 31}, {100, 48}})
    EXPECT_FALSE(isBarRed(x, y)) << x << "," << y;
  // The stamina bar below it in gold, 120 pixels long.
  EXPECT_PIXEL(48 + 119, 32 + 28 + 4, 249, 204, 59);

  // Wounded to 40: the red bar ends at 87, the dark trailing bar behind it still reaches 146
  // after one frame (one unit a frame).
  player1->hp = 40;
  platform::Cls();
  drawPlayersHud();
  EXPECT_TRUE(isBarRed(87, 40));
  EXPECT_FALSE(isBarRed(88, 40));
  EXPECT_PIXEL(146, 40, 149, 44, 69);
  EXPECT_EQ(hudTrails[0].trailHp, 99);
}

TEST_F(HudTest, AuthoringKeysWithAnEmptyHandDoNothing) {
  GF_OPEN_TEST_DISPLAY(320, 240);
  auto p = makePlayer(100);
  ASSERT_EQ(p->rHand, nullptr);
  ASSERT_EQ(p->lHand, nullptr);
  for (SDL_Scancode key : {SDL_SCANCODE_1, SDL_SCANCODE_2}) {
    for (bool shift : {false, true}) {
      if (shift) testinput::PushKey(SDL_SCANCODE_LSHIFT, true);
      testinput::PushKey(key, true);
      platform::PollEvents();
      readAuthoringKeys(*p);  // returns at once: no editor to open, no table to save
      testinput::PushKey(key, false);
      testinput::PushKey(SDL_SCANCODE_LSHIFT, false);
      platform::PollEvents();
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty("gfx/sprites"));
  platform::FlushKeys();
}
