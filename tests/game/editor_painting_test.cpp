// Painting the room in the 3D view with real mouse and keyboard events through the frame loop,
// checked in the saved room file: brush strokes, flood fill, automatic tiling, the eraser and
// undo, a painted room saved, loaded and saved again, the cell under the pointer behind a world
// object or over no cell, stamp capture, a press that changes the page, and the pointer's marks
// after leaving edit mode.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/gui/tile_button.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "tests/game/editor_session.h"
#include "world/objects/sprite.h"
#include "world/rooms/edit_batch.h"

namespace {

class EditorPainting : public EditorSession {
 protected:
  void SetUp() override {
    EditorSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The camera over the middle of the room, the room seen whole.
    cameraTargetX = 256;
    cameraTargetZ = 736;
    frames(2);
    file_ = "map/" + Map::fileName(World::wX, World::wY);
  }

  Plane& layer() { return *currentRoom->activePlane(); }

  // Window pixel over the top of cell (x, y)'s pick cube.
  void cellPixel(int x, int y, int& px, int& py) {
    const Plane& p = layer();
    const float top = float(p.th(x, y)) * 0.65f + 0.1f;
    CameraProject(cam, float(x) + 0.5f, top, (float(p.h - y) + 0.5f) * 1.3f);
    px = int(ProjectedX());
    py = int(ProjectedY());
  }
  // The pointer goes over cell (x, y), which the editor then has under the pointer.
  void pointAt(int x, int y) {
    int px = 0, py = 0;
    cellPixel(x, y, px, py);
    moveMouse(px, py);
    frame();
    ASSERT_EQ(EditState::xM, x) << "pointer at " << px << "," << py;
    ASSERT_EQ(EditState::yM, y) << "pointer at " << px << "," << py;
  }
  void pressAt(int x, int y, int which = SDL_BUTTON_LEFT) {
    pointAt(x, y);
    int px = 0, py = 0;
    cellPixel(x, y, px, py);
    button(px, py, true, which);
    frame();
    button(px, py, false, which);
    frame();
  }
  // The palette strip's cell (column, row) on the map page.
  void pickTile(int column, int row) { click(W - (17 - column) * 48 + 24, 80 + 48 * row + 24); }

  void save() {
    chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_S);
    answer("Ok");
  }
  // A cell's top tile and height as the saved file holds them (first layer).
  int savedTile(int x, int y) { return intAt(file_, 1024 + 12 + 16 * size_t(x * 32 + y)); }
  int savedHeight(int x, int y) { return intAt(file_, 1024 + 12 + 16 * size_t(x * 32 + y) + 4); }

  // The cells of the edited layer whose top tile differs from `before`'s.
  std::vector<std::pair<int, int>> changedSince(const IntGrid& before) {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < layer().w; ++x)
      for (int y = 0; y < layer().h; ++y)
        if (layer().t(x, y) != before(x, y)) cells.emplace_back(x, y);
    return cells;
  }
  // Whether any pick cube shows the brush's half-transparent highlight.
  static bool anyCellLit() {
    for (int x = 0; x < Map::pickW; ++x)
      for (int y = 0; y < Map::pickH; ++y)
        if (Map::pickCube(x, y)->brush.alpha > 0) return true;
    return false;
  }
  void pressAtPixel(int px, int py) {
    moveMouse(px, py);
    frame();
    button(px, py, true);
    frame();
    button(px, py, false);
    frame();
  }

  static int builds(const std::string& out) {
    int n = 0;
    for (size_t at = out.find("Elapsed build:"); at != std::string::npos;
         at = out.find("Elapsed build:", at + 1))
      ++n;
    return n;
  }

  std::string file_;
};

