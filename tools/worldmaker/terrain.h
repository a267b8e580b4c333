#pragma once
// Terrain: a grid of cells described by what they are (grass, a dirt path, a stone wall, water)
// and how high they stand, painted into tile layers of tile set 0 with the tile numbers of the
// asset maker's sheet (tools/assetmaker/tile_layout.h): ground variants, automatic-tiling shapes
// for paths, wall tops, and front and side face strips for every cell.

#include <memory>
#include <vector>

class Plane;

namespace worldmaker {

constexpr int ROOM = 32;      // cells across a room
constexpr int WALK = 4;       // the walking height: higher cells are walls, lower ones pits
constexpr int LOW_WALL = 6;   // ruins, fences of stone, plateaus
constexpr int HIGH_WALL = 8;  // cliffs, keep walls, the world's rim

enum class Ground {
  // Plain ground: one of the eight variants of a material row (grass has seven: tile 0 is empty).
  Grass,
  GrassFlowers,
  GrassDark,
  TallGrass,
  Dirt,
  Sand,
  Flagstone,
  Cobble,
  Water,
  DeepWater,
  WoodFloor,
  CheckerFloor,
  Carpet,
  Mud,
  Pit,
  // Automatic-tiling ground: the shape of each cell follows its neighbours of the same kind and
  // height.
  PathDirt,    // dirt path over grass
  PathCobble,  // cobbles over grass
  PathStone,   // flagstones over dirt
  // Wall tops; their faces follow the kind.
  WallStone,
  WallRock,
  Hedge,
  Roof,
  WallDungeon,
};

struct Cell {
  Ground ground = Ground::Grass;
  int height = WALK;
  bool dim = false;  // the dim, dungeon-lit copy of the sheet (pages 8 to 15)
};

// A w by h grid of cells in tile-set-0 terms, indexed (x, y) with y growing southward.
class Terrain {
 public:
  Terrain(int w, int h) : w_(w), h_(h), cells_(static_cast<std::size_t>(w) * h) {}

  int width() const { return w_; }
  int height() const { return h_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  Cell& at(int x, int y) { return cells_[static_cast<std::size_t>(y) * w_ + x]; }
  const Cell& at(int x, int y) const { return cells_[static_cast<std::size_t>(y) * w_ + x]; }

  // Painting, clipped to the grid; rectangles include both corners.
  void fill(int x0, int y0, int x1, int y1, Ground g, int height, bool dim = false);
  void fillGround(int x0, int y0, int x1, int y1, Ground g);  // keeps each cell's height and dim
  void disc(float cx, float cy, float r, Ground g, int height);
  // A path of the given half width (in cells) along straight segments through the points.
  void path(const std::vector<std::pair<int, int>>& points, int halfWidth, Ground g,
            int height = WALK);
  // Scatters a ground over a rectangle: each cell of the ground it is drawn on takes it with the
  // given chance (0..1), deterministically from the seed.
  void scatter(int x0, int y0, int x1, int y1, Ground on, Ground g, float chance, unsigned seed);
  // Turns ground `on` into g within radius r of (cx, cy), with a ragged rim; heights stay.
  void patch(float cx, float cy, float r, Ground on, Ground g, unsigned seed);
  // Walls around the rectangle's edge, `thick` cells deep.
  void ring(int x0, int y0, int x1, int y1, int thick, Ground g, int height);

  // Tile layer of the w by h cells whose top-left cell is (x0, y0): top tiles, heights, front
  // and side faces. Automatic tiles look at neighbours across the whole grid, so a path that
  // crosses into the next room keeps its shape at the border.
  std::shared_ptr<Plane> paint(int x0, int y0, int w, int h) const;

 private:
  int w_, h_;
  std::vector<Cell> cells_;
};

// A deterministic hash of a cell and a salt, for choosing variants.
unsigned cellHash(int x, int y, unsigned salt);

}  // namespace worldmaker
