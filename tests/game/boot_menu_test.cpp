// The boot menu driven by real key events and SDL's virtual pads; its picture on a real display
// (under a virtual X server).
#include "game/boot_menu.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "game/game_state.h"
#include "game/startup.h"
#include "world/game_tables.h"
#include "world/program_state.h"
#include "world/world.h"
#include "tests/platform/display_test_support.h"
#include "tests/support/test_input.h"
#include "tests/support/display_required.h"
#include "tests/support/fresh_state.h"
#include "tests/support/temp_folder.h"

namespace {

using testinput::PushKey;
using testinput::VirtualPad;

class BootMenuTest : public FreshState<resetGameState> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void SetUp() override {
    FreshState::SetUp();
    makeTypeTables();
    platform::PollEvents();
    platform::FlushKeys();
  }
  void TearDown() override {
    pads_.clear();
    PushKey(SDL_SCANCODE_RETURN, false);
    platform::PollEvents();
    platform::FlushKeys();
    FreshState::TearDown();
  }
  // Plugs in `count` resting pads; answers false when SDL can't make them.
  bool plugPads(int count) {
    for (int i = 0; i < count; ++i) {
      pads_.push_back(std::make_unique<VirtualPad>());
      if (!pads_.back()->ok()) return false;
      pads_.back()->Rest();
    }
    platform::PollEvents();
    return platform::JoyCount() == count;
  }
  VirtualPad& pad(int i) { return *pads_[size_t(i)]; }

  // The events of one frame, then the menu's frame.
  static void frame(BootMenu& menu) {
    platform::PollEvents();
    menu.frame();
  }
  static void tapKey(BootMenu& menu, SDL_Scancode key) {
    PushKey(key, true);
    frame(menu);
    PushKey(key, false);
    frame(menu);
  }
  static void padButtonA(BootMenu& menu, VirtualPad& p) {
    p.Button(SDL_CONTROLLER_BUTTON_A, true);
    frame(menu);
    p.Button(SDL_CONTROLLER_BUTTON_A, false);
    frame(menu);
  }

  std::vector<std::unique_ptr<VirtualPad>> pads_;
};

TEST_F(BootMenuTest, WithoutPadsOneWarriorInCooperationPassesAtOnce) {
  ASSERT_EQ(platform::JoyCount(), 0);
  BootMenu menu(0);
  EXPECT_EQ(menu.maxPlayers(), 1);
  frame(menu);
  frame(menu);
  EXPECT_EQ(menu.stage(), 1);
  EXPECT_EQ(menu.lineAt(6), "    1 WARRIOR COOP");
  EXPECT_EQ(menu.lineAt(7), "");
  EXPECT_EQ(menu.lineAt(8), "> 1 warriors selected.");
  EXPECT_EQ(menu.lineAt(9), "> Warrior [1]: Select your warrior's class...");
  EXPECT_EQ(menu.lineAt(10), "    [1] Barbarian < [ENTER]");
  EXPECT_EQ(menu.lineAt(11), "    [2] Knight");
  EXPECT_EQ(menu.lineAt(12), "    [3] Mage");
  EXPECT_EQ(menu.lineAt(13), "    [4] Ranger");
  // Lines 0 to 5 hold the title and the keys, above the entries.
  EXPECT_EQ(menu.lineAt(0), "GLOAMFELL BOOT CONSOLE");
  EXPECT_NE(menu.lineAt(2).find("[ENTER]"), std::string::npos);
  EXPECT_NE(menu.lineAt(4).find("[ESC]"), std::string::npos);
  EXPECT_FALSE(menu.done());

  // Up from Barbarian wraps to Ranger; Down from Ranger back to Barbarian, then Knight.
  const struct {
    SDL_Scancode key;
    int build;
  } moves[] = {{SDL_SCANCODE_UP, 3},
               {SDL_SCANCODE_UP, 2},
               {SDL_SCANCODE_DOWN, 3},
               {SDL_SCANCODE_DOWN, 0},
               {SDL_SCANCODE_DOWN, 1}};
  for (const auto& m : moves) {
    tapKey(menu, m.key);
    EXPECT_EQ(menu.builds()[0], m.build);
  }
  EXPECT_EQ(menu.lineAt(11), "    [2] Knight < [ENTER]");
  EXPECT_FALSE(menu.done());
  PushKey(SDL_SCANCODE_RETURN, true);
  frame(menu);
  EXPECT_TRUE(menu.done());
  EXPECT_EQ(menu.warriors(), 1);
  EXPECT_TRUE(menu.cooperation());
}

