// What the screen shows around the editor's top-down view, on the starter world, driven by real
// SDL events through the frame loop and judged by pixels read back from the frames drawn: play
// after the top-down view shows the world as it now is, framed as at the match's start, and every
// frame of the top-down view starts from a cleared screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <utility>
#include <string>

#include "creatures/players/player.h"
#include "editor/editor.h"
#include "editor/gui/gui.h"
#include "engine/handles.h"
#include "engine/resources/mesh.h"
#include "engine/resources/surface.h"
#include "platform/display.h"
#include "tests/game/editor_session.h"
#include "tests/platform/display_test_support.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/rooms/plane.h"
#include "world/world.h"

namespace {

using testdisplay::Rows;

// Pixels of the frame inside the box [x0, x1) x [y0, y1), every `step` pixels, that differ from the
// colour by more than 2 in a channel.
int pixelsOtherThan(const Rows& f, const std::array<int, 3>& colour, int x0, int y0, int x1, int y1,
                    int step) {
  int other = 0;
  for (int y = y0; y < y1; y += step)
    for (int x = x0; x < x1; x += step)
      if (!testdisplay::Near(f.at(x, y), colour, 2)) ++other;
  return other;
}

// Pixels of the band between rows y0 and y1 that differ between two frames.
int pixelsChanged(const Rows& a, const Rows& b, int y0, int y1) {
  int changed = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y)) ++changed;
  return changed;
}

// Whether the room's mesh has the top of cell (x, y) of its active layer at `level`.
bool meshHasTopAt(const Map& room, int x, int y, int level) {
  if (!room.worldMesh) return false;
  const int h = room.activePlane()->h;
  for (const auto& surface : *room.worldMesh->surf_list)
    for (int q = 0; q + 3 < surface->no_verts; q += 4) {
      bool top = true;
      for (int c = q; c < q + 4 && top; ++c)
        top = surface->VertexY(c) == float(level) && surface->VertexX(c) >= float(x) &&
              surface->VertexX(c) <= float(x + 1) && surface->VertexZ(c) >= float(h - y) &&
              surface->VertexZ(c) <= float(h - y + 1);
      if (top) return true;
    }
  return false;
}

// The editor on a copy of the starter world, with the build's pictures, at 1280 x 1024, in edit
// mode in the 3D view.
class EditorView : public EditorSession {
 protected:
  void writeDataFiles() override {
    const std::filesystem::path data = GF_DATA_DIR;
    std::filesystem::remove_all("map");
    std::filesystem::copy(data / "map", "map", std::filesystem::copy_options::recursive);
    std::filesystem::remove_all("gfx");
    std::filesystem::create_directory_symlink(data / "gfx", "gfx");
  }

  // In the top-down view, raises the cell of the current room under a point clear of the pages'
  // widgets to height 9 with a click (height mode), as an author does; answers the cell.
  static std::pair<int, int> raiseACell(const Map& room) {
    key(SDL_SCANCODE_EQUALS);
    EXPECT_EQ(Editor::paintMode, Editor::PAINT_HEIGHT);
    key(SDL_SCANCODE_9);
    moveMouse(700, 600);
    frame();
    EXPECT_EQ(EditState::inGUI, 0);
    const int x = EditState::xM, y = EditState::yM;
    EXPECT_NE(room.activePlane()->th(x, y), 9);
    button(700, 600, true);
    frame();
    button(700, 600, false);
    frame();
    EXPECT_EQ(room.activePlane()->th(x, y), 9);
    EXPECT_FALSE(meshHasTopAt(room, x, y, 9)) << "the top-down view built a mesh";
    return {x, y};
  }
};

