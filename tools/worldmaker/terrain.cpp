/*
 * Implements Terrain's painting operations, which edit cells in place, and paint, which turns a
 * rectangle of cells into a tile layer. Every random-looking choice (top variant, decoration, face
 * strip, scattered cell, ragged rim) comes from cellHash with a fixed salt, so the same build
 * always yields the same tiles. For path ground, paint builds an eight-neighbour mask and
 * autoEntry maps it to a shape in the automatic block. Other ground goes through plainTile, and
 * faceFirst picks the face strips for every cell.
 */
#include "tools/worldmaker/terrain.h"

#include <algorithm>
#include <cmath>

#include "tools/assetmaker/tile_layout.h"
#include "world/rooms/auto_tile_masks.h"
#include "world/rooms/plane.h"

namespace worldmaker {

namespace tiles = assetmaker::tiles;

namespace {

// Entry k (row k / 16, column k % 16 of the block) drawn for neighbour mask n; -1 when none fits.
int autoEntry(int n) {
  // Columns 9 to 15 of each block row have no table entry and count as mask 0.
  auto mask = [](int k) { return k % 16 < 9 ? AUTO_TILE_MASKS[k / 16][k % 16] : 0; };
  auto care = [](int k) { return k % 16 < 9 ? AUTO_TILE_CARE[k / 16][k % 16] : 0; };
  // First pass: an entry whose mask equals n exactly wins, lowest k first.
  for (int k = 0; k < 96; ++k)
    if (mask(k) == n) return k;
  // Second pass: diagonal bits marked in the entry's AUTO_TILE_CARE value may be dropped from n,
  // highest first, while n still exceeds the entry's mask by at least that bit; the entry fits if
  // what is left equals its mask. Example: n = 19 (north, east, north-east) against an entry with
  // mask 3 and care bit 16 leaves 3, a match.
  for (int k = 0; k < 96; ++k) {
    int left = n, c = care(k);
    const int m = mask(k);
    // Only bits 128 down to 16, the four diagonal neighbours of paint's mask, can be dropped; the
    // edge bits must always match.
    for (int b = 128; b >= 16; b /= 2) {
      if (c >= b) {
        if (left - m >= b) left -= b;
        c -= b;
      }
    }
    if (left == m) return k;
  }
  return -1;
}

bool isAuto(Ground g) {
  return g == Ground::PathDirt || g == Ground::PathCobble || g == Ground::PathStone;
}

int autoBlock(Ground g) {
  switch (g) {
    case Ground::PathCobble:
      return tiles::kAutoCobbleOnGrassBlock;
    case Ground::PathStone:
      return tiles::AutoBlock(tiles::kAutoStoneOnDirtPage);
    default:
      return tiles::AutoBlock(tiles::kAutoPathOnGrassPage);
  }
}

// First tile of a plain material's row of eight variants, and how many variants it has.
struct Plain {
  int first;
  int variants;
};
Plain plainTile(Ground g) {
  switch (g) {
    case Ground::Grass:
      // Grass has seven variants, so v % 7 never reaches the row's eighth tile.
      return {tiles::kGrass, 7};
    case Ground::GrassFlowers:
      return {tiles::kGrassFlowers, 8};
    case Ground::GrassDark:
      return {tiles::kGrassDark, 8};
    case Ground::TallGrass:
      return {tiles::kTallGrass, 8};
    case Ground::Dirt:
      return {tiles::kDirt, 8};
    case Ground::Sand:
      return {tiles::kSand, 8};
    case Ground::Flagstone:
      return {tiles::kFlagstone, 8};
    case Ground::Cobble:
      return {tiles::kCobble, 8};
    case Ground::Water:
      return {tiles::kWater, 8};
    case Ground::DeepWater:
      return {tiles::kDeepWater, 8};
    case Ground::WoodFloor:
      return {tiles::kWoodFloor, 8};
    case Ground::CheckerFloor:
      return {tiles::kCheckerFloor, 8};
    case Ground::Carpet:
      return {tiles::kCarpet, 8};
    case Ground::Mud:
      return {tiles::kMud, 8};
    case Ground::Pit:
      return {tiles::kPit, 8};
    case Ground::WallStone:
    case Ground::WallDungeon:
      return {tiles::kWallTopStone, 8};
    case Ground::WallRock:
      return {tiles::kWallTopRock, 8};
    case Ground::Hedge:
      return {tiles::kHedgeTop, 8};
    case Ground::Roof:
      return {tiles::kRoof, 8};
    // The path kinds are not listed here and fall back to grass.
    default:
      return {tiles::kGrass, 7};
  }
}

// The face strips: four variants of each kind side by side from the kind's first column.
int faceFirst(const Cell& c) {
  switch (c.ground) {
    case Ground::WallStone:
      // A stone wall in a dim cell takes the dungeon brick face, like a dungeon wall.
      return c.dim ? tiles::kFaceDungeonBrick : tiles::kFaceStoneBrick;
    case Ground::WallDungeon:
      return tiles::kFaceDungeonBrick;
    case Ground::WallRock:
    // Pits show rock cliff faces, the same as rock walls.
    case Ground::Pit:
      return tiles::kFaceRockCliff;
    case Ground::Hedge:
      return tiles::kFaceHedge;
    case Ground::Roof:
      return tiles::kFacePlaster;
    case Ground::Sand:
      return tiles::kFaceSandstone;
    case Ground::Flagstone:
    case Ground::Cobble:
    case Ground::WoodFloor:
    case Ground::CheckerFloor:
    case Ground::Carpet:
    case Ground::PathStone:
    case Ground::PathCobble:
      return c.dim ? tiles::kFaceDungeonBrick : tiles::kFaceStoneBrick;
    default:
      return tiles::kFaceEarthCliff;
  }
}

}  // namespace

// Each coordinate and the salt are multiplied by their own constant and XORed, then the bits are
// mixed by shifts and a multiply; unsigned arithmetic wraps, so negative coordinates are fine, and
// different salts give unrelated choices for the same cell.
unsigned cellHash(int x, int y, unsigned salt) {
  unsigned h = static_cast<unsigned>(x) * 0x8da6b343u ^ static_cast<unsigned>(y) * 0xd8163841u ^
               salt * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

void Terrain::fill(int x0, int y0, int x1, int y1, Ground g, int height, bool dim) {
  // Corners may come in either order; min and max normalise them before clipping, e.g. fill(5, 2,
  // 1, 0, ...) covers x 1..5, y 0..2.
  for (int y = std::max(0, std::min(y0, y1)); y <= std::min(h_ - 1, std::max(y0, y1)); ++y)
    for (int x = std::max(0, std::min(x0, x1)); x <= std::min(w_ - 1, std::max(x0, x1)); ++x)
      at(x, y) = Cell{g, height, dim};
}

void Terrain::fillGround(int x0, int y0, int x1, int y1, Ground g) {
  for (int y = std::max(0, std::min(y0, y1)); y <= std::min(h_ - 1, std::max(y0, y1)); ++y)
    for (int x = std::max(0, std::min(x0, x1)); x <= std::min(w_ - 1, std::max(x0, x1)); ++x)
      at(x, y).ground = g;
}

void Terrain::disc(float cx, float cy, float r, Ground g, int height) {
  // Scans the bounding square widened by one cell and keeps the cells whose centre lies within r
  // of (cx, cy); cells outside the grid are skipped.
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x)
      if (contains(x, y) && std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= r)
        at(x, y) = Cell{g, height, false};
}

void Terrain::path(const std::vector<std::pair<int, int>>& points, int halfWidth, Ground g,
                   int height) {
  // Each consecutive pair of points is one segment; fewer than two points draw nothing, and shared
  // endpoints are stamped twice.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const auto [ax, ay] = points[i];
    const auto [bx, by] = points[i + 1];
    // Steps along the longer axis, stamping a (2 * halfWidth + 1) square at each interpolated
    // point; when both points coincide, steps is 0 and the point is stamped once.
    const int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
    int px = ax, py = ay;
    for (int s = 0; s <= steps; ++s) {
      // Example: from (0, 0) to (2, 1), steps is 2; s = 1 gives (1, 0) by integer division, s = 2
      // gives (2, 1), a diagonal step, so the corner square at (2, 0) is filled too.
      const int x = steps ? ax + (bx - ax) * s / steps : ax;
      const int y = steps ? ay + (by - ay) * s / steps : ay;
      // A diagonal step gets its corner cell too, so the path stays joined side to side
      // (automatic tiles join only through edges).
      if (x != px && y != py)
        fill(x - halfWidth, py - halfWidth, x + halfWidth, py + halfWidth, g, height);
      fill(x - halfWidth, y - halfWidth, x + halfWidth, y + halfWidth, g, height);
      px = x;
      py = y;
    }
  }
}

