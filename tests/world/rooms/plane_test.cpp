// Tile layers: the editing operations and their undo records, resizing, grabbing and copying.

#include <gtest/gtest.h>

#include "platform/image.h"
#include "world/rooms/edit_batch.h"
#include "world/edit_state.h"
#include "world/rooms/map.h"
#include "world/rooms/plane.h"
#include "world/program_state.h"
#include "tests/world/world_test_support.h"
#include "world/world_state.h"
#include "tests/support/fresh_state.h"

namespace {

// Each test starts from fresh world state with a room of two 8 by 8 layers, `game` on tile set 0
// and `other` on tile set 1. Layer 0 is made active and the room current, because an edit batch
// takes its layer from the current room's active layer.
class PlaneTest : public FreshState<resetWorldState> {
 protected:
  void SetUp() override {
    FreshState::SetUp();
    room = std::make_shared<Map>();
    game = room->addPlane(8, 8, 0);
    other = room->addPlane(8, 8, 1);
    room->aPlane = 0;
    setCurrentRoom(room);
  }

  // Writes all four grids of one cell: tile, height, front and side.
  static void setCell(Plane& p, int x, int y, int t, int h, int f, int s) {
    p.t(x, y) = t;
    p.th(x, y) = h;
    p.tf(x, y) = f;
    p.ts(x, y) = s;
  }

  // Writes a batch's records back, newest first, as the editor's undo does.
  static void undo(const EditBatch& batch) {
    // A batch that edits one cell several times holds that cell's oldest values in its first
    // record, so writing back from the newest record makes the oldest one land last. For example,
    // records of old tile 10 then 11 are written as 11, then 10.
    for (auto it = batch.edits.rbegin(); it != batch.edits.rend(); ++it)
      setCell(*batch.p, it->x, it->y, it->restoret, it->restoreh, it->restoref, it->restores);
  }

  std::shared_ptr<Map> room;
  std::shared_ptr<Plane> game, other;
};

// Numbers a layer's cells so that every value tells where it is.
void number(Plane& p) {
  // Tile 100 * x + y makes each value name its cell, so 407 is old cell (4, 7). The other grids
  // hold 1, 2 and 3, so a 0 marks a cell added by a resize.
  for (int x = 0; x < p.w; ++x)
    for (int y = 0; y < p.h; ++y) {
      p.t(x, y) = 100 * x + y;
      p.th(x, y) = 1;
      p.tf(x, y) = 2;
      p.ts(x, y) = 3;
    }
}

}  // namespace

// Each of the five calls records the cell before changing it. The third record's height is 9
// because editTileAndHeight had already given the cell EditState::selHeight. All five records sit
// in one batch, which is one undo entry.
TEST_F(PlaneTest, EditsRecordAllFourOldValuesBeforeTheChange) {
  setCell(*game, 2, 3, 10, 4, 20, 30);
  EditState::selHeight = 9;
  auto batch = EditBatch::New();
  EXPECT_EQ(game->edit(batch, 2, 3, 11), batch);
  game->editTileAndHeight(*batch, 2, 3, 12);
  game->editheight(*batch, 2, 3);
  game->editFront(*batch, 2, 3, 21);
  game->editSide(*batch, 2, 3, 31);
  EXPECT_EQ(game->t(2, 3), 12);
  EXPECT_EQ(game->th(2, 3), 9);
  EXPECT_EQ(game->tf(2, 3), 21);
  EXPECT_EQ(game->ts(2, 3), 31);

  ASSERT_EQ(batch->edits.size(), 5u);
  const SubEdit& first = batch->edits.front();
  EXPECT_EQ(first.x, 2);
  EXPECT_EQ(first.y, 3);
  EXPECT_EQ(first.restoret, 10);
  EXPECT_EQ(first.restoreh, 4);
  EXPECT_EQ(first.restoref, 20);
  EXPECT_EQ(first.restores, 30);
  EXPECT_EQ(batch->edits[1].restoret, 11);
  EXPECT_EQ(batch->edits[2].restoreh, 9);
  EXPECT_EQ(batch->p, game);
  ASSERT_EQ(EditBatch::undo.size(), 1u);

  undo(*batch);
  EXPECT_EQ(game->t(2, 3), 10);
  EXPECT_EQ(game->th(2, 3), 4);
  EXPECT_EQ(game->tf(2, 3), 20);
  EXPECT_EQ(game->ts(2, 3), 30);
}

TEST_F(PlaneTest, BatchLayerIsTheCurrentRoomsActiveLayer) {
  auto batch = EditBatch::New();
  other->edit(batch, 0, 0, 5);
  EXPECT_EQ(batch->p, game) << "whichever layer receives the call";
  EXPECT_EQ(other->t(0, 0), 5);
}

TEST_F(PlaneTest, EditOutsideTheLayerChangesAndRecordsNothing) {
  auto batch = EditBatch::New();
  // One coordinate just past each edge of the 8 by 8 layer.
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {8, 0}, {0, 8}}) {
    game->edit(batch, x, y, 5);
    game->editTileAndHeight(*batch, x, y, 5);
    game->editheight(*batch, x, y);
    game->editFront(*batch, x, y, 5);
    game->editSide(*batch, x, y, 5);
  }
  EXPECT_TRUE(batch->edits.empty());
}

