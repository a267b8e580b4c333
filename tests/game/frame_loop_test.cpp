// The start-up and the frame loop on a real display (under a virtual X server), from a data
// folder with no data files but the template room: the display size from setup.ini, the console
// lines for missing files, the "Sprites:" and "Entities:" counts every 100 frames, the room-shift
// keys and Escape.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/handles.h"
#include "engine/scene/camera.h"
#include "engine/scene/entity.h"
#include "engine/resources/mesh.h"
#include "platform/bank.h"
#include "platform/display.h"
#include "platform/input.h"
#include "world/edit_state.h"
#include "game/frame_loop.h"
#include "game/hud_notice.h"
#include "world/rooms/map.h"
#include "world/program_state.h"
#include "game/startup.h"
#include "world/world.h"
#include "tests/game/game_session.h"
#include "tests/world/streaming_support.h"

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using testinput::PushKey;

// Enter pressed and released again and again while `inMenu` holds, so that the boot menu starts
// the match: it wants a fresh press for each confirmation.
std::thread pressEnterWhile(std::atomic<bool>& inMenu) {
  return std::thread([&inMenu] {
    for (bool down = true; inMenu; down = !down) {
      PushKey(SDL_SCANCODE_RETURN, down);
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
  });
}

// The game started in an empty temporary data folder with a setup.ini of 160 x 120 at scale 2.
class GameLoop : public gametest::GameSession {
 protected:
  void SetUp() override {
    GameSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::ofstream("setup.ini") << "width=160\nheight=120\nHIdpi=2\n";
    // The one data file the game cannot start without: the room that stands in for rooms without
    // a file of their own, here level ground at the walking height, so the players stand on it.
    std::filesystem::create_directory("map");
    ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(World::playHeight), "map/template.map"));
    // In place of the boot menu: one warrior in cooperation.
    startLines_ = splitLines(startGame({0}, 1));
    frameCount = 0;
  }

  // Escape, then Enter again and again in the boot menu until its match starts; answers the
  // console's lines meanwhile.
  static std::string escapeToANewMatch() {
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    platform::PollEvents();
    std::atomic<bool> inMenu{true};
    std::thread presser = pressEnterWhile(inMenu);
    testing::internal::CaptureStdout();
    runFrame();
    const std::string out = testing::internal::GetCapturedStdout();
    inMenu = false;
    presser.join();
    PushKey(SDL_SCANCODE_RETURN, false);
    platform::PollEvents();
    return out;
  }

  std::vector<std::string> startLines_;
};

TEST_F(GameLoop, StartsFromSettingsWithoutDataFiles) {
  ASSERT_TRUE(platform::DisplayOpen());
  EXPECT_EQ(platform::GraphicsWidth(), 320);
  EXPECT_EQ(platform::GraphicsHeight(), 240);
  EXPECT_EQ(retina, 2);
  EXPECT_EQ(DW, 320);
  EXPECT_EQ(DH, 240);
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(World::wX, 50);
  EXPECT_EQ(World::wY, 50);
  EXPECT_EQ(targetZoom, 4);
  // Every missing file is a console line, never a crash.
  const std::string all = [&] {
    std::string s;
    for (const auto& l : startLines_) s += l + "\n";
    return s;
  }();
  EXPECT_NE(all.find("gfx/gui/Topaz.ttf"), std::string::npos) << all;
  EXPECT_NE(all.find("gfx/sprites/Aura.png"), std::string::npos) << all;
  EXPECT_NE(all.find("gfx/sprites/AuraInner.png"), std::string::npos) << all;
  EXPECT_NE(all.find("gfx/gui/titlescreen.png"), std::string::npos) << all;
  EXPECT_NE(all.find("sfx/HeavyAttack1.wav"), std::string::npos) << all;
}

// The camera starts tilted down over the room, and each frame places it from the target.
TEST_F(GameLoop, CameraFollowsTheTarget) {
  EXPECT_FLOAT_EQ(cam->EntityY(), 18);
  EXPECT_NEAR(cam->EntityPitch(), 26, 1e-3);
  EXPECT_FLOAT_EQ(cam->range_near, 15);
  EXPECT_FLOAT_EQ(cam->range_far, 110);
  EXPECT_NEAR(cam->zoom, 1 / std::tan(17.5 * 3.14159265358979 / 180), 1e-4);  // 35-degree view

  // Edit mode: the target stays where it is put, and the camera sits over it.
  EditState::mode = EditState::MODE_EDIT;
  cameraTargetX = 320;
  cameraTargetZ = 480;
  runFrame();
  EXPECT_FLOAT_EQ(cam->EntityX(), 20);
  EXPECT_FLOAT_EQ(cam->EntityZ(), 0);
  EXPECT_FLOAT_EQ(cam->EntityY(), 18);

  // Play mode: the target closes on player 1, who starts in room (49, 49), so the world shifts
  // there as the target crosses the rooms' edges.
  EditState::mode = EditState::MODE_PLAY;
  ASSERT_EQ(World::players.size(), 1u);
  const auto& p = World::players[0];
  ASSERT_TRUE(p->ent);
  for (int f = 0; f < 300; ++f) runFrame();
  EXPECT_EQ(World::wX, 49);
  EXPECT_EQ(World::wY, 49);
  EXPECT_NEAR(cam->EntityX(), p->ent->EntityX(), 0.5);
  EXPECT_NEAR(cam->EntityZ() + 30, p->ent->EntityZ(), 0.5);
}