TEST_F(EditorPainting, FloodFillTakesTheRegionAndOneUndoTakesItBack) {
  // Floor 3 at height 1 with a box of tile 9 from (10, 10) to (16, 15) around it, and one cell
  // inside at height 2.
  Plane& p = layer();
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) p.t(x, y) = 3;
  for (int x = 10; x <= 16; ++x) p.t(x, 10) = p.t(x, 15) = 9;
  for (int y = 10; y <= 15; ++y) p.t(10, y) = p.t(16, y) = 9;
  p.th(13, 12) = 2;
  currentRoom->regen(1, 0);
  frame();

  pickTile(5, 0);
  ASSERT_EQ(EditState::tile1, 5);
  key(SDL_SCANCODE_N);
  ASSERT_EQ(EditState::brushMode, Editor::BRUSH_FLOODFILL);
  const size_t steps = EditBatch::undo.size();
  testing::internal::CaptureStdout();
  pressAt(12, 13);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(EditBatch::undo.size(), steps + 1);
  EXPECT_EQ(builds(out), 1) << out;

  save();
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) {
      const bool inside = x > 10 && x < 16 && y > 10 && y < 15 && !(x == 13 && y == 12);
      const bool wall = (x >= 10 && x <= 16 && (y == 10 || y == 15)) ||
                        (y >= 10 && y <= 15 && (x == 10 || x == 16));
      ASSERT_EQ(savedTile(x, y), inside ? 5 : wall ? 9 : 3) << x << "," << y;
    }

  testing::internal::CaptureStdout();
  chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Z);
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(builds(out), 1) << out;
  EXPECT_EQ(EditBatch::undo.size(), steps);
  EXPECT_EQ(currentRoom->aPlane, 0) << "Ctrl+Z is no Z: the edited layer stays";
  save();
  for (int x = 11; x < 16; ++x)
    for (int y = 11; y < 15; ++y) ASSERT_EQ(savedTile(x, y), 3) << x << "," << y;
}

TEST_F(EditorPainting, EachFrameOfAStrokeIsOneUndoStep) {
  pickTile(5, 0);
  const size_t steps = EditBatch::undo.size();
  int px = 0, py = 0;
  pointAt(4, 20);
  cellPixel(4, 20, px, py);
  button(px, py, true);
  frame();
  for (int x = 5; x <= 6; ++x) {
    cellPixel(x, 20, px, py);
    moveMouse(px, py);
    frame();
  }
  button(px, py, false);
  frame();
  EXPECT_EQ(EditBatch::undo.size(), steps + 3);
  chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Z);
  save();
  EXPECT_EQ(savedTile(4, 20), 5);
  EXPECT_EQ(savedTile(5, 20), 5);
  EXPECT_EQ(savedTile(6, 20), 0);

  // Holding the eraser over a cell erases it once; over empty cells it makes no step.
  const size_t before = EditBatch::undo.size();
  pointAt(5, 20);
  cellPixel(5, 20, px, py);
  button(px, py, true, SDL_BUTTON_RIGHT);
  frames(3);
  button(px, py, false, SDL_BUTTON_RIGHT);
  frame();
  EXPECT_EQ(EditBatch::undo.size(), before + 1);
  EXPECT_EQ(layer().t(5, 20), 0);
}

// An edit in one room undone from the room east of it: the cells of the first come back and its
// mesh is rebuilt beside the current room, one room to the west.
TEST_F(EditorPainting, UndoInAnotherRoomRebuildsThatRoom) {
  pickTile(5, 0);
  const auto painted = currentRoom;
  pressAt(12, 14);
  ASSERT_EQ(painted->planes[0]->t(12, 14), 5);
  const auto meshBefore = painted->worldMesh;
  const int paintedX = World::wX;
  chord(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_D);
  ASSERT_EQ(World::wX, paintedX + 1);
  ASSERT_NE(currentRoom, painted);
  frames(15);  // the rooms that came into view are built, one a frame
  testing::internal::CaptureStdout();
  chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Z);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(painted->planes[0]->t(12, 14), 0);
  EXPECT_EQ(builds(out), 1) << out;
  ASSERT_NE(painted->worldMesh, nullptr);
  EXPECT_NE(painted->worldMesh, meshBefore) << "the mesh still shows the undone cell";
  EXPECT_FLOAT_EQ(EntityX(painted->worldMesh), -32);
  EXPECT_FLOAT_EQ(EntityZ(painted->worldMesh), 0);
}

TEST_F(EditorPainting, AutomaticTilesFollowTheirNeighbours) {
  key(SDL_SCANCODE_T);
  clickButton(Editor::tileGUI, "AUTOTILE");
  ASSERT_EQ(Editor::autoButton->toggled, 1);
  // The tile page's palette: column 0, row 10 is tile 640 on the 64-tile-wide sheet.
  click(W / 2 - 8 * 48 + 24, 40 + 48 * 10 + 24);
  ASSERT_EQ(EditState::tile1, 640);
  key(SDL_SCANCODE_Y);

  pressAt(8, 18);
  EXPECT_EQ(layer().t(8, 18), 640 + 7);  // no neighbour: block row 10, column 7
  pressAt(9, 18);
  save();
  EXPECT_EQ(savedTile(9, 18), 13 * 64 + 2);  // a neighbour on the left: row 13, column 2
  EXPECT_EQ(savedTile(8, 18), 13 * 64 + 0);  // re-tiled: a neighbour on the right

  // Holding the brush over a cell that keeps its tile makes no step.
  const size_t steps = EditBatch::undo.size();
  int px = 0, py = 0;
  cellPixel(9, 18, px, py);
  button(px, py, true);
  frames(3);
  button(px, py, false);
  frame();
  EXPECT_EQ(EditBatch::undo.size(), steps);
}