TEST_F(BootMenuTest, TwoPadsOfferContestsAndCooperationAndUpWraps) {
  ASSERT_TRUE(plugPads(2)) << SDL_GetError();
  BootMenu menu(platform::JoyCount());
  EXPECT_EQ(menu.maxPlayers(), 3);
  frame(menu);
  const std::vector<std::string> entries = {
      "    2 WARRIOR VS",   "    3 WARRIOR VS",   "    1 WARRIOR COOP < [ENTER]",
      "    2 WARRIOR COOP", "    3 WARRIOR COOP",
  };
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(menu.lineAt(6 + int(i)), entries[i]);
  EXPECT_EQ(menu.lineAt(11), "");
  EXPECT_EQ(menu.highlight(), 4);

  // Up twice reaches the first entry, a third Up wraps to the last; Down there wraps to the first.
  const int highlights[] = {3, 2, 6};
  for (int expected : highlights) {
    tapKey(menu, SDL_SCANCODE_UP);
    EXPECT_EQ(menu.highlight(), expected);
  }
  EXPECT_EQ(menu.lineAt(10), "    3 WARRIOR COOP < [ENTER]");
  tapKey(menu, SDL_SCANCODE_DOWN);
  EXPECT_EQ(menu.highlight(), 2);
  EXPECT_EQ(menu.stage(), 0);
}

TEST_F(BootMenuTest, PadsMoveOnceEachTimeTheyLeaveTheMiddle) {
  ASSERT_TRUE(plugPads(2)) << SDL_GetError();
  BootMenu menu(2);
  frame(menu);
  // Held down for several frames: one step.
  pad(0).Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  for (int i = 0; i < 5; ++i) frame(menu);
  EXPECT_EQ(menu.highlight(), 5);
  pad(0).Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  frame(menu);
  // The stick up past half its travel: one step back.
  pad(0).Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  frame(menu);
  frame(menu);
  EXPECT_EQ(menu.highlight(), 4);
  pad(0).Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  frame(menu);
  // Straight right or left on the D-pad is neither up nor down.
  for (auto side : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_LEFT}) {
    pad(0).Button(side, true);
    frame(menu);
    frame(menu);
    pad(0).Button(side, false);
    frame(menu);
  }
  EXPECT_EQ(menu.highlight(), 4);
  // The second pad does not choose the number.
  pad(1).Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  frame(menu);
  pad(1).Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  EXPECT_EQ(menu.highlight(), 4);
}

// Three warriors in a contest: warrior 1 on pad 0, warrior 2 on pad 1, warrior 3 on the keyboard.
TEST_F(BootMenuTest, EachWarriorConfirmsWithAFreshPress) {
  ASSERT_TRUE(plugPads(2)) << SDL_GetError();
  BootMenu menu(2);
  frame(menu);
  tapKey(menu, SDL_SCANCODE_UP);
  ASSERT_EQ(menu.warriors(), 3);
  ASSERT_FALSE(menu.cooperation());

  // Enter held into the next step chooses the number but not warrior 1's build.
  PushKey(SDL_SCANCODE_RETURN, true);
  for (int i = 0; i < 4; ++i) frame(menu);
  EXPECT_EQ(menu.stage(), 1);
  EXPECT_EQ(menu.lineAt(12), "> 3 warriors selected.");
  EXPECT_EQ(menu.lineAt(13), "> Warrior [1]: Select your warrior's class...");
  PushKey(SDL_SCANCODE_RETURN, false);
  frame(menu);
  EXPECT_EQ(menu.stage(), 1);

  // Warrior 1 picks on pad 0: D-pad up wraps to Ranger.
  pad(0).Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  frame(menu);
  pad(0).Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  frame(menu);
  EXPECT_EQ(menu.lineAt(17), "    [4] Ranger < [ENTER]");
  padButtonA(menu, pad(0));
  EXPECT_EQ(menu.stage(), 2);

  // Warrior 2 on pad 1: pad 0's button no longer counts; the stick down picks Knight.
  padButtonA(menu, pad(0));
  EXPECT_EQ(menu.stage(), 2);
  pad(1).Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  frame(menu);
  pad(1).Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  frame(menu);
  // Button A held across the advance confirms once only.
  pad(1).Button(SDL_CONTROLLER_BUTTON_A, true);
  for (int i = 0; i < 4; ++i) frame(menu);
  EXPECT_EQ(menu.stage(), 3);
  EXPECT_FALSE(menu.done());
  pad(1).Button(SDL_CONTROLLER_BUTTON_A, false);
  frame(menu);

  // Warrior 3 has no pad: the keyboard picks Mage and ends the menu.
  tapKey(menu, SDL_SCANCODE_DOWN);
  tapKey(menu, SDL_SCANCODE_DOWN);
  EXPECT_FALSE(menu.done());
  PushKey(SDL_SCANCODE_RETURN, true);
  frame(menu);
  EXPECT_TRUE(menu.done());
  EXPECT_EQ(menu.builds(), (std::vector<int>{3, 1, 2}));
}