void Terrain::scatter(int x0, int y0, int x1, int y1, Ground on, Ground g, float chance,
                      unsigned seed) {
  // Unlike fill, corners are not swapped, so x0 > x1 draws nothing. A cell converts when hash %
  // 1000 < chance * 1000: chance 0 never, chance 1 always, 0.25 for hashes 0..249.
  for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x)
      if (at(x, y).ground == on && (cellHash(x, y, seed) % 1000) < chance * 1000)
        at(x, y).ground = g;
}

void Terrain::patch(float cx, float cy, float r, Ground on, Ground g, unsigned seed) {
  for (int y = static_cast<int>(cy - r) - 2; y <= static_cast<int>(cy + r) + 2; ++y)
    for (int x = static_cast<int>(cx - r) - 2; x <= static_cast<int>(cx + r) + 2; ++x) {
      if (!contains(x, y) || at(x, y).ground != on) continue;
      // jitter runs from -1.0 to 0.98 per cell, so the rim wanders up to a cell inward and nearly
      // a cell outward; the scan box is widened by two cells to cover it.
      const float jitter = static_cast<float>(cellHash(x, y, seed) % 100) / 100.0f * 2.0f - 1.0f;
      if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= r + jitter) at(x, y).ground = g;
    }
}

// The four strips overlap at the corners; a thickness of half the rectangle's side or more fills
// it solid.
void Terrain::ring(int x0, int y0, int x1, int y1, int thick, Ground g, int height) {
  fill(x0, y0, x1, y0 + thick - 1, g, height);
  fill(x0, y1 - thick + 1, x1, y1, g, height);
  fill(x0, y0, x0 + thick - 1, y1, g, height);
  fill(x1 - thick + 1, y0, x1, y1, g, height);
}