// resize keeps cells at their old coordinates and fills new ones with 0. resizeTL keeps the
// bottom-right corner: shrinking from 8 to 5 drops three columns and rows, so the new (0, 0) is
// old (3, 3). Growing 3 by 3 to 5 by 4 moves the old cells right 2 and down 1.
TEST_F(PlaneTest, ResizeKeepsTheTopLeftAndResizeTLTheBottomRight) {
  number(*game);
  game->resize(5, 10);
  ASSERT_EQ(game->w, 5);
  ASSERT_EQ(game->h, 10);
  EXPECT_EQ(game->t(4, 7), 407);
  EXPECT_EQ(game->t(4, 8), 0);
  EXPECT_EQ(game->th(0, 9), 0);

  number(*other);
  other->resizeTL(5, 5);
  EXPECT_EQ(other->t(0, 0), 303) << "old cell (3, 3)";
  EXPECT_EQ(other->t(4, 4), 707);

  auto grown = Plane::Make(3, 3, 0);
  number(*grown);
  grown->resizeTL(5, 4);
  EXPECT_EQ(grown->t(2, 1), 0) << "old cell (0, 0) moved right 2 and down 1";
  EXPECT_EQ(grown->tf(2, 1), 2);
  EXPECT_EQ(grown->t(4, 3), 202);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(grown->th(x, 0), 0) << "new top row";
  for (int y = 0; y < 4; ++y) EXPECT_EQ(grown->tf(1, y), 0) << "new left columns";
}

// resize pushes one PlaneEdit holding the whole layer, and restore() brings back both the 8 by 8
// size and the cell values.
TEST_F(PlaneTest, ResizeLeavesAWholeLayerSnapshotForUndo) {
  number(*game);
  game->resize(2, 2);
  ASSERT_EQ(EditBatch::undo.size(), 1u);
  auto snapshot = std::dynamic_pointer_cast<PlaneEdit>(EditBatch::undo.back());
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(snapshot->p, game);
  EXPECT_EQ(snapshot->mp, room) << "ended like a batch, so the undo knows the room";
  snapshot->restore();
  EXPECT_EQ(game->w, 8);
  EXPECT_EQ(game->t(7, 7), 707);
}

// Corners given in either order yield the same 3 by 4 copy, which keeps the tile set number but no
// sheet. A rectangle running past the layer is clipped to columns and rows 6 and 7, so its (1, 1)
// is old (7, 7).
TEST_F(PlaneTest, GrabTakesTheInclusiveRectangleInEitherOrder) {
  number(*other);
  const auto a = other->grab(2, 3, 0, 0);
  const auto b = other->grab(0, 0, 2, 3);
  ASSERT_EQ(a->w, 3);
  ASSERT_EQ(a->h, 4);
  EXPECT_EQ(a->t, b->t);
  EXPECT_EQ(a->t(2, 3), 203);
  EXPECT_EQ(a->tileset, 1);
  EXPECT_EQ(a->tiles, nullptr);
  EXPECT_EQ(a->tilesPerSheet, 0);
  const auto clipped = other->grab(6, 6, 12, 12);
  EXPECT_EQ(clipped->w, 2);
  EXPECT_EQ(clipped->t(1, 1), 707);
}

TEST_F(PlaneTest, CopyFromTakesSizeAndGridsButNotTheTileSet) {
  auto small = Plane::Make(2, 3, 3);
  small->t(1, 2) = 42;
  game->copyFrom(*small);
  EXPECT_EQ(game->w, 2);
  EXPECT_EQ(game->h, 3);
  EXPECT_EQ(game->t(1, 2), 42);
  EXPECT_EQ(game->tileset, 0);
}

// Sets 0 to 3 give 4096, 256, 256 and 256 tiles per sheet; any other set gives 0.
TEST_F(PlaneTest, ReloadTilesSetsTilesPerSheetByTileSet) {
  for (const auto& [set, tiles] :
       {std::pair{0, 4096}, {1, 256}, {2, 256}, {3, 256}, {-1, 0}, {4, 0}}) {
    game->tileset = set;
    game->reloadTiles();
    EXPECT_EQ(game->TPS(), tiles) << set;
  }
}

namespace {
using TileSheets = worldtest::WorkFolder;
}  // namespace

// A 1024-pixel sheet cut into 16-pixel frames gives 64 by 64, that is 4096 tiles, and a 256-pixel
// sheet gives 256. The missing tiles3.png leaves tilesheet[2] empty, while tiles4.png fills slot
// 3.
TEST_F(TileSheets, LoadTilesCutsTheFourSheetsAndLayersTakeTheirs) {
  ASSERT_TRUE(worldtest::writePng("gfx/tiles/tiles1.png", 1024, 1024));
  ASSERT_TRUE(worldtest::writePng("gfx/tiles/tiles2.png", 256, 256));
  ASSERT_TRUE(worldtest::writePng("gfx/tiles/tiles4.png", 256, 256));  // tiles3.png missing
  Plane::loadTiles();
  ASSERT_NE(Plane::tilesheet[0], nullptr);
  EXPECT_EQ(Plane::tilesheet[0]->frameCount(), 4096);
  EXPECT_EQ(Plane::tilesheet[0]->width(), 16);
  EXPECT_EQ(Plane::tilesheet[1]->frameCount(), 256);
  EXPECT_EQ(Plane::tilesheet[2], nullptr);

  auto layer = Plane::Make(2, 2, 1);
  layer->reloadTiles();
  EXPECT_EQ(layer->tiles, Plane::tilesheet[1]);
  EXPECT_EQ(layer->TPS(), 256);
  layer->tileset = 2;
  layer->reloadTiles();
  EXPECT_EQ(layer->tiles, nullptr) << "a layer of a missing sheet has none to draw";
}