// More pads than there are player looks and HUD corners: four warriors at most.
TEST_F(BootMenuTest, FivePadsOfferFourWarriorsAtMost) {
  ASSERT_TRUE(plugPads(5)) << SDL_GetError();
  BootMenu menu(platform::JoyCount());
  EXPECT_EQ(menu.maxPlayers(), 4);
  EXPECT_EQ(menu.builds().size(), 4u);
  frame(menu);
  EXPECT_EQ(menu.lineAt(6), "    2 WARRIOR VS");
  EXPECT_EQ(menu.lineAt(8), "    4 WARRIOR VS");
  EXPECT_EQ(menu.lineAt(9), "    1 WARRIOR COOP < [ENTER]");
  EXPECT_EQ(menu.lineAt(12), "    4 WARRIOR COOP");
  EXPECT_EQ(menu.lineAt(13), "");
  tapKey(menu, SDL_SCANCODE_UP);
  EXPECT_EQ(menu.warriors(), 4);
  EXPECT_FALSE(menu.cooperation());
}

// ---- On a real display ----

// The game's display opened in a temporary data folder holding the font.
class BootMenuScreen : public BootMenuTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GF_NO_DISPLAY("no X display (run under xvfb-run)");
    BootMenuTest::SetUp();
    dir_.emplace("gf_menu");
    working_.emplace(dir_->path());
    std::filesystem::create_directories("gfx/gui");
    std::filesystem::copy_file(std::filesystem::path(GF_DATA_DIR) / "gfx/gui/Topaz.ttf",
                               "gfx/gui/Topaz.ttf");
    std::ofstream("setup.ini") << "width=800\nheight=640\nHIdpi=1\n";
    openGameDisplay("setup.ini");
  }
  void TearDown() override {
    if (!working_) return;
    BootMenuTest::TearDown();
    working_.reset();
    dir_.reset();
  }
  // Made once a display is known to be there.
  std::optional<testsupport::TempFolder> dir_;
  std::optional<testsupport::WorkingFolder> working_;
};

// The leftmost and rightmost white pixel columns in the band of text row `row`; -1 when none.
std::pair<int, int> whiteSpan(int row, int lineHeight) {
  const int top = 16 + row * lineHeight;
  const testdisplay::Rows band = testdisplay::ReadRows(top, lineHeight);
  int left = -1, right = -1;
  for (int y = top; y < top + lineHeight; ++y)
    for (int x = 0; x < band.width; ++x) {
      const auto p = band.at(x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
        if (left < 0 || x < left) left = x;
        right = std::max(right, x);
      }
    }
  return {left, right};
}

TEST_F(BootMenuScreen, BlueScreenWithTheMenuLinesAtTheirRows) {
  ASSERT_TRUE(platform::DisplayOpen());
  ASSERT_EQ(platform::JoyCount(), 0);
  BootMenu menu(0);
  frame(menu);
  frame(menu);
  drawBootMenu(menu);
  EXPECT_PIXEL(4, 4, 25, 84, 174);
  EXPECT_PIXEL(790, 630, 25, 84, 174);

  const int t = (platform::TextHeight("a") + 1) * 2;
  // Each drawn row's white text starts after its leading blanks and ends where its text ends.
  for (int row : {6, 8, 10}) {
    SCOPED_TRACE(menu.lineAt(row));
    const std::string text = menu.lineAt(row);
    const std::string lead = text.substr(0, text.find_first_not_of(' '));
    const auto [left, right] = whiteSpan(row, t);
    ASSERT_GE(left, 0);
    EXPECT_NEAR(left, 16 + 2 * platform::TextWidth(lead), 2 * 8);
    EXPECT_NEAR(right, 16 + 2 * platform::TextWidth(text), 2 * 8);
  }
  EXPECT_EQ(whiteSpan(7, t).first, -1) << "nothing between the entry and the selection";
  EXPECT_EQ(whiteSpan(14, t).first, -1) << "nothing below the builds";
  platform::Flip();
}

// The whole menu as start-up runs it: a press of Enter ends it and sets the match.
TEST_F(BootMenuScreen, ChooseGameTypeSetsTheMatch) {
  ASSERT_EQ(platform::JoyCount(), 0);
  platform::ConsoleCapture console;
  // Pressed and released until the menu ends: each confirmation wants a fresh press.
  std::atomic<bool> inMenu{true};
  std::thread presser([&inMenu] {
    for (bool down = true; inMenu; down = !down) {
      PushKey(SDL_SCANCODE_RETURN, down);
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
  });
  chooseGameType();
  inMenu = false;
  presser.join();
  EXPECT_EQ(World::MAX_PLAYERS, 1);
  EXPECT_EQ(World::numberOfPlayers, 1);
  EXPECT_EQ(World::chosenBuild, std::vector<int>{0});
  EXPECT_EQ(gameMode, 1);
  EXPECT_EQ(console.lines(), std::vector<std::string>{"GM:1"});
}

}  // namespace
