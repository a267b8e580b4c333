#pragma once
// TileProps: the properties of one tile set (each tile's type and alternate, each page's automatic
// tiling flag) and its tile property file "map/" + n + ".tst".

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/bank.h"

class Plane;
struct UnsavedFile;  // world/rooms/map.h

// The tile property file of a set of T tiles: T pairs of little-endian int32 (type at 8k, alternate
// at 8k + 4), then the page count P as one byte at 8T, then P one-byte flags. 8T + P + 1 bytes.
//
// The editor is the only user; main thread only.
class TileProps {
 public:
  static constexpr int PAGE_TILES = 256;  // tiles on a page of the tile palette
  static constexpr int TYPE_AIR = 0, TYPE_WALL = 1, TYPE_PLATFORM = 2;

  int pages = 0;               // pages of 256 tiles
  std::vector<int> autoPages;  // per page: 1 when the editor tiles it automatically
  std::vector<int> p;          // per tile: type, 0 air, 1 wall, 2 platform
  std::vector<int> a;          // per tile: alternate tile, 0 none

  // The tables of tile sets 0 to 3; nullptr before createAll.
  static std::array<std::shared_ptr<TileProps>, 4> sets;

  // A table of the given number of tiles, all air without alternates, tiles / 256 pages, none
  // tiled automatically.
  static std::shared_ptr<TileProps> Make(int tiles);
  int tileCount() const { return static_cast<int>(p.size()); }

  // Fills the table from a tile property file. A short file fills what it holds; a longer file's
  // extra pairs are not read; a pair cut short is not read; the page count is clamped to the
  // table's pages.
  void read(const platform::TBank& file);
  // The table as a tile property file.
  std::shared_ptr<platform::TBank> encode() const;

  // The tiles of a sheet w pixels wide: (w / 16) squared.
  static int tilesForWidth(int w) { return (w / 16) * (w / 16); }
  // Width in pixels of tile set n's sheet "gfx/tiles/tiles" + (n + 1) + ".png"; 0 when it does
  // not load (the pixmap loader prints a line). Decodes the image: not cheap.
  static int sheetWidth(int n);

  // Builds the four tables sized from their sheets and reads "map/" + n + ".tst" into each. A set
  // whose sheet does not load gets an empty table and its file is not read.
  static void createAll();
  // Writes the four files atomically. A set is written only when its sheet loads now and its
  // table was sized for that sheet, so a good file is never overwritten by an empty table. Answers
  // the files that could not be written and why, each also a console line.
  static std::vector<UnsavedFile> saveAll();

  // The automatic-tiling flag of a page in the tile set of the current room's active layer (its
  // game layer when useGameLayer is not 0 or the editor is in play mode); 0 outside the table.
  static int pageHasAutoTile(int page, int useGameLayer);
  // Sets the flag of a page in the tile set of the current room's active layer; ignored outside.
  static void setPageAutoTile(int page, int value);

  // The table of a layer's tile set; nullptr when there is none.
  static TileProps* of(const Plane* layer);
};

// Type and alternate of a tile in the layer's tile set; 0 for a tile outside the table (negative,
// or not below its length) and for a layer without a table.
int tileType(int tile, const Plane* layer);
int tileAlt(int tile, const Plane* layer);
// Set them; a tile outside the table is ignored.
void setTileType(int tile, const Plane* layer, int value);
void setTileAlt(int tile, const Plane* layer, int value);