TEST_F(EditorPainting, APaintedRoomSavesLoadsAndSavesTheSame) {
  pickTile(7, 1);
  key(SDL_SCANCODE_3);
  ASSERT_EQ(EditState::selHeight, 3);
  clickButton(Editor::mainGUI, "-");  // tile and height
  ASSERT_EQ(Editor::paintMode, Editor::PAINT_TILE_AND_HEIGHT);
  pressAt(6, 16);
  pressAt(20, 22);
  save();
  EXPECT_EQ(savedHeight(6, 16), 3);
  EXPECT_EQ(savedTile(6, 16), 7 + 64);
  std::ifstream first(file_, std::ios::binary);
  const std::vector<char> saved((std::istreambuf_iterator<char>(first)), {});

  clickButton(Editor::mainGUI, "FILE");
  ASSERT_EQ(Editor::fileNameBox->text, Map::fileName(World::wX, World::wY));
  clickButton(Editor::fileGUI, "LOAD");
  answer("Ok");
  ASSERT_EQ(EditState::page, Editor::MAP_PAGE);
  std::filesystem::remove(file_);
  save();
  std::ifstream second(file_, std::ios::binary);
  const std::vector<char> again((std::istreambuf_iterator<char>(second)), {});
  EXPECT_EQ(again, saved);
}

// A click over a tree paints the cell of the room under the pointer behind it, the cell the same
// click paints without the tree; over no cell of the room a click paints nothing and no cell is
// lit.
TEST_F(EditorPainting, TheCellUnderThePointerIsFoundThroughObjects) {
  testing::internal::CaptureStdout();
  const auto tree = Sprite::Create("Large Scenery");
  testing::internal::GetCapturedStdout();
  ASSERT_NE(tree, nullptr);
  // Near the room's front edge, so that its middle shows below the palette strip.
  const float treeX = (float(World::wX * 32) + 16.5f) * 16, treeY = float(World::wY * 32 + 28) * 16;
  const auto placeTree = [&](float x, float y) {
    tree->x = tree->startX = x;
    tree->y = tree->startY = y;
    frames(2);
  };
  placeTree(treeX, treeY);
  ASSERT_NE(tree->ent, nullptr);
  CameraProject(cam, EntityX(tree->ent, 1), EntityY(tree->ent, 1), EntityZ(tree->ent, 1));
  const int px = int(ProjectedX()), py = int(ProjectedY());
  ASSERT_EQ(CameraPick(cam, float(px), float(py)), tree->ent) << "the tree stands in the way";

  // Without the tree (three rooms away, out of view) the click paints one cell.
  placeTree(treeX + 3 * 512, treeY);
  pickTile(5, 0);
  IntGrid before = layer().t;
  pressAtPixel(px, py);
  const auto withoutTree = changedSince(before);
  ASSERT_EQ(withoutTree.size(), 1u);

  placeTree(treeX, treeY);
  ASSERT_EQ(CameraPick(cam, float(px), float(py)), tree->ent);
  pickTile(7, 0);
  before = layer().t;
  pressAtPixel(px, py);
  EXPECT_EQ(changedSince(before), withoutTree);

  // Far ahead of the room, above the rooms beyond it: no cell.
  const int skyX = W / 2, skyY = 4;
  CameraPick(cam, float(skyX), float(skyY));
  ASSERT_EQ(PickedEntity(), nullptr);
  pickTile(9, 0);
  pointAt(8, 8);
  ASSERT_TRUE(anyCellLit());
  before = layer().t;
  const size_t steps = EditBatch::undo.size();
  pressAtPixel(skyX, skyY);
  EXPECT_TRUE(changedSince(before).empty());
  EXPECT_EQ(EditBatch::undo.size(), steps);
  EXPECT_FALSE(anyCellLit());
  EXPECT_TRUE(Editor::guySprite->Hidden());
}