// Backspace from the top-down view: play shows the 3D scene around the warrior at once, the
// room's mesh holds what was painted in the top-down view, the world stays in the warrior's room
// and a held arrow moves the warrior on screen. Before, play stayed in the top-down view, which
// renders no scene: the editor's last picture stayed under the HUD and no key changed a pixel.
TEST_F(EditorView, PlayAfterTheTopDownViewShowsTheWorldAsItNowIs) {
  Player& warrior = *World::players.at(0);
  const int roomX = World::wX, roomY = World::wY;
  const std::shared_ptr<Map> room = currentRoom;
  ASSERT_NE(room, nullptr);

  key(SDL_SCANCODE_V);
  ASSERT_EQ(EditState::viewMode, EditState::VIEW_TOPDOWN);
  const auto [cellX, cellY] = raiseACell(*room);

  key(SDL_SCANCODE_BACKSPACE);
  ASSERT_EQ(EditState::mode, EditState::MODE_PLAY);
  EXPECT_EQ(EditState::viewMode, EditState::VIEW_3D);
  frames(3);
  EXPECT_EQ(World::wX, roomX) << "the world moved a room";
  EXPECT_EQ(World::wY, roomY) << "the world moved a room";
  EXPECT_TRUE(meshHasTopAt(*room, cellX, cellY, 9)) << "the painted cell is not in the mesh";

  // Below the HUD and above the bottom corners, the frames while the warrior walks right differ.
  const Rows before = testdisplay::ReadFrame();
  const float x = warrior.x;
  keyEvent(SDL_SCANCODE_RIGHT, true);
  frames(40);
  keyEvent(SDL_SCANCODE_RIGHT, false);
  frame();
  const Rows after = testdisplay::ReadFrame();
  EXPECT_GT(warrior.x, x + 20);
  const int band = H / 2;
  EXPECT_GT(pixelsChanged(before, after, H / 4, H / 4 + band), W * band / 10)
      << "the screen did not follow the warrior";
}

// A room painted in the top-down view and then left for another (Left Shift with D) is rebuilt
// with its new cell as soon as the 3D view shows it, not only the room that is current then.
TEST_F(EditorView, ARoomPaintedInTheTopDownViewIsRebuiltWhenThe3DViewShowsIt) {
  const std::shared_ptr<Map> room = currentRoom;
  ASSERT_NE(room, nullptr);
  key(SDL_SCANCODE_V);
  const auto [cellX, cellY] = raiseACell(*room);
  const int roomX = World::wX;
  chord(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_D);
  ASSERT_EQ(World::wX, roomX + 1);
  ASSERT_NE(currentRoom, room);

  key(SDL_SCANCODE_V);
  ASSERT_EQ(EditState::viewMode, EditState::VIEW_3D);
  frames(2);
  EXPECT_TRUE(meshHasTopAt(*room, cellX, cellY, 9)) << "the room to the west kept its old mesh";
}

// The top-down view renders no scene, which is what cleared the frame: every frame of it now
// starts from the clear colour, whatever an earlier page drew. Beyond the room's edge (zoomed out,
// on the map page) and beside the palette (on the tile page) the screen shows the clear colour
// where the world page's black panel was drawn before.
TEST_F(EditorView, EveryFrameOfTheTopDownViewStartsFromAClearedScreen) {
  const std::array<int, 3> clear = {25, 84, 174};
  struct Case {
    SDL_Scancode page;
    int zoomOuts;  // Q hits, each lowering the zoom by 1 (from 4)
    int x0, y0, x1, y1;
  };
  for (const Case& c : {Case{SDL_SCANCODE_Y, 3, 560, 560, 1000, 880},
                        Case{SDL_SCANCODE_T, 0, 300, 830, 1000, 900}}) {
    SCOPED_TRACE(c.page == SDL_SCANCODE_Y ? "map page, zoomed out" : "tile page");
    if (EditState::viewMode == EditState::VIEW_3D) key(SDL_SCANCODE_V);
    ASSERT_EQ(EditState::viewMode, EditState::VIEW_TOPDOWN);
    key(SDL_SCANCODE_I);
    ASSERT_EQ(GUI::activeGUI, Editor::worldGUI);
    frames(3);
    key(c.page);
    for (int i = 0; i < c.zoomOuts; ++i) key(SDL_SCANCODE_Q);
    frames(150);  // the zoom eases a twentieth of the way a frame
    moveMouse(W - 10, H / 2);
    frame();
    const Rows f = testdisplay::ReadFrame();
    EXPECT_EQ(pixelsOtherThan(f, clear, c.x0, c.y0, c.x1, c.y1, 10), 0);
  }
}

