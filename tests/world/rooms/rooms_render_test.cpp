// The game's start as the player sees it: the title screen, then the rooms around (50, 50) drawn as
// textured meshes under the tilted camera, with fog and the ground plane; Backspace switches to
// edit mode, where a neighbour without a file of its own shows half transparent. Runs under a
// virtual X server with software OpenGL and reads back real pixels; without a display it skips
// (fails under CI).

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include "tests/support/png_files.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/commands.h"
#include "engine/render/global.h"
#include "engine/resources/mesh.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "tests/world/streaming_support.h"
#include "tests/world/world_test_support.h"
#include "tests/support/display_required.h"

namespace {

// A w by h PNG of one opaque colour.
bool writeColourPng(const std::string& path, int w, int h, int r, int g, int b) {
  const std::uint32_t colour =
      0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
  return testfiles::WritePixelPng(
      path, w, h, [=](int, int) { return colour; }, false);
}

class RoomsOnScreen : public worldtest::WorkFolder {
 protected:
  static constexpr int kWidth = 1024, kHeight = 768;

  static void SetUpTestSuite() {
    if (!TGlobal::display_open) {
      TGlobal::VexelInit();
      TGlobal::Graphics3D(kWidth, kHeight, 32, 0, 60);
    }
  }
  void SetUp() override {
    if (!TGlobal::display_open) GF_NO_DISPLAY("no display");
    // The suite before closed its display (FreshState), so this one is the suite's own.
    ASSERT_EQ(platform::GraphicsWidth(), kWidth);
    ASSERT_EQ(platform::GraphicsHeight(), kHeight);
    WorkFolder::SetUp();
    reset_ = true;
  }
  void TearDown() override {
    if (reset_) WorkFolder::TearDown();
  }

  static std::array<int, 3> pixel(int x, int y) {
    unsigned char rgba[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
  static void pushKey(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static void frame(World& w) {
    platform::PollEvents();
    w.update();
    w.draw();
    EndTarv2D();
  }

  bool reset_ = false;  // SetUp got as far as the reset
};

}  // namespace

TEST_F(RoomsOnScreen, TitleThenRoomsWithFogAndGroundAndTheEditSwitch) {
  // Tile sheet 0 all red; the title all green; the current room and the room north have files.
  std::filesystem::create_directories("gfx/gui");
  ASSERT_TRUE(writeColourPng("gfx/tiles/tiles1.png", 1024, 1024, 255, 0, 0));
  for (int n = 2; n <= 4; ++n)
    ASSERT_TRUE(
        writeColourPng("gfx/tiles/tiles" + std::to_string(n) + ".png", 256, 256, 0, 0, 255));
  ASSERT_TRUE(writeColourPng("gfx/gui/titlescreen.png", 64, 64, 0, 255, 0));
  ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(4), "map/template.map"));
  ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(4), worldtest::roomPath(50, 50)));
  ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(4), worldtest::roomPath(50, 49)));

  cam = TCamera::CreateCamera(nullptr);
  world = World::init(50, 50);
  ASSERT_EQ(currentRoom, world->mapAt(50, 50));

  for (int f = 0; f < 13; ++f) frame(*world);
  // The current room ahead of the tilted camera is red, faded toward the sea fog with distance:
  // nearly pure near the camera, paler at the far end of the room north (which has a file).
  const auto nearRoom = pixel(kWidth / 2, 600);
  EXPECT_GT(nearRoom[0], 230);
  EXPECT_LT(nearRoom[1], 60);
  const auto farRoom = pixel(kWidth / 2, 5);
  EXPECT_GT(farRoom[0], farRoom[1]);
  EXPECT_GT(farRoom[1], nearRoom[1] + 50) << "fogged";
  // North-west has no file: hidden, so the ground shows there, far off and so nearly in the
  // sea's fog colour (182, 233, 255), a little toward its own (102, 153, 255).
  const auto corner = pixel(10, 10);
  EXPECT_GT(corner[0], 150);
  EXPECT_LE(corner[0], 182);
  EXPECT_GT(corner[1], 200);
  EXPECT_LE(corner[1], 233);
  EXPECT_NEAR(corner[2], 255, 3);

  // The room east of the current one has no file: hidden in play mode.
  const auto east = world->mapAt(51, 50);
  ASSERT_NE(east->worldMesh, nullptr);
  EXPECT_TRUE(east->worldMesh->Hidden());
  EXPECT_FALSE(world->mapAt(50, 49)->worldMesh->Hidden());

  // Backspace: edit mode; the neighbour without a file is shown half transparent.
  pushKey(SDL_SCANCODE_BACKSPACE, true);
  frame(*world);
  pushKey(SDL_SCANCODE_BACKSPACE, false);
  EXPECT_EQ(EditState::mode, EditState::MODE_EDIT);
  EXPECT_EQ(Map::generatedPickArray, 1);
  frame(*world);
  EXPECT_FALSE(east->worldMesh->Hidden());
  EXPECT_FLOAT_EQ(east->worldMesh->brush.alpha, 0.5f);
  // The north-west room now shows, half transparent red over the fog-coloured ground.
  const auto faded = pixel(10, 10);
  EXPECT_GT(faded[0], corner[0] + 10);
  EXPECT_LT(faded[1], corner[1] - 40);
  EXPECT_EQ(currentRoom->worldMesh->pick_mode, 0);

  // And back to play.
  pushKey(SDL_SCANCODE_BACKSPACE, true);
  frame(*world);
  pushKey(SDL_SCANCODE_BACKSPACE, false);
  frame(*world);
  EXPECT_EQ(EditState::mode, EditState::MODE_PLAY);
  EXPECT_TRUE(east->worldMesh->Hidden());
  EXPECT_EQ(currentRoom->worldMesh->pick_mode, 2);
}

TEST_F(RoomsOnScreen, TopDownViewDrawsTilesOutlinesAndTheSelectionCorner) {
  ASSERT_TRUE(writeColourPng("gfx/tiles/tiles1.png", 1024, 1024, 255, 0, 0));
  for (int n = 2; n <= 4; ++n)
    ASSERT_TRUE(
        writeColourPng("gfx/tiles/tiles" + std::to_string(n) + ".png", 256, 256, 0, 0, 255));
  Plane::loadTiles();
  auto room = worldtest::roomOf(4, 32, 32);
  room->activePlane()->t(3, 3) = 0;  // an empty cell draws nothing
  room->activePlane()->reloadTiles();
  setCurrentRoom(room);
  EditState::mode = EditState::MODE_EDIT;
  EditState::viewMode = EditState::VIEW_TOPDOWN;
  EditState::sX = EditState::sY = 1;
  viewZoom = 4;  // a cell is 64 pixels
  cameraTargetX = cameraTargetZ = 0;

  platform::SetClsColor(0, 0, 0);
  platform::Cls();
  BeginTarv2D();
  room->draw();
  EndTarv2D();
  const auto tile = pixel(32 + 64 * 2, 32 + 64 * 2);
  const auto empty = pixel(32 + 64 * 3, 32 + 64 * 3);
  const auto leftEdge = pixel(0, 32 + 64 * 2);
  const auto cornerEdge = pixel(64 + 32, 64);

  EXPECT_EQ(tile, (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(empty, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(leftEdge, (std::array<int, 3>{255, 255, 255})) << "the layer's left outline";
  EXPECT_NEAR(cornerEdge[0], 255, 2);
  EXPECT_NEAR(cornerEdge[1], 130, 2);
  EXPECT_NEAR(cornerEdge[2], 130, 2);
}