// A press counts as a stamp corner only when Left Ctrl is held as it is made: Ctrl pressed after
// painting (Ctrl+Z, bare taps) takes no painting click for a corner.
TEST_F(EditorPainting, OnlyAPressMadeWithCtrlHeldCapturesAStamp) {
  pickTile(5, 0);
  for (const int brush : {Editor::BRUSH_1X1, Editor::BRUSH_FLOODFILL}) {
    SCOPED_TRACE(EditState::brushNames.at(size_t(brush)));
    EditState::brushMode = brush;
    pressAt(4, 4);
    chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Z);
    pressAt(6, 6);
    key(SDL_SCANCODE_LCTRL);
    key(SDL_SCANCODE_LCTRL);
    EXPECT_EQ(EditState::sX, -1);
    EXPECT_EQ(Editor::macros ? Editor::macros->size() : 0u, 0u) << "stamps captured";
    EXPECT_EQ(EditState::brushMode, brush);
    chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Z);
  }

  // Presses made with Ctrl held capture the rectangle between them.
  keyEvent(SDL_SCANCODE_LCTRL, true);
  pressAt(2, 3);
  EXPECT_EQ(EditState::sX, 2);
  pressAt(4, 4);
  keyEvent(SDL_SCANCODE_LCTRL, false);
  frame();
  ASSERT_NE(Editor::macros, nullptr);
  ASSERT_EQ(Editor::macros->size(), 1u);
  EXPECT_EQ(Editor::macros->at(0)->w, 3);
  EXPECT_EQ(Editor::macros->at(0)->h, 2);
  EXPECT_EQ(EditState::brushMode, Editor::BRUSH_MACRO);
}

// A press that changes the page paints nothing with the button still held, wherever the press
// lies over the room: the requester's Ok of Ctrl+S (the saved file keeps the cell under it), a room
// of the world map. Once the button is up, the next press paints.
TEST_F(EditorPainting, APressThatChangesThePagePaintsNothingWhileHeld) {
  pickTile(5, 0);
  // Presses at (px, py) and holds the button for some frames: the cells the room then holds
  // changed, and the undo steps made. The pointer must have been over a cell meanwhile.
  const auto hold = [&](int px, int py, int& changed, size_t& steps) {
    const IntGrid before = layer().t;
    const size_t stepsBefore = EditBatch::undo.size();
    moveMouse(px, py);
    frame();
    button(px, py, true);
    bool overACell = false;
    for (int i = 0; i < 6; ++i) {
      frame();
      overACell = overACell || EditState::xM >= 0;
    }
    button(px, py, false);
    frame();
    EXPECT_TRUE(overACell) << "the press at " << px << "," << py << " lies over no cell";
    changed = int(changedSince(before).size());
    steps = EditBatch::undo.size() - stepsBefore;
  };
  int changed = 0;
  size_t steps = 0;

  chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_S);
  ASSERT_EQ(GUI::activeGUI, Editor::confirmGUI);
  const Button& ok = *Editor::confirmBox->okButton;
  const int okX = ok.x + ok.w / 2, okY = ok.y + ok.h / 2;
  const IntGrid unpainted = layer().t;
  hold(okX, okY, changed, steps);
  EXPECT_EQ(GUI::activeGUI, Editor::mainGUI) << "Ok closed the requester";
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(steps, 0u);
  const int x = EditState::xM, y = EditState::yM;
  ASSERT_GE(x, 0);
  EXPECT_EQ(savedTile(x, y), unpainted(x, y)) << "the saved file holds the cell as it was";
  hold(okX, okY, changed, steps);
  EXPECT_EQ(changed, 1) << "a new press paints";

  clickButton(Editor::mainGUI, "WORLD");
  const int mapX = W / 2 - 400 + 8 * World::wX + 4, mapY = H / 2 - 400 + 8 * World::wY + 4;
  hold(mapX, mapY, changed, steps);
  EXPECT_EQ(EditState::page, Editor::MAP_PAGE) << "the press warped to the room";
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(steps, 0u);
  hold(mapX, mapY, changed, steps);
  EXPECT_EQ(changed, 1) << "a new press paints";
}

// Leaving edit mode puts away the figure standing on the pointer's cell and the cell's highlight.
TEST_F(EditorPainting, TheFigureAndTheHighlightGoWithEditMode) {
  pointAt(10, 12);
  ASSERT_FALSE(Editor::guySprite->Hidden());
  ASSERT_TRUE(anyCellLit());
  key(SDL_SCANCODE_BACKSPACE);
  ASSERT_EQ(EditState::mode, EditState::MODE_PLAY);
  frames(3);
  EXPECT_TRUE(Editor::guySprite->Hidden());
  EXPECT_FALSE(anyCellLit());

  key(SDL_SCANCODE_BACKSPACE);
  ASSERT_EQ(EditState::mode, EditState::MODE_EDIT);
  cameraTargetX = 256;  // where play took the camera, back over the room
  cameraTargetZ = 736;
  frames(2);
  pointAt(11, 12);
  EXPECT_FALSE(Editor::guySprite->Hidden());
  EXPECT_TRUE(anyCellLit());
}

}  // namespace
