// Flood fill, automatic tiling and undo on a room of the program's own kind, without a display:
// the room stands as the current room in the editor's top-down view, where a rebuild builds no
// mesh.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/auto_tile.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/flood_fill.h"
#include "tests/support/fresh_state.h"
#include "world/edit_state.h"
#include "world/game_tables.h"
#include "world/program_state.h"
#include "world/rooms/edit_batch.h"
#include "world/rooms/map.h"
#include "world/rooms/tile_props.h"

namespace {

// Tile of the automatic-tiling block at (row, column) on page 0 of a 256-tile sheet.
constexpr int blockTile(int row, int column) { return row * 16 + column; }

class Editing : public FreshState<resetEditorState> {
 protected:
  void SetUp() override {
    FreshState::SetUp();
    makeEditorTables();
    EditState::mode = EditState::MODE_EDIT;
    EditState::viewMode = EditState::VIEW_TOPDOWN;
    room_ = std::make_shared<Map>();
    room_->addPlane(32, 32, 1);
    layer().reloadTiles();  // tile set 1: 256 tiles, one page
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 32; ++y) layer().th(x, y) = 1;
    setCurrentRoom(room_);
    for (int n = 0; n < 4; ++n) TileProps::sets[size_t(n)] = TileProps::Make(Plane::tilesForSet(n));
    Editor::newFrame();
  }
  Plane& layer() { return *room_->planes[0]; }
  // Gives the cells of a rectangle (corners included) a top tile and a height.
  void fillRect(int x0, int y0, int x1, int y1, int tile, int height) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) {
        layer().t(x, y) = tile;
        layer().th(x, y) = height;
      }
  }
  std::shared_ptr<Map> room_;
};

TEST_F(Editing, FillTakesTheFourConnectedRegionAtItsHeight) {
  fillRect(0, 0, 31, 31, 3, 1);
  // A box of tile 9 from (4, 4) to (12, 10) encloses floor 3; a cell at another height inside it
  // stays; a second region touches the box's inside only at a corner.
  for (int x = 4; x <= 12; ++x) layer().t(x, 4) = layer().t(x, 10) = 9;
  for (int y = 4; y <= 10; ++y) layer().t(4, y) = layer().t(12, y) = 9;
  layer().th(8, 7) = 2;
  floodFill(5, 6, 6);
  int filled = 0;
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) {
      const bool inside = x > 4 && x < 12 && y > 4 && y < 10 && !(x == 8 && y == 7);
      EXPECT_EQ(layer().t(x, y), inside ? 5 : (layer().t(x, y) == 9 ? 9 : 3)) << x << "," << y;
      filled += layer().t(x, y) == 5;
    }
  EXPECT_EQ(filled, 7 * 5 - 1);
  ASSERT_EQ(EditBatch::undo.size(), 1u) << "one fill, one undo step";
  EXPECT_EQ(EditBatch::undo[0]->edits.size(), size_t(filled));
  EXPECT_EQ(EditBatch::undo[0]->mp, room_);

  // The same fill again changes nothing and makes no step.
  floodFill(5, 6, 6);
  EXPECT_EQ(EditBatch::undo.size(), 1u);

  // One undo restores every cell.
  Editor::undo();
  EXPECT_TRUE(EditBatch::undo.empty());
  for (int x = 5; x < 12; ++x)
    for (int y = 5; y < 10; ++y) EXPECT_EQ(layer().t(x, y), 3) << x << "," << y;
  Editor::undo();  // an empty stack: nothing
}

TEST_F(Editing, RegionsTouchingAtACornerAreFilledApart) {
  fillRect(0, 0, 31, 31, 1, 1);
  fillRect(0, 0, 3, 3, 7, 1);
  fillRect(4, 4, 7, 7, 7, 1);
  floodFill(2, 0, 0);
  EXPECT_EQ(layer().t(3, 3), 2);
  EXPECT_EQ(layer().t(4, 4), 7);
}

TEST_F(Editing, AWholeLargeLayerFillsInOneStep) {
  room_->planes[0] = Plane::Make(96, 96, 1);
  layer().reloadTiles();
  Editor::newFrame();
  floodFill(4, 50, 50);
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) ASSERT_EQ(layer().t(x, y), 4);
  ASSERT_EQ(EditBatch::undo.size(), 1u);
  EXPECT_EQ(EditBatch::undo[0]->edits.size(), 96u * 96u);
  Editor::undo();
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) ASSERT_EQ(layer().t(x, y), 0);
}

class AutoTiling : public Editing {
 protected:
  void SetUp() override {
    Editing::SetUp();
    TileProps::setPageAutoTile(0, 1);
    EditState::tile1 = blockTile(10, 0);
  }
  // Automatic neighbours (tile `tile`, height 1) of cell (10, 10) for each bit of mask.
  void neighbours(int mask, int tile = blockTile(11, 1)) {
    const int offsets[8][3] = {{0, -1, 1},  {1, 0, 2},  {0, 1, 4},   {-1, 0, 8},
                               {1, -1, 16}, {1, 1, 32}, {-1, 1, 64}, {-1, -1, 128}};
    for (const auto& o : offsets)
      if (mask & o[2]) layer().t(10 + o[0], 10 + o[1]) = tile;
  }
};