// Player 1 walks by the arrow keys and the camera keeps it in the middle of the view.
TEST_F(GameLoop, PlayerOneWalksAndTheCameraFollows) {
  const auto& p = World::players.at(0);
  for (int f = 0; f < 300; ++f) runFrame();
  const float x = p->x, y = p->y, camX = cam->EntityX();
  PushKey(SDL_SCANCODE_RIGHT, true);
  platform::PollEvents();
  for (int f = 0; f < 60; ++f) runFrame();
  PushKey(SDL_SCANCODE_RIGHT, false);
  platform::PollEvents();
  EXPECT_NEAR(p->x - x, 60 * p->speed, 0.1);  // summed in floats near 25000
  EXPECT_FLOAT_EQ(p->y, y);
  EXPECT_EQ(p->facing, 1);
  EXPECT_GT(cam->EntityX(), camX + 1);
  for (int f = 0; f < 300; ++f) runFrame();
  EXPECT_NEAR(cam->EntityX(), p->ent->EntityX(), 0.5);
}

TEST_F(GameLoop, PrintsTheCountsOnFramesOneAndOneHundredAndOne) {
  testing::internal::CaptureStdout();
  for (int frame = 1; frame <= 102; ++frame) runFrame();
  const std::vector<std::string> lines = splitLines(testing::internal::GetCapturedStdout());
  // Room builds print lines of their own in between; the rooms' meshes are entities too, and are
  // built over the first frames.
  std::vector<std::string> counts;
  for (const auto& l : lines)
    if (l.rfind("Sprites:", 0) == 0 || l.rfind("Entities:", 0) == 0) counts.push_back(l);
  // Player 1 and the club in its hand are the world's objects (the folder holds no object file).
  ASSERT_EQ(counts.size(), 4u);
  EXPECT_EQ(counts[0], "Sprites:2");
  EXPECT_EQ(counts[1].rfind("Entities:", 0), 0u);
  EXPECT_EQ(counts[2], "Sprites:2");
  EXPECT_EQ(counts[3], "Entities:" + std::to_string(TEntity::entity_list.size()));
  EXPECT_EQ(frameCount, 102);
  EXPECT_GE(TEntity::entity_list.size(), 1u);  // the camera at least
}

// In the editor, where the target does not wrap: Left Shift + W shifts north while the bound holds.
TEST_F(GameLoop, ShiftKeysMoveTheRoomWithinTheGrid) {
  runFrame();
  EditState::mode = EditState::MODE_EDIT;
  const float z = cameraTargetZ;
  World::wY = 1;
  PushKey(SDL_SCANCODE_LSHIFT, true);
  PushKey(SDL_SCANCODE_W, true);
  platform::PollEvents();
  runFrame();
  EXPECT_EQ(World::wY, 0);
  EXPECT_FLOAT_EQ(cameraTargetZ, z + 665.6f);
  EXPECT_EQ(targetZoom, 4);  // the hit went to the shift, not to the zoom

  PushKey(SDL_SCANCODE_W, false);
  PushKey(SDL_SCANCODE_W, true);  // a fresh hit at the northern border does nothing
  platform::PollEvents();
  runFrame();
  EXPECT_EQ(World::wY, 0);
  EXPECT_FLOAT_EQ(cameraTargetZ, z + 665.6f);

  PushKey(SDL_SCANCODE_W, false);
  PushKey(SDL_SCANCODE_LSHIFT, false);
  PushKey(SDL_SCANCODE_W, true);  // W alone raises the zoom target
  platform::PollEvents();
  runFrame();
  EXPECT_EQ(targetZoom, 5);
  PushKey(SDL_SCANCODE_W, false);
  platform::PollEvents();
  EditState::mode = EditState::MODE_PLAY;
}

TEST_F(GameLoop, EscapeReturnsToTheBootMenuAndStartsAgain) {
  runFrame();
  World::wX = 53;
  const std::string out = escapeToANewMatch();
  EXPECT_NE(out.find("GM:1"), std::string::npos) << out;
  EXPECT_NE(out.find("Reusing old player......"), std::string::npos) << out;
  // Back to the start: the rooms are loaded around player 1's start, in room (49, 49).
  EXPECT_EQ(World::wX, 49);
  EXPECT_FLOAT_EQ(World::players.at(0)->x, Player::START_X);
}