// The game on the starter world in play, from the match's first frame.
class PlayFraming : public EditorView {
 protected:
  PlayFraming() { startInEditMode = false; }

  // What the screen shows three seconds on, when the camera has settled on the warrior.
  static Rows threeSecondsOn() {
    frames(180);
    return testdisplay::ReadFrame();
  }
  static float pitch() { return EntityPitch(cam); }
};

// Every way back into play frames the warrior as the match's start did: three seconds on, the
// screen is as near the match's first picture after a visit to the top-down view, or after the
// debugging tilt, as after a plain Backspace, Backspace. Before, play after the top-down view
// kept the editor's steeper look for the rest of the session.
TEST_F(PlayFraming, PlayAfterTheEditorIsFramedAsAtTheMatchsStart) {
  ASSERT_EQ(EditState::mode, EditState::MODE_PLAY);
  const Rows start = threeSecondsOn();
  EXPECT_NEAR(pitch(), kPlayCameraPitch, 0.01f);

  key(SDL_SCANCODE_BACKSPACE);
  key(SDL_SCANCODE_BACKSPACE);
  const int plain = pixelsChanged(start, threeSecondsOn(), 0, H);

  // The editor's 3D view after V, twice, looks down at 35 degrees; play, at the start's angle,
  // pans from where V put the target, as it does after any move in the editor's 3D view.
  key(SDL_SCANCODE_BACKSPACE);
  key(SDL_SCANCODE_V);
  key(SDL_SCANCODE_V);
  ASSERT_EQ(EditState::viewMode, EditState::VIEW_3D);
  EXPECT_NEAR(pitch(), 35, 0.01f);
  key(SDL_SCANCODE_BACKSPACE);
  EXPECT_NEAR(pitch(), kPlayCameraPitch, 0.01f);
  frames(180);

  key(SDL_SCANCODE_BACKSPACE);
  key(SDL_SCANCODE_V);
  ASSERT_EQ(EditState::viewMode, EditState::VIEW_TOPDOWN);
  key(SDL_SCANCODE_BACKSPACE);
  ASSERT_EQ(EditState::mode, EditState::MODE_PLAY);
  const int afterTheTopDownView = pixelsChanged(start, threeSecondsOn(), 0, H);

  // The debugging tilt holds in play until play begins again.
  chord(SDL_SCANCODE_LALT, SDL_SCANCODE_D);
  EXPECT_NEAR(pitch(), kPlayCameraPitch - 1, 0.01f);
  frames(5);
  EXPECT_NEAR(pitch(), kPlayCameraPitch - 1, 0.01f);
  key(SDL_SCANCODE_BACKSPACE);
  key(SDL_SCANCODE_BACKSPACE);
  const int afterTheTilt = pixelsChanged(start, threeSecondsOn(), 0, H);

  const int slack = W * H / 100;
  EXPECT_LE(afterTheTopDownView, plain + slack) << "plain " << plain;
  EXPECT_LE(afterTheTilt, plain + slack) << "plain " << plain;
}

// A room change in the top-down view (here Left Shift with W), then Backspace: the restart puts
// the warrior and the world back, and play's first frame already frames the warrior, where before
// the camera was placed from the warrior's place before the restart and panned back over a second
// and a half.
TEST_F(PlayFraming, LeavingTheTopDownViewAfterARoomChangeFramesTheWarriorAtOnce) {
  frames(180);  // the camera on the warrior, and the world in its room
  const int roomX = World::wX, roomY = World::wY;
  key(SDL_SCANCODE_BACKSPACE);
  key(SDL_SCANCODE_V);
  chord(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_W);
  ASSERT_EQ(World::wY, roomY - 1);

  key(SDL_SCANCODE_BACKSPACE);
  ASSERT_EQ(EditState::mode, EditState::MODE_PLAY);
  EXPECT_EQ(World::wX, roomX);
  EXPECT_EQ(World::wY, roomY);
  const float x = cameraTargetX, z = cameraTargetZ;
  frames(90);
  EXPECT_NEAR(cameraTargetX, x, 4);
  EXPECT_NEAR(cameraTargetZ, z, 4);
  EXPECT_EQ(World::wY, roomY) << "the camera's target moved the world";
}

}  // namespace