// The rectangle must lie inside the grid, since at() is not bounds-checked; the mask lookups do
// check contains, so a cell on the grid's edge counts the missing neighbours as different.
std::shared_ptr<Plane> Terrain::paint(int x0, int y0, int w, int h) const {
  auto layer = Plane::Make(w, h, 0);
  for (int ly = 0; ly < h; ++ly)
    for (int lx = 0; lx < w; ++lx) {
      const int x = x0 + lx, y = y0 + ly;
      const Cell& c = at(x, y);
      // Salt 1 picks the top variant; salts 2, 3 and 4 below pick the front face, side face and
      // decoration, so those choices do not move together.
      const unsigned v = cellHash(x, y, 1);
      int top;
      if (isAuto(c.ground)) {
        // Bits 0 to 3 are north, east, south, west (values 1, 2, 4, 8); bits 4 to 7 are
        // north-east, south-east, south-west, north-west (16 to 128).
        static constexpr int DX[8] = {0, 1, 0, -1, 1, 1, -1, -1};
        static constexpr int DY[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
        int mask = 0;
        for (int i = 0; i < 8; ++i) {
          const int nx = x + DX[i], ny = y + DY[i];
          // A neighbour joins only with the same ground and the same height, so a path stepping up
          // onto a plateau breaks its shape there.
          if (contains(nx, ny) && at(nx, ny).ground == c.ground && at(nx, ny).height == c.height)
            mask |= 1 << i;
        }
        // Entry k sits at column k % 16, row k / 16 of the block, e.g. k = 19 is column 3 of the
        // second row; without a fitting entry, one of columns 13 to 15 of the first row is used.
        const int k = autoEntry(mask);
        // Without a shape for the mask, a plain tile of the path's own material.
        top = k >= 0 ? autoBlock(c.ground) + k % 16 + (k / 16) * tiles::kSheetTiles
                     : autoBlock(c.ground) + 13 + static_cast<int>(v % 3);
      } else {
        const Plain p = plainTile(c.ground);
        // v % variants picks the variant; roughly one cell in ten (salt 4, hash % 100 below 10)
        // moves to the decorated copy.
        top = p.first + static_cast<int>(v % static_cast<unsigned>(p.variants));
        // Now and then the same ground with something lying on it (page 1).
        if (cellHash(x, y, 4) % 100 < 10) top += tiles::kDecoratedOffset;
      }
      // A dim cell shifts both its top tile and its face strips by kDimOffset into the dim copy of
      // the sheet.
      const int dimOffset = c.dim ? tiles::kDimOffset : 0;
      const int faceRow = c.dim ? tiles::kDimOffset : 0;
      layer->t(lx, ly) = top + dimOffset;
      layer->th(lx, ly) = c.height;
      // The front face (tf) and side face (ts) each take one of the four variants of the cell's
      // strip.
      layer->tf(lx, ly) = faceFirst(c) + faceRow + static_cast<int>(cellHash(x, y, 2) % 4);
      layer->ts(lx, ly) = faceFirst(c) + faceRow + static_cast<int>(cellHash(x, y, 3) % 4);
    }
  return layer;
}

}  // namespace worldmaker