// Escape in the editor, then Enter at the boot menu: the new match is played, not edited, with
// the camera back at the start instead of where the editor's panning left it.
TEST_F(GameLoop, MatchChosenAfterEscapeFromTheEditorStartsInPlay) {
  runFrame();
  tap(SDL_SCANCODE_BACKSPACE);
  ASSERT_EQ(EditState::mode, EditState::MODE_EDIT);
  ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  // Panned far to the south-east with the arrow keys.
  PushKey(SDL_SCANCODE_RIGHT, true);
  PushKey(SDL_SCANCODE_DOWN, true);
  platform::PollEvents();
  for (int f = 0; f < 20; ++f) runFrame();
  PushKey(SDL_SCANCODE_RIGHT, false);
  PushKey(SDL_SCANCODE_DOWN, false);
  platform::PollEvents();
  ASSERT_GT(cameraTargetX, kStartCameraTargetX + 50);
  ASSERT_GT(cameraTargetZ, kStartCameraTargetZ + 50);

  const std::string out = escapeToANewMatch();
  EXPECT_NE(out.find("GM:1"), std::string::npos) << out;
  EXPECT_EQ(EditState::mode, EditState::MODE_PLAY);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // The camera goes onto player 1 at its start.
  const auto& p = World::players.at(0);
  EXPECT_FLOAT_EQ(cameraTargetX, p->ent->EntityX() * 16);
  EXPECT_FLOAT_EQ(cameraTargetZ, (60 - p->ent->EntityZ()) * 16);
  EXPECT_EQ(World::wX, 49);

  // The next frame plays: the room's mesh is pickable by its polygons, as in play.
  runFrame();
  ASSERT_NE(currentRoom, nullptr);
  ASSERT_NE(currentRoom->worldMesh, nullptr);
  EXPECT_EQ(currentRoom->worldMesh->pick_mode, 2);
  EXPECT_FLOAT_EQ(cam->EntityX(), cameraTargetX / 16);
}

// Escape from the editor's top-down view, which renders no scene: the new match is played in the
// 3D view, with the room's mesh on screen.
TEST_F(GameLoop, MatchChosenAfterEscapeFromTheTopDownViewIsPlayedIn3D) {
  runFrame();
  tap(SDL_SCANCODE_BACKSPACE);
  ASSERT_EQ(EditState::mode, EditState::MODE_EDIT);
  tap(SDL_SCANCODE_V);
  ASSERT_EQ(EditState::viewMode, EditState::VIEW_TOPDOWN);

  escapeToANewMatch();
  EXPECT_EQ(EditState::mode, EditState::MODE_PLAY);
  EXPECT_EQ(EditState::viewMode, EditState::VIEW_3D);
  EXPECT_NEAR(EntityPitch(cam), kPlayCameraPitch, 0.01f) << "play looks down as at the start";
  runFrame();
  ASSERT_NE(currentRoom, nullptr);
  ASSERT_NE(currentRoom->worldMesh, nullptr);
  EXPECT_EQ(currentRoom->worldMesh->Hidden(), 0);
}

// A notice belongs to the play it appeared in: the match chosen after Escape starts without it,
// and the debugging tilt of the match before is gone too.
TEST_F(GameLoop, ANewMatchAfterEscapeStartsWithoutTheNoticeOrTheTiltOfTheLast) {
  runFrame();
  showHudNotice("gfx/sprites/melee.att was NOT saved: Is a directory");
  PushKey(SDL_SCANCODE_LALT, true);
  PushKey(SDL_SCANCODE_S, true);
  platform::PollEvents();
  for (int f = 0; f < 3; ++f) runFrame();
  PushKey(SDL_SCANCODE_S, false);
  PushKey(SDL_SCANCODE_LALT, false);
  platform::PollEvents();
  ASSERT_NEAR(EntityPitch(cam), kPlayCameraPitch + 3, 0.01f);
  ASSERT_FALSE(hudNotice().text.empty());

  escapeToANewMatch();
  EXPECT_EQ(hudNotice().text, "");
  EXPECT_NEAR(EntityPitch(cam), kPlayCameraPitch, 0.01f);
}

// P stops the loop until P is hit again; nothing runs meanwhile.
TEST_F(GameLoop, PauseHoldsTheLoopUntilPIsHitAgain) {
  runFrame();
  const int before = frameCount;
  PushKey(SDL_SCANCODE_P, true);
  PushKey(SDL_SCANCODE_P, false);
  platform::PollEvents();
  std::atomic<bool> released{false};
  std::atomic<int> countWhilePaused{-1};
  std::thread unpauser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    countWhilePaused = frameCount;
    released = true;
    PushKey(SDL_SCANCODE_P, true);
    PushKey(SDL_SCANCODE_P, false);
  });
  runFrame();
  const bool returnedAfterRelease = released;
  unpauser.join();
  EXPECT_TRUE(returnedAfterRelease);
  EXPECT_EQ(countWhilePaused, before);
  EXPECT_EQ(frameCount, before + 1);
}

// Without any display the program stops with the reason instead of running blind.
TEST(GameStart, NoDisplayEndsWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        openGameDisplay("no-such-setup.ini");
      },
      testing::ExitedWithCode(1), "Could not open a display");
}

}  // namespace
