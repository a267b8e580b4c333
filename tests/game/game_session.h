// The game run by a test in a temporary data folder, one frame of the frame loop at a time, with
// keys pressed through real SDL events: the folder, the start-up in place of the boot menu, frames
// and held keys. Needs a display (run under xvfb-run); without one the test is skipped, or fails
// in a CI run.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/game_state.h"
#include "game/startup.h"
#include "platform/input.h"
#include "tests/support/display_required.h"
#include "tests/support/fresh_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_input.h"
#include "world/program_state.h"
#include "world/world.h"

namespace gametest {

class GameSession : public FreshState<resetGameState> {
 protected:
  // Without an X display, skips the test (fails it in a CI run); otherwise starts from the
  // program's state as at launch, makes an empty temporary folder and works in it. A subclass
  // writes its data files there after calling this (and returns at once when IsSkipped() or
  // HasFatalFailure()).
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GF_NO_DISPLAY("no X display (run under xvfb-run)");
    FreshState::SetUp();
    dir_.emplace("gf_game");
    working_.emplace(dir_->path());
  }
  // Lets go of every key the test still holds, removes the folder and puts the program's state
  // back as at launch.
  void TearDown() override {
    for (SDL_Scancode sc : held_) testinput::PushKey(sc, false);
    platform::PollEvents();
    if (!working_) return;
    working_.reset();
    dir_.reset();
    FreshState::TearDown();
  }

  // The start-up in place of the boot menu: the display from setup.ini, `beforeTheMenu` (what
  // the start-up does between the display and the menu, when the test wants it), then a match of
  // one warrior per entry of `builds` in mode `mode` (0 contest, 1 cooperation). The console lines
  // of the start-up are answered, not shown.
  static std::string startGame(const std::vector<int>& builds, int mode,
                               const std::function<void()>& beforeTheMenu = {}) {
    testing::internal::CaptureStdout();
    registerGameHooks();
    openGameDisplay("setup.ini");
    if (beforeTheMenu) beforeTheMenu();
    World::MAX_PLAYERS = int(builds.size());
    World::numberOfPlayers = int(builds.size());
    World::chosenBuild = builds;
    gameMode = mode;
    startWorld();
    return testing::internal::GetCapturedStdout();
  }

  // Pending events into the platform's state, then one frame of the frame loop.
  static void frame() {
    platform::PollEvents();
    runFrame();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Presses or releases a key, read into the platform's state at once; a key still held at the
  // end of the test is released then.
  void key(SDL_Scancode sc, bool down) {
    testinput::PushKey(sc, down);
    if (down) held_.push_back(sc);
    platform::PollEvents();
  }
  // A fresh press: down for one frame, then up.
  void tap(SDL_Scancode sc) {
    key(sc, true);
    frame();
    key(sc, false);
  }

  // Made once a display is known to be there.
  std::optional<testsupport::TempFolder> dir_;
  std::optional<testsupport::WorkingFolder> working_;
  std::vector<SDL_Scancode> held_;
};

}  // namespace gametest
