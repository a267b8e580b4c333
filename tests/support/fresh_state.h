// The one way a test starts from the program as at launch: a fixture that calls the reset of the
// test's own library before and after each test. Each library's reset puts its program-wide state
// back and calls the reset of the library below it, so
//
//   class LootTest : public FreshState<resetCreaturesState> {};
//
// starts each test with no creature, world or engine state left by the one before, and leaves none
// behind. A fixture that does more in SetUp or TearDown calls FreshState's first in SetUp and last
// in TearDown. A test may still set a field as its own precondition: the reset after it puts the
// field back.
//
// The resets keep an open display, which takes long to open: a rendering fixture opens it once for
// its suite. When the suite ends, FreshState closes it and resets once more, so that the next
// suite starts without a display, as at launch (a fixture with a TearDownTestSuite of its own
// calls FreshState's last).
//
// The resets: resetEngineState (engine/engine_state.h), resetWorldState (world/world_state.h),
// resetCreaturesState (creatures/creatures_state.h), resetEditorState (editor/editor_state.h),
// resetGameState (game/game_state.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/display.h"

template <void (*Reset)()>
class FreshState : public testing::Test {
 protected:
  static void TearDownTestSuite() {
    platform::CloseDisplay();
    Reset();
  }
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
};

// Whether anything a test kept only weak links to outlived a reset.
inline bool AnyAlive(const std::vector<std::weak_ptr<void>>& links) {
  return std::ranges::any_of(links, [](const std::weak_ptr<void>& w) { return !w.expired(); });
}
