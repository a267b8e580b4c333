// The end screens reached through a real fight in the frame loop (under a virtual X server): in
// cooperation a monster beats player 1 down and the defeat picture fills the middle of the screen;
// in a contest player 2 strikes player 1 down by the attack key and the victory picture shows, with
// a win for player 2. Either way the match then starts again in place.
#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "creatures/monsters/monster.h"
#include "creatures/players/player.h"
#include "game/frame_loop.h"
#include "game/startup.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/random.h"
#include "tests/support/png_files.h"
#include "tests/game/game_session.h"
#include "tests/support/test_input.h"
#include "tests/world/streaming_support.h"
#include "world/program_state.h"
#include "world/world.h"

namespace {

constexpr std::array<int, 3> kDefeatColour = {200, 30, 40};
constexpr std::array<int, 3> kVictoryColour = {40, 200, 90};

// A picture of one colour, 64 by 48, in the game's gfx/gui folder.
void writePicture(const std::string& path, const std::array<int, 3>& colour) {
  std::vector<std::vector<unsigned char>> rows(48);
  for (auto& row : rows)
    for (int x = 0; x < 64; ++x)
      for (int c : colour) row.push_back((unsigned char)c);
  ASSERT_TRUE(testfiles::WritePng(path, 64, 48, PNG_COLOR_TYPE_RGB, 8, rows));
}

// The colour at (x, y), y counted downward, of the last frame drawn: Mesa's software renderer
// keeps the back buffer as it was when the frame was flipped.
std::array<int, 3> shownPixel(int x, int y) {
  unsigned char p[4] = {};
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, platform::GraphicsHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  glReadBuffer(GL_BACK);
  return {p[0], p[1], p[2]};
}

bool near(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > 3) return false;
  return true;
}

// The game at 320 x 240 in a temporary data folder holding level template ground and the two end
// pictures, started with `warriors` barbarians in mode `mode` in place of the boot menu.
class MatchEndScreen : public gametest::GameSession {
 protected:
  void start(int warriors, int mode) {
    std::ofstream("setup.ini") << "width=160\nheight=120\nHIdpi=2\n";
    std::filesystem::create_directory("map");
    ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(World::playHeight), "map/template.map"));
    std::filesystem::create_directories("gfx/gui");
    writePicture("gfx/gui/youdied.png", kDefeatColour);
    writePicture("gfx/gui/victory.png", kVictoryColour);
    startGame(std::vector<int>(size_t(warriors), World::WARRIOR_BARBARIAN), mode);
    platform::ResetRandom();
  }

  // Frames until player 1, beaten to nothing, is back on its feet at its start: the frame that
  // showed the end screen restarted the match. Answers whether that happened, and leaves the
  // display showing the end screen.
  static bool fightUntilTheMatchRestarts(Player& p, int frames) {
    bool down = false;
    for (int f = 0; f < frames; ++f) {
      runFrame();
      if (p.hp <= 0) down = true;
      if (down && p.hp > 0) return true;
    }
    return false;
  }
};

TEST_F(MatchEndScreen, CooperationEndsInDefeatWhenPlayerOneFalls) {
  start(1, 1);
  if (IsSkipped()) return;
  const auto p = World::players.at(0);
  p->hp = 1;
  // A swordsman just below player 1, swinging at it.
  auto m = Sprite::New<Monster>();
  m->setGraphic("BaseHumanMaleWestern", 32, 32, 0, 5, 1);
  m->readParameterString("RIGHT EQUIP=longsword");
  m->startX = p->x;
  m->startY = p->y + 16;
  m->reset();
  m->roll = -1;
  m->facing = 0;
  m->aggro = 1;
  m->attackHand = 0;
  m->currentRightCombo = 1;
  m->attack = 1;

  ASSERT_TRUE(fightUntilTheMatchRestarts(*p, 1500));
  EXPECT_PRED2(near, shownPixel(160, 120), kDefeatColour);
  // Everyone is back where the match began: player 1 at its start with full hit points, the
  // monster at its own start.
  EXPECT_FLOAT_EQ(p->hp, p->mhp);
  EXPECT_FLOAT_EQ(p->x, p->startX);
  EXPECT_FLOAT_EQ(p->y, p->startY);
  EXPECT_FLOAT_EQ(m->y, m->startY);
  EXPECT_EQ(world->creaturesToMove, nullptr);
  // The next frame plays on.
  runFrame();
  EXPECT_FALSE(near(shownPixel(160, 120), kDefeatColour));
}

TEST_F(MatchEndScreen, AContestEndsInVictoryForTheLastOneStanding) {
  start(2, 0);
  if (IsSkipped()) return;
  const auto p1 = World::players.at(0);
  const auto p2 = World::players.at(1);
  // Player 1 reads no device; player 2 the keyboard, standing just right of player 1 and facing it.
  p1->controlSet = 3;
  p1->hp = 1;
  p2->x = p1->x + 20;
  p2->y = p1->y;
  p2->facing = 3;
  runFrame();  // the release latches see the attack key released once
  ASSERT_GT(p1->hp, 0);
  key(SDL_SCANCODE_C, true);
  runFrame();
  key(SDL_SCANCODE_C, false);
  EXPECT_EQ(p2->attackHand, 0);
  EXPECT_GT(p2->attack, 0);

  testing::internal::CaptureStdout();
  const bool restarted = fightUntilTheMatchRestarts(*p1, 600);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(restarted) << out;
  EXPECT_NE(out.find("HIT FOR: "), std::string::npos) << out;
  // The picture shows in its own colours, not tinted by the gold the HUD drew the win counts in.
  EXPECT_PRED2(near, shownPixel(160, 120), kVictoryColour);
  EXPECT_EQ(p2->wins, 1);
  EXPECT_EQ(p1->wins, 0);
  EXPECT_FLOAT_EQ(p1->hp, p1->mhp);
  EXPECT_FLOAT_EQ(p2->x, p2->startX);
}

}  // namespace