TEST_F(AutoTiling, ATileForEachNeighbourMask) {
  struct Case {
    int mask, row, column;
  } cases[] = {
      {0, 10, 7}, {255, 11, 1}, {19, 12, 0}, {3, 12, 6},  {131, 12, 6},
      {4, 10, 3}, {38, 10, 0},  {1, 12, 3},  {15, 11, 5}, {95, 13, 4},
  };
  for (const auto& c : cases) {
    fillRect(0, 0, 31, 31, 0, 1);
    neighbours(c.mask);
    EXPECT_EQ(neighbourMask(layer(), 10, 10), c.mask);
    std::shared_ptr<EditBatch> batch;
    autoTile(batch, 10, 10, 1, 0, 0);
    EXPECT_EQ(layer().t(10, 10), blockTile(c.row, c.column)) << "mask " << c.mask;
  }
  EXPECT_EQ(autoTileEntry(131), 38);
}

TEST_F(AutoTiling, NeighboursAtAnotherHeightOrNotAutomaticDoNotCount) {
  fillRect(0, 0, 31, 31, 0, 1);
  neighbours(1 + 2);
  layer().th(10, 9) = 2;  // above: another height
  layer().t(11, 10) = 5;  // right: a plain tile
  EXPECT_EQ(neighbourMask(layer(), 10, 10), 0);
}

TEST_F(AutoTiling, PaintingANeighbourRetilesTheFirst) {
  fillRect(0, 0, 31, 31, 0, 1);
  std::shared_ptr<EditBatch> batch;
  autoTile(batch, 10, 10, 1, 0, 0);
  EXPECT_EQ(layer().t(10, 10), blockTile(10, 7));  // alone
  autoTile(batch, 11, 10, 1, 0, 0);
  EXPECT_EQ(layer().t(11, 10), blockTile(13, 2));  // its left neighbour: mask 8
  EXPECT_EQ(layer().t(10, 10), blockTile(13, 0));  // re-tiled: its right neighbour, mask 2
  batch->endBatch();
  ASSERT_EQ(EditBatch::undo.size(), 1u);
  // Cell (10, 10) is recorded twice; undo puts it back as it was before the step.
  Editor::undo();
  EXPECT_EQ(layer().t(10, 10), 0);
  EXPECT_EQ(layer().t(11, 10), 0);
}

TEST_F(AutoTiling, ErasingRetilesTheNeighboursAndUndoPutsItBack) {
  fillRect(0, 0, 31, 31, 0, 1);
  std::shared_ptr<EditBatch> batch;
  for (int x = 9; x <= 11; ++x) autoTile(batch, x, 10, 1, 0, 0);
  batch->endBatch();
  const int middle = layer().t(10, 10);
  EXPECT_EQ(middle, blockTile(13, 1));  // left and right: mask 10
  std::shared_ptr<EditBatch> erase;
  autoTile(erase, 10, 10, 1, 1, 0);
  erase->endBatch();
  EXPECT_EQ(layer().t(10, 10), 0);
  EXPECT_EQ(layer().t(9, 10), blockTile(10, 7));
  EXPECT_EQ(layer().t(11, 10), blockTile(10, 7));
  Editor::undo();
  EXPECT_EQ(layer().t(10, 10), middle);
  EXPECT_EQ(layer().t(9, 10), blockTile(13, 0));
}

TEST_F(AutoTiling, ACellThatKeepsItsTileRecordsNothing) {
  fillRect(0, 0, 31, 31, 0, 1);
  std::shared_ptr<EditBatch> batch;
  autoTile(batch, 10, 10, 1, 0, 0);
  ASSERT_NE(batch, nullptr);
  batch->endBatch();
  std::shared_ptr<EditBatch> again;
  autoTile(again, 10, 10, 1, 0, 0);
  EXPECT_EQ(again, nullptr) << "no change, no undo step";
  EXPECT_EQ(EditBatch::undo.size(), 1u);
}

TEST_F(AutoTiling, TheResultLiesOnTheSelectedTilesPage) {
  // Tile set 0: 4096 tiles, 64 a row, 4 pages across; page 5 is block column 1, block row 1.
  room_->planes[0] = Plane::Make(32, 32, 0);
  layer().reloadTiles();
  Editor::newFrame();
  TileProps::setPageAutoTile(5, 1);
  const int pageCorner = 16 + 16 * 64;
  EditState::tile1 = pageCorner + 10 * 64;  // page 5, block row 10, column 0
  EXPECT_EQ(Editor::getPageOfTile(EditState::tile1, 0), 5);
  EXPECT_TRUE(Editor::isAutoTile(EditState::tile1, 0));
  EXPECT_FALSE(Editor::isAutoTile(pageCorner + 10 * 64 + 9, 0));  // column 9
  EXPECT_FALSE(Editor::isAutoTile(pageCorner + 9 * 64, 0));       // row 9
  std::shared_ptr<EditBatch> batch;
  autoTile(batch, 3, 3, 1, 0, 0);
  EXPECT_EQ(layer().t(3, 3), pageCorner + 10 * 64 + 7);
}

using Undo = FreshState<resetEditorState>;

TEST_F(Undo, RecordsGoBackNewestFirst) {
  auto room = std::make_shared<Map>();
  room->addPlane(4, 4, 1);
  setCurrentRoom(room);
  EditState::viewMode = EditState::VIEW_TOPDOWN;
  Plane& layer = *room->planes[0];
  auto batch = EditBatch::New();
  batch = layer.edit(batch, 1, 1, 5);
  batch = layer.edit(batch, 1, 1, 6);
  batch->endBatch();
  EXPECT_EQ(layer.t(1, 1), 6);
  Editor::undo();
  EXPECT_EQ(layer.t(1, 1), 0);
}

}  // namespace
