#pragma once
// Plane: one tile layer of a room. Four grids of cells (top tile, height, front-face tile,
// side-face tile) drawn from one of four tile sets, and the editing operations the editor calls.

#include <array>
#include <memory>

#include "world/rooms/int_grid.h"

namespace platform {
class TImage;
}
class EditBatch;

// Tile values: a top tile is frame + tilesPerSheet x flip (values from tilesPerSheet upward are the
// frame value mod tilesPerSheet drawn mirrored); 0 or below is an empty cell. Front and side tiles
// are frame numbers on a sheet 64 tiles wide, never flipped.
//
// Layers are held by std::shared_ptr (a room's list, undo steps, stamps). A layer belongs to the
// thread that decodes it until the main thread has joined that loader; otherwise main thread only.
class Plane : public std::enable_shared_from_this<Plane> {
 public:
  static constexpr int TILE_SIZE = 16;  // pixels of a tile on every sheet

  IntGrid t;   // top tile of each cell, [x, y]
  IntGrid th;  // height of each cell in levels (the walking level is 4)
  IntGrid tf;  // front-face tile (below the cell's near edge)
  IntGrid ts;  // side-face tile (left and right edges)
  int w = 0;   // width in cells
  int h = 0;   // height in cells
  std::shared_ptr<platform::TImage> tiles;  // the tile set's sheet; nullptr until reloadTiles
  int tileset = 0;                          // tile set 0 to 3
  int tilesPerSheet = 0;                    // 4096 for set 0, 256 for sets 1-3; 0 until reloadTiles

  // The sheets of the four tile sets, loaded once by loadTiles; an entry stays nullptr when its
  // image is missing.
  static std::array<std::shared_ptr<platform::TImage>, 4> tilesheet;

  // A layer of w by h cells, every grid 0.
  static std::shared_ptr<Plane> Make(int w, int h, int tileset);

  // Editing operations. Each records the cell's four old values in a SubEdit appended to the batch
  // (whose layer becomes the current room's active layer) before it changes the cell. A cell
  // outside the layer is left alone and recorded nowhere.
  std::shared_ptr<EditBatch> edit(std::shared_ptr<EditBatch> batch, int x, int y,
                                  int tile);  // top tile
  int editTileAndHeight(EditBatch& batch, int x, int y,
                        int tile);                          // top tile and the editor's height
  int editheight(EditBatch& batch, int x, int y);           // the editor's chosen height
  int editFront(EditBatch& batch, int x, int y, int tile);  // front-face tile
  int editSide(EditBatch& batch, int x, int y, int tile);   // side-face tile

  // Whole-layer operations. Both snapshot the layer for undo (PlaneEdit) and rebuild the current
  // room. resize keeps the top-left cells; resizeTL keeps the bottom-right ones (the top and left
  // edges move). New cells are 0.
  int resize(int newW, int newH);
  int resizeTL(int newW, int newH);

  // A new layer holding a copy of the inclusive rectangle between two corners given in either
  // order (clipped to this layer), with the same tile set and no sheet.
  std::shared_ptr<Plane> grab(int x0, int y0, int x1, int y1) const;

  // Makes this layer's size and four grids copies of the other's; tile set and sheet stay.
  void copyFrom(const Plane& other);

  // Takes the sheet and tiles per sheet of this layer's tile set (any tile set outside 0-3 gets
  // no sheet and 0 tiles).
  int reloadTiles();
  int TPS() const { return tilesPerSheet; }
  int regen(int) { return 0; }  // does nothing; the room builds meshes

  // The frame count of tile set n's sheet: 4096 for set 0, 256 for sets 1 to 3.
  static int tilesForSet(int n) { return n == 0 ? 4096 : 256; }

  // Loads the four sheets "gfx/tiles/tiles" + (n + 1) + ".png" (16 x 16 frames, masked). Main
  // thread, display open.
  static void loadTiles();

 private:
  void record(EditBatch& batch, int x, int y);
};
