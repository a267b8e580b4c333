// The tile sheets: ground materials, automatic-tiling blocks and wall-face strips
// (layout in tile_layout.h).
#include "tools/assetmaker/tiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

#include "tools/assetmaker/noise.h"
#include "tools/assetmaker/tile_layout.h"
#include "tools/assetmaker/dmath.h"

namespace assetmaker {

namespace {

// Colour helpers on floats, clamped and never pure black.
Rgba C(float r, float g, float b) {
  return Opaque(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}
Rgba Scaled(Rgba c, float f) { return Shade(c, f); }

// Periodic noise over a 16-pixel tile (period in pixels must divide 16).
float TileNoise(int x, int y, float cell, uint32_t seed) {
  // With cell 4 the period is 16 / 4 = 4 lattice steps, and x / 4 runs from 0 to 3.75 across the
  // tile, so the noise repeats every 16 pixels. The std::max keeps the period at least 1 when cell
  // exceeds 16 and the division truncates to 0.
  const int period = static_cast<int>(16 / cell);
  return Fractal(x / cell, y / cell, seed, std::max(1, period));
}

// Worley-style cells on a jittered grid of n by n points per tile (periodic), answering the
// distances to the nearest and second-nearest point and the nearest point's id.
struct CellHit {
  // d1 is the distance to the nearest point and d2 the distance to the second-nearest; both are in
  // pixels.
  float d1, d2;
  // id is the nearest point's wrapped grid index wj * n + wi, from 0 to n * n - 1, so the same
  // stone gets the same id on both sides of a tile edge.
  uint32_t id;
};
CellHit Cells(float x, float y, int n, uint32_t seed) {
  // Each grid cell is 16 / n pixels wide; with n = 4 that is 4 pixels, giving 16 stones per tile.
  const float size = 16.0f / n;
  const int cx = static_cast<int>(std::floor(x / size)),
            cy = static_cast<int>(std::floor(y / size));
  // Both distances start huge, so the first candidates examined replace them.
  CellHit hit{1e9f, 1e9f, 0};
  // Only the 3 by 3 block of cells around the query is searched. Each point is jittered to stay
  // within its own cell, so the nearest and second-nearest points lie in this block.
  for (int j = cy - 1; j <= cy + 1; ++j)
    for (int i = cx - 1; i <= cx + 1; ++i) {
      // The double modulo wraps negative indices too: for i = -1 and n = 4, ((-1 % 4) + 4) % 4 =
      // 3. A pixel near the left edge therefore meets the jittered point of the last column, and
      // the pattern repeats seamlessly.
      const int wi = ((i % n) + n) % n, wj = ((j % n) + n) % n;
      const uint32_t id = static_cast<uint32_t>(wj * n + wi);
      // The jitter is derived from the wrapped id, but the position uses the unwrapped i. A
      // wrapped neighbour is the same point shifted by a whole tile. The factor 0.2 + 0.6 * hash
      // keeps it between 20% and 80% of its cell.
      const float px = (i + 0.2f + 0.6f * Hash01(id, seed, 1)) * size;
      const float py = (j + 0.2f + 0.6f * Hash01(id, seed, 2)) * size;
      const float d = Hypot(px - x, py - y);
      // A new nearest point pushes the old nearest into second place; otherwise the candidate can
      // only improve the second distance.
      if (d < hit.d1) {
        hit.d2 = hit.d1;
        hit.d1 = d;
        hit.id = id;
      } else if (d < hit.d2) {
        hit.d2 = d;
      }
    }
  return hit;
}

}  // namespace

// Every material shares two inputs: n, smooth noise on 4-pixel cells that repeats every 16 pixels,
// and fine, an independent hash per pixel. Both depend on seed, so each seed gives another variant
// of the same material. x and y are tile pixels in 0..15; several branches wrap neighbours with &
// 15 to keep the tile seamless.
Rgba MaterialPixel(Material m, int x, int y, uint32_t seed) {
  const float n = TileNoise(x, y, 4, seed);
  const float fine = Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed, 7);
  switch (m) {
    case Material::kGrass:
    case Material::kGrassDark:
    case Material::kGrassFlowers:
    case Material::kTallGrass: {
      const bool dark = m == Material::kGrassDark;
      Rgba base = dark ? C(56, 112, 50) : C(78, 146, 56);
      Rgba c = Scaled(base, 0.86f + 0.24f * n);
      // blade marks this pixel as a dark blade. above is the same hash for the pixel one row down,
      // with row 15 wrapping to 0, so the pixel just above each blade is lit as its tip.
      const float blade = Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed, 3);
      const float above =
          Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>((y + 1) & 15), seed, 3);
      // Tall grass has about three times as many blades as the other grass kinds.
      const float density = m == Material::kTallGrass ? 0.26f : 0.09f;
      if (blade < density)
        c = Scaled(base, 0.76f);
      else if (above < density)
        c = Scaled(base, 1.14f);
      // Tall grass also gets light-green tips on every fourth row, on roughly 45% of those pixels.
      if (m == Material::kTallGrass && (y % 4) == 0 && fine < 0.45f) c = C(118, 178, 70);
      if (m == Material::kGrassFlowers) {
        // The tile is split into 4 by 4 cells, and one hash per cell decides everything about its
        // flower.
        const uint32_t fh =
            Hash(static_cast<uint32_t>(x / 4), static_cast<uint32_t>(y / 4), seed, 11);
        // The flower centre sits 1 to 3 pixels into its cell. For example, in cell (1, 2) with fh
        // % 3 = 1 and (fh >> 4) % 3 = 2, the centre is at (6, 11).
        const int fx = static_cast<int>(fh % 3) + (x / 4) * 4 + 1,
                  fy = static_cast<int>((fh >> 4) % 3) + (y / 4) * 4 + 1;
        // Only cells whose third hash field is 0 get a flower, about a third of them. The centre
        // is yellow and the four pixels at Manhattan distance 1 take one of four petal colours.
        if ((fh >> 8) % 3 == 0) {
          const Rgba petals[] = {C(240, 236, 220), C(246, 214, 70), C(220, 90, 110),
                                 C(150, 140, 235)};
          const Rgba petal = petals[(fh >> 12) % 4];
          if (x == fx && y == fy)
            c = C(250, 200, 60);
          else if (std::abs(x - fx) + std::abs(y - fy) == 1)
            c = petal;
        }
      }
      return c;
    }
    case Material::kDirt: {
      // Dirt has a light speck wherever fine is below 0.05.
      Rgba c = Scaled(C(138, 98, 62), 0.86f + 0.22f * n);
      if (fine < 0.05f)
        c = C(170, 138, 104);
      else if (Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>((y + 15) & 15), seed, 7) <
               0.05f)
        c = C(98, 70, 46);
      else if (fine > 0.93f)
        c = C(118, 84, 54);
      return c;
    }
    case Material::kSand: {
      Rgba c = Scaled(C(220, 198, 142), 0.92f + 0.12f * n);
      if (fine < 0.06f)
        c = C(196, 170, 116);
      else if (fine > 0.96f)
        c = C(240, 226, 180);
      return c;
    }
    case Material::kMud: {
      Rgba c = Scaled(C(96, 68, 46), 0.85f + 0.25f * n);
      // Where the smooth noise is above 0.68, a darker wet patch replaces the mud; about a fifth
      // of those pixels get a pale glint.
      if (n > 0.68f) c = C(74, 60, 52);
      if (n > 0.68f && fine < 0.2f) c = C(140, 130, 120);
      return c;
    }
    case Material::kSnow: {
      Rgba c = Scaled(C(226, 234, 244), 0.93f + 0.08f * n);
      if (fine < 0.05f) c = C(200, 212, 232);
      if (fine > 0.97f) c = C(250, 252, 255);
      return c;
    }
    case Material::kFlagstone:
    case Material::kWallTopStone: {
      const bool wall = m == Material::kWallTopStone;
      // Slabs 8 wide, rows 8 (floor) or 4 (wall cap) high, every other row shifted by half a slab.
      const int rh = wall ? 4 : 8;
      // Odd slab rows are shifted 4 pixels, half a slab. For a floor pixel at y = 9, row = 1 and
      // shift = 4.
      const int row = y / rh, shift = (row % 2) * 4;
      // With shift 4, x = 12 gives (16 % 16) / 8 = slab 0 at lx = 0, so the slab wraps across the
      // tile edge and the tile stays seamless. sx is 0 or 1, the two slabs across the tile.
      const int sx = (x + shift) % 16 / 8, lx = (x + shift) % 8, ly = y % rh;
      // The tone is fixed per slab (sx, row), so every pixel of one slab gets the same tone.
      const float slab = Hash01(static_cast<uint32_t>(sx), static_cast<uint32_t>(row), seed, 5);
      Rgba base = wall ? C(128, 124, 132) : C(150, 146, 136);
      base = Scaled(base, 0.88f + 0.2f * slab);
      // The right column and bottom row of each slab are mortar, returned before noise and bevel
      // are applied.
      if (lx == 7 || ly == rh - 1) return wall ? C(62, 58, 66) : C(92, 88, 82);
      Rgba c = Scaled(base, 0.93f + 0.12f * n);
      // The left and top edges are lit and the pixels just inside the mortar are shaded, giving
      // each slab a bevel. Then about 4% of pixels become pits.
      if (lx == 0 || ly == 0)
        c = Scaled(base, 1.14f);
      else if (lx == 6 || ly == rh - 2)
        c = Scaled(base, 0.86f);
      if (fine < 0.04f) c = Scaled(base, 0.75f);
      return c;
    }
    case Material::kCobble: {
      // The cells are sampled at pixel centres, hence the + 0.5.
      const CellHit h = Cells(x + 0.5f, y + 0.5f, 4, seed);
      // Where the nearest and second-nearest points are almost equally far away, the pixel lies on
      // the border between two stones and becomes mortar.
      if (h.d2 - h.d1 < 0.9f) return C(74, 70, 64);
      // Each stone's shade comes from its cell id, so a stone keeps one tone even across the tile
      // edge.
      const float shade = 0.85f + 0.3f * Hash01(h.id, seed, 9);
      Rgba c = Scaled(C(140, 136, 128), shade);
      // In a band up to 1.8 pixels from the border, about half the pixels darken, roughening the
      // stone's outline. Pixels close to the stone's point are brightened.
      if (h.d2 - h.d1 < 1.8f && fine < 0.5f) c = Scaled(c, 0.88f);
      if (h.d1 < 1.0f) c = Scaled(c, 1.12f);
      return c;
    }
    case Material::kWater:
    case Material::kDeepWater: {
      const bool deep = m == Material::kDeepWater;
      Rgba c = deep ? C(30, 64, 140) : C(52, 108, 196);
      c = Scaled(c, 0.94f + 0.1f * n);
      // The wave's x period is 16, its y term has period 8, and the inner warp has period 16 in y,
      // so the pattern repeats every tile. seed % 16 moves the warp vertically, so each variant's
      // waves differ.
      const float wave =
          Sin((x + 4 * Sin((y + seed % 16) * 2 * kPi / 16)) * 2 * kPi / 16 + y * 2 * kPi / 8);
      // Near-peak values become light crests and near-trough values are shaded.
      if (wave > 0.93f)
        c = deep ? C(60, 100, 180) : C(120, 170, 236);
      else if (wave < -0.9f)
        c = Scaled(c, 0.88f);
      return c;
    }
    case Material::kWoodFloor: {
      // Planks are 4 rows high. Each plank has one vertical joint at a column picked from its hash
      // modulo 16, plus its own tone.
      const int plank = y / 4;
      const int cut = static_cast<int>(Hash(static_cast<uint32_t>(plank), seed, 13) % 16);
      const float tone = 0.88f + 0.2f * Hash01(static_cast<uint32_t>(plank), seed, 14);
      Rgba base = Scaled(C(168, 116, 70), tone);
      // The last row of each plank and its joint column are dark gaps, returned before the grain
      // is applied.
      if (y % 4 == 3 || x == cut) return C(92, 60, 36);
      // Dividing x by 5 and multiplying y by 1.5 stretches the noise along the plank, like grain.
      // The seed changes per plank so neighbouring planks do not match.
      const float grain = ValueNoise(x / 5.0f, y * 1.5f, seed + plank, 16);
      Rgba c = Scaled(base, 0.9f + 0.18f * grain);
      if (y % 4 == 0) c = Scaled(base, 1.1f);
      return c;
    }
    case Material::kCheckerFloor: {
      // The tile holds 2 by 2 squares of 8 pixels, light where the square's column and row sum to
      // an even number.
      const bool light = ((x / 8) + (y / 8)) % 2 == 0;
      Rgba base = light ? C(206, 196, 176) : C(128, 96, 76);
      Rgba c = Scaled(base, 0.95f + 0.08f * n);
      // The top and left lines of a square are lit and the bottom and right ones shaded, as a
      // bevel.
      if (x % 8 == 0 || y % 8 == 0) c = Scaled(base, 1.08f);
      if (x % 8 == 7 || y % 8 == 7) c = Scaled(base, 0.85f);
      return c;
    }
    case Material::kCarpet: {
      // dx and dy are distances from the centre (4, 4) of each 8 by 8 cell. For x = 1, y = 4: dx =
      // 3, dy = 0, sum 3, which lies on the gold diamond. The exact centre gets a brighter dot.
      const int dx = std::abs((x % 8) - 4), dy = std::abs((y % 8) - 4);
      Rgba c = Scaled(C(150, 38, 44), 0.92f + 0.1f * n);
      if (dx + dy == 3)
        c = C(206, 160, 70);
      else if (dx + dy == 0)
        c = C(230, 190, 90);
      return c;
    }
    case Material::kWallTopRock: {
      // Three cells per tile give larger stones, about 5.3 pixels across.
      const CellHit h = Cells(x + 0.5f, y + 0.5f, 3, seed);
      Rgba c = Scaled(C(112, 100, 90), 0.85f + 0.25f * Hash01(h.id, seed, 4) + 0.08f * n);
      // Near-equal distances mark the dark cracks between stones; pixels within 1.5 of a stone's
      // point are lit.
      if (h.d2 - h.d1 < 0.8f)
        c = C(64, 56, 52);
      else if (h.d1 < 1.5f)
        c = Scaled(c, 1.12f);
      return c;
    }
    case Material::kPit: {
      Rgba c = Scaled(C(26, 22, 34), 0.8f + 0.4f * n);
      if (fine < 0.03f) c = C(44, 38, 58);
      return c;
    }
    case Material::kHedgeTop: {
      const CellHit h = Cells(x + 0.5f, y + 0.5f, 4, seed);
      // The hedge has leaf clumps on a 4 by 4 jittered grid. Each clump has its own tone, a lit
      // middle within 1.6 pixels of its point, and dark gaps between clumps.
      Rgba c = Scaled(C(46, 104, 46), 0.8f + 0.3f * Hash01(h.id, seed, 4));
      if (h.d1 < 1.6f) c = Scaled(c, 1.25f);
      if (h.d2 - h.d1 < 0.7f) c = C(26, 62, 30);
      return c;
    }
    case Material::kRoof: {
      // Shingles are 4 by 4 pixels, with every other row shifted by 2.
      const int row = y / 4, shift = (row % 2) * 2;
      const int lx = (x + shift) % 4, ly = y % 4;
      Rgba base =
          Scaled(C(168, 70, 52), 0.9f + 0.15f * Hash01(static_cast<uint32_t>((x + shift) / 4),
                                                       static_cast<uint32_t>(row), seed));
      // The bottom row of each shingle and the lower half of its side columns are dark outline.
      // The top row is lit, and the rest keeps the shingle's flat tone.
      if (ly == 3 || (ly >= 2 && (lx == 0 || lx == 3))) return C(96, 36, 30);
      if (ly == 0) return Scaled(base, 1.15f);
      return base;
    }
    case Material::kLava: {
      Rgba c = Scaled(C(200, 60, 20), 0.8f + 0.4f * n);
      // Lava splits on the shared noise: high values become bright yellow, low values a dark
      // crust, and the middle keeps the scaled red.
      if (n > 0.62f)
        c = C(250, 190, 60);
      else if (n < 0.3f)
        c = C(110, 30, 20);
      return c;
    }
  }
  // Reached only by a value that matches no case above; such a pixel is magenta.
  return C(255, 0, 255);
}

namespace {

// Draws one 16 by 16 tile of a material at tile position (col, row).
void DrawMaterialTile(Canvas& sheet, int col, int row, Material m, uint32_t seed, float dim) {
  // The seed picks the variant, and dim scales every pixel through Shade: the main sheet passes 1
  // for the bright half and 0.62 for the dim half.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      sheet.Set(col * 16 + x, row * 16 + y, Shade(MaterialPixel(m, x, y, seed), dim));
}

// Region of an automatic-tiling shape in tile pixels, extended past the tile where neighbours
// continue it: the centre square, arms toward the orthogonal neighbours that count, and corner
// squares where both orthogonal neighbours and the diagonal count.
bool InRegion(float x, float y, int mask) {
  // The tile splits into 3-pixel border bands and a 10-pixel centre from 3 to 13. Coordinates
  // outside 0..16 still fall into a band, so samples past the tile follow the same rule.
  const float lo = 3, hi = 13;
  // The low four mask bits are the orthogonal neighbours: 1 up, 2 right, 4 down, 8 left.
  const bool up = mask & 1, right = mask & 2, down = mask & 4, left = mask & 8;
  // The high bits are the diagonals: 16 up-right, 32 down-right, 64 down-left, 128 up-left. A
  // diagonal counts only when both orthogonals beside it are set. For example, mask 38 = 2 + 4 +
  // 32 fills the centre, the right and down arms and the bottom-right corner.
  const bool ur = up && right && (mask & 16), dr = down && right && (mask & 32);
  const bool dl = down && left && (mask & 64), ul = up && left && (mask & 128);
  const bool midX = x >= lo && x < hi, midY = y >= lo && y < hi;
  const bool lowX = x < lo, highX = x >= hi, lowY = y < lo, highY = y >= hi;
  if (midX && midY) return true;
  if (midX && lowY) return up;
  if (midX && highY) return down;
  if (lowX && midY) return left;
  if (highX && midY) return right;
  if (highX && lowY) return ur;
  if (highX && highY) return dr;
  if (lowX && highY) return dl;
  if (lowX && lowY) return ul;
  return false;
}

// Signed distance (pixels) from the pixel centre to the region's edge, negative inside,
// searched over a small window.
float RegionDistance(int px, int py, int mask) {
  // The distance is found by brute force: the 11 by 11 offsets around the pixel centre are tested,
  // keeping the nearest one whose membership differs.
  const float cx = px + 0.5f, cy = py + 0.5f;
  const bool inside = InRegion(cx, cy, mask);
  // best starts at 6, so a pixel with no edge inside the window reports 5.5 or -5.5.
  float best = 6;
  for (int dy = -5; dy <= 5; ++dy)
    for (int dx = -5; dx <= 5; ++dx) {
      if (InRegion(cx + dx, cy + dy, mask) != inside)
        best = std::min(best, Hypot(static_cast<float>(dx), static_cast<float>(dy)));
    }
  // The half-pixel shift places the edge between the last inside sample and the first outside one.
  // With mask 0, pixel (3, 7) is inside and one step left is outside, giving -0.5. Pixel (1, 7) is
  // 2 steps from the centre square, giving 1.5.
  return inside ? -best + 0.5f : best - 0.5f;
}

// The distance field of every neighbour mask, worked out once (thread-safe static
// initialisation) and shared by every automatic block.
const std::array<float, 256>& RegionDistances(int mask) {
  // The table holds 256 masks times 256 pixels, each costing 121 InRegion tests. It is built on
  // the first call only, so the four drawing threads pay for it once.
  static const std::vector<std::array<float, 256>> fields = [] {
    std::vector<std::array<float, 256>> all(256);
    for (int m = 0; m < 256; ++m)
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          all[static_cast<size_t>(m)][static_cast<size_t>(y * 16 + x)] = RegionDistance(x, y, m);
    return all;
  }();
  // Masking with 255 keeps any mask value inside the table.
  return fields[static_cast<size_t>(mask & 255)];
}

// A pair of materials and the look of the border where the foreground shape meets the background.
struct AutoStyle {
  Material background, foreground;
  Rgba edge;     // drawn on the foreground's rim
  float rim;     // rim width in pixels
  float shadow;  // darkening of the background just outside the shape (1 = none)
};

void DrawAutoTile(Canvas& sheet, int col, int row, int mask, const AutoStyle& s, uint32_t seed,
                  float dim) {
  // For each pixel, the distance is turned into a band: foreground inside the rim, the edge colour
  // on the rim, a darkened background ring up to 1.2 pixels out, and plain background beyond.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The wobble is periodic over 16 pixels so shapes on neighbouring tiles meet.
      const float wobble = (ValueNoise(x / 4.0f, y / 4.0f, 91, 4) - 0.5f) * 1.6f;
      // The wobble uses the fixed seed 91 whatever the style or tile seed, so it is the same at
      // each pixel position on every tile. Edges meeting across tile borders get the same
      // disturbance.
      const float d = RegionDistances(mask)[static_cast<size_t>(y * 16 + x)] + wobble;
      Rgba c;
      // With rim 1, a pixel at distance -0.5 and zero wobble falls in the edge band, and one at
      // -1.5 shows the foreground.
      if (d < -s.rim)
        c = MaterialPixel(s.foreground, x, y, seed);
      else if (d < 0)
        c = s.edge;
      else if (d < 1.2f)
        c = Shade(MaterialPixel(s.background, x, y, seed + 1), s.shadow);
      else
        c = MaterialPixel(s.background, x, y, seed + 1);
      // dim is applied after the band is chosen, so the edge and shadow colours darken along with
      // the materials.
      sheet.Set(col * 16 + x, row * 16 + y, Shade(c, dim));
    }
}

// The mask each entry of the automatic block is drawn for (row-major over rows 10-15, columns 0-8).
constexpr int kAutoMasks[6][9] = {
    {38, 110, 76, 4, 12, 14, 6, 0, 0},         {55, 255, 205, 5, 13, 15, 7, 0, 0},
    {19, 155, 137, 1, 9, 11, 3, 0, 0},         {2, 10, 8, 0, 95, 175, 78, 46, 111},
    {223, 191, 143, 31, 39, 77, 207, 63, 159}, {239, 127, 79, 47, 23, 141, 139, 27, 111},
};

// Rows 10-15 of the page whose top-left tile is (col0, row0): the 54 shapes, then plain tiles.
void DrawAutoBlock(Canvas& sheet, int col0, int row0, const AutoStyle& s, uint32_t seed,
                   float dim) {
  // The 6 by 9 shapes come first, then the plain background and foreground tiles of each row.
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 9; ++c)
      DrawAutoTile(sheet, col0 + c, row0 + 10 + r, kAutoMasks[r][c], s,
                   seed + static_cast<uint32_t>(r * 16 + c) % 3, dim);
    // Background plain tiles get seeds seed + 40 + r * 4 + c, from 9 to 32 above seed + 40 and
    // distinct per tile. The foreground ones are offset by 80 instead.
    for (int c = 9; c < 13; ++c)
      DrawMaterialTile(sheet, col0 + c, row0 + 10 + r, s.background,
                       seed + 40 + static_cast<uint32_t>(r * 4 + c), dim);
    for (int c = 13; c < 16; ++c)
      DrawMaterialTile(sheet, col0 + c, row0 + 10 + r, s.foreground,
                       seed + 80 + static_cast<uint32_t>(r * 4 + c), dim);
  }
}

// Rows 0-9 of a page: ten rows of two materials, eight variants each.
void DrawPlainRows(Canvas& sheet, int col0, int row0, const Material (&rows)[10][2], uint32_t seed,
                   float dim) {
  // c / 8 chooses the row's left or right material. Each tile gets its own seed, seed + (r * 16 +
  // c) * 7; for example r = 2, c = 9 gives sand with seed + 287.
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 16; ++c)
      DrawMaterialTile(sheet, col0 + c, row0 + r, rows[r][c / 8],
                       seed + static_cast<uint32_t>(r * 16 + c) * 7, dim);
}

// One wall-face strip: column `col` of the sheet, from tile row `row0`, `tiles` tiles long.
// sy counts pixels down from the strip's top; 8 pixels make one height level.
Rgba FacePixel(int kind, int variant, int x, int sy, uint32_t seed) {
  // kind comes from the strip column divided by 4 and selects the wall style; variant is 0..3.
  // Both noise inputs are offset by variant so the four variants differ.
  const float n = Fractal(x / 4.0f, sy / 4.0f, seed + variant, 4);
  const float fine = Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(sy), seed + variant, 3);
  switch (kind) {
    case 0:    // stone brick
    case 5: {  // dungeon brick
      const bool dungeon = kind == 5;
      // Stone bricks are 8 by 4 pixels and dungeon bricks 16 by 8.
      const int bh = dungeon ? 8 : 4, bw = dungeon ? 16 : 8;
      // Odd brick rows shift by half a brick, and each variant shifts 2 more pixels. For stone
      // variant 1 at sy = 5: row 1, shift 6; x = 3 then gives lx = 1.
      const int row = sy / bh, shift = (row % 2) * (bw / 2) + variant * 2;
      const int lx = (x + shift) % bw, ly = sy % bh;
      // Each brick has its own tone, keyed by brick column (offset by variant * 7) and brick row.
      const float tone = Hash01(static_cast<uint32_t>((x + shift) / bw + variant * 7),
                                static_cast<uint32_t>(row), seed, 2);
      Rgba base = dungeon ? C(70, 72, 96) : C(138, 134, 140);
      base = Scaled(base, 0.84f + 0.24f * tone);
      // Only stone variant 3 gets moss: where the noise is above 0.62, its base is blended toward
      // green.
      if (!dungeon && variant == 3 && n > 0.62f) base = Mix(base, C(70, 120, 60), 0.6f);  // moss
      // Joints are returned before the cap, so the joints also break the bright top edge.
      if (lx == bw - 1 || ly == bh - 1) return dungeon ? C(30, 30, 44) : C(70, 66, 72);
      if (sy < 2) return Scaled(base, 1.25f);  // the cap's front edge
      Rgba c = Scaled(base, 0.92f + 0.12f * n);
      if (ly == 0) c = Scaled(base, 1.12f);
      if (fine < 0.04f) c = Scaled(base, 0.78f);
      return c;
    }
    case 1: {  // earth cliff with a grass lip
      // The grass lip is 3 to 5 pixels deep per column, with its lowest row darker.
      const int lip = 3 + static_cast<int>(Hash(static_cast<uint32_t>(x), seed, 5) % 3);
      if (sy < lip)
        return sy == lip - 1 ? C(46, 96, 40) : Scaled(C(82, 150, 56), 0.9f + 0.2f * fine);
      Rgba c = Scaled(C(120, 84, 54), 0.8f + 0.3f * n);
      // The soil has darker strata every 12 pixels, warped by the noise.
      const float strata = Sin((sy + 3 * n) * 2 * kPi / 12);
      if (strata > 0.85f) c = Scaled(c, 0.85f);
      if (fine < 0.05f)
        c = C(158, 140, 120);
      else if (fine > 0.97f)
        c = C(82, 56, 36);
      return c;
    }
    case 2: {  // rock cliff: layered strata broken by vertical cracks
      // Each column's strata are pushed down by up to 2.5 times the noise, and the variant serves
      // as the noise's second coordinate.
      const float wave = 2.5f * ValueNoise(x / 4.0f, static_cast<float>(variant), seed, 4);
      // Layers are 6 pixels thick; within is the position inside a layer from 0 to 1. For example,
      // sy = 13 with a wave of 1 gives level 2.33: band 2, within 0.33, which is the lit top of
      // the layer.
      const float level = (sy + wave) / 6.0f;
      const int band = static_cast<int>(std::floor(level));
      const float within = level - band;
      Rgba c = Scaled(C(122, 110, 100), 0.78f + 0.3f * Hash01(static_cast<uint32_t>(band), seed,
                                                              static_cast<uint32_t>(variant)));
      c = Scaled(c, 0.92f + 0.14f * n);
      // Each layer has one crack column, with a lit pixel just right of it that wraps from 15 to
      // 0.
      const int crack = static_cast<int>(
          Hash(static_cast<uint32_t>(band), seed, static_cast<uint32_t>(variant), 9) % 16);
      if (within < 0.17f)
        c = C(66, 58, 54);  // seam between layers
      else if (within < 0.34f)
        c = Scaled(c, 1.16f);  // lit top of a layer
      else if (x == crack)
        c = C(74, 66, 60);
      else if (x == (crack + 1) % 16)
        c = Scaled(c, 1.1f);
      if (sy < 2) c = C(150, 140, 128);
      return c;
    }
    case 3: {  // wooden palisade: vertical logs 4 pixels wide
      // Logs are 4 pixels wide, offset by the variant. Column 3 of a log is a dark gap, column 0
      // is lit and column 2 shaded.
      const int log = (x + variant) / 4, lx = (x + variant) % 4;
      Rgba base =
          Scaled(C(140, 96, 56), 0.85f + 0.2f * Hash01(static_cast<uint32_t>(log), seed, 6));
      if (lx == 3) return C(64, 42, 26);
      Rgba c = lx == 0 ? Scaled(base, 1.15f) : lx == 2 ? Scaled(base, 0.85f) : base;
      if (fine < 0.08f) c = Scaled(c, 0.8f);
      // One knot row appears every 24 pixels per log, staggered by 5 rows from log to log.
      if ((sy + log * 5) % 24 == 0) c = C(90, 60, 36);  // knots
      return c;
    }
    case 4: {  // interior plaster with a timber post every strip's left edge in variant 0
      Rgba c = Scaled(C(214, 200, 172), 0.94f + 0.08f * n);
      if (variant == 0 && x < 3) c = x == 2 ? C(92, 62, 40) : C(128, 88, 56);
      // Variant 1 has a horizontal timber beam in the top 3 rows of every 32 pixels. All variants
      // get a brown cap in the top 2 rows.
      if (variant == 1 && sy % 32 < 3) c = sy % 32 == 2 ? C(92, 62, 40) : C(128, 88, 56);
      if (sy < 2) c = C(150, 110, 70);
      if (fine < 0.03f) c = Scaled(c, 0.9f);
      return c;
    }
    case 6: {  // hedge
      // The cell pattern restarts every 16 rows with a seed raised by the section number. sy % 16
      // keeps the lookup inside one tile-sized square, so each section shows different leaves.
      const CellHit h = Cells(x + 0.5f, (sy % 16) + 0.5f, 4, seed + static_cast<uint32_t>(sy / 16));
      Rgba c = Scaled(C(44, 100, 44), 0.75f + 0.35f * Hash01(h.id, seed, 8));
      if (h.d1 < 1.5f) c = Scaled(c, 1.25f);
      if (h.d2 - h.d1 < 0.7f) c = C(24, 58, 28);
      return c;
    }
    // Kind 7, and any other kind, is sandstone: bands every 7 pixels shifted by the noise and the
    // variant, with a light cap.
    default: {  // sandstone
      const float band = Sin((sy + 2 * n + variant) * 2 * kPi / 7);
      Rgba c = Scaled(C(206, 170, 112), 0.86f + 0.14f * band + 0.08f * n);
      if (fine < 0.05f) c = C(176, 140, 90);
      if (sy < 2) c = C(226, 200, 146);
      return c;
    }
  }
}

// The 32 strip columns hold eight kinds of four variants each: col / 4 is the kind and col % 4 the
// variant. Kinds 0 to 7 fall at columns 0, 4, ..., 28, matching the kFace constants. Each strip is
// tiles * 16 pixels tall.
void DrawFaceStrips(Canvas& sheet, int col0, int row0, int tiles, uint32_t seed, float dim) {
  for (int col = 0; col < 32; ++col)
    for (int sy = 0; sy < tiles * 16; ++sy)
      for (int x = 0; x < 16; ++x)
        sheet.Set((col0 + col) * 16 + x, row0 * 16 + sy,
                  Shade(FacePixel(col / 4, col % 4, x, sy, seed), dim));
}

// Small things lying on a ground tile, drawn over it to give the plain rows some life.
enum class Decoration {
  // Leaves its tile plain: the returned picture is drawn over the ground unchanged.
  kNone,
  kPebbles,
  kLeaves,
  kMushrooms,
  kTuft,
  kPuddle,
  kShells,
  kMoss,
  kCracks,
  kLilyPads,
  kRocks,
  kScratches,
  kFootprints,
  kGlints,
  kBlossom,
};

Canvas DecorationPicture(Decoration d, Material under, uint32_t seed) {
  // The Rng is seeded from seed, so the same seed gives the same picture.
  Canvas c(16, 16);
  Rng rng(seed);
  auto pick = [&](float lo, float hi) { return rng.Range(lo, hi); };
  switch (d) {
    case Decoration::kNone:
      break;
    case Decoration::kPebbles:
      // Each pebble gets a shadow ellipse offset down-right in the ground's colour at (8, 8)
      // darkened, then the stone, then one lit pixel toward its upper left.
      for (int i = 0, n = rng.Int(2, 3); i < n; ++i) {
        const float x = pick(3, 13), y = pick(3, 13), r = pick(1.2f, 2.2f);
        const Rgba stone =
            Opaque(150 + rng.Int(-20, 20), 146 + rng.Int(-20, 20), 138 + rng.Int(-20, 20));
        c.FillEllipse(x + 0.6f, y + 0.8f, r, r * 0.8f,
                      Shade(MaterialPixel(under, 8, 8, seed), 0.7f));  // shadow
        c.FillEllipse(x, y, r, r * 0.8f, stone);
        c.Set(static_cast<int>(x - r * 0.4f), static_cast<int>(y - r * 0.4f), Shade(stone, 1.25f));
      }
      break;
    case Decoration::kLeaves:
      for (int i = 0, n = rng.Int(4, 6); i < n; ++i) {
        const int x = rng.Int(1, 13), y = rng.Int(1, 14);
        // The second random draw happens only when the first is non-zero, so the colour choice
        // changes how many numbers later leaves consume.
        const Rgba leaf = rng.Int(0, 2) == 0 ? Opaque(200, 80, 40)
                          : rng.Int(0, 1)    ? Opaque(220, 150, 50)
                                             : Opaque(150, 90, 40);
        c.Set(x, y, leaf);
        c.Set(x + 1, y, Shade(leaf, 0.85f));
        if (rng.Int(0, 1)) c.Set(x, y + 1, Shade(leaf, 0.75f));
      }
      break;
    case Decoration::kMushrooms:
      for (int i = 0, n = rng.Int(1, 2); i < n; ++i) {
        const int x = rng.Int(3, 11), y = rng.Int(5, 12);
        const Rgba cap = rng.Int(0, 1) ? Opaque(200, 50, 40) : Opaque(160, 110, 70);
        // Each mushroom is a 1 by 2 stem with a 3-wide cap row above it and one cap pixel on top.
        // A pale spot overwrites the middle of the cap row.
        c.FillRect(x, y, 1, 2, Opaque(236, 226, 206));
        c.FillRect(x - 1, y - 1, 3, 1, cap);
        c.Set(x, y - 2, cap);
        c.Set(x, y - 1, Opaque(250, 246, 236));
      }
      break;
    case Decoration::kTuft: {
      const float x = pick(6, 10), y = pick(7, 10);
      // The tuft is an ellipse with radii 5 and about 3.7.
      for (int j = -4; j <= 4; ++j)
        for (int i = -5; i <= 5; ++i) {
          const float d2 = (i * i) / 25.0f + (j * j) / 14.0f;
          if (d2 > 1) continue;
          // Brightness falls from 1.2 at the upper left (i + j = -9) to 0.7 at the lower right,
          // with a small hashed jitter. For i = -5, j = 0 it is about 1.09.
          const float light =
              1.2f - 0.5f * (i + j + 9) / 18.0f +
              0.15f *
                  (Hash01(static_cast<uint32_t>(i + 8), static_cast<uint32_t>(j + 8), seed) - 0.5f);
          c.Set(static_cast<int>(x) + i, static_cast<int>(y) + j,
                Shade(Opaque(60, 122, 50), light));
        }
      // Outline is applied to the whole picture after the tuft is filled.
      c.Outline(Opaque(30, 66, 30));
      break;
    }
    case Decoration::kPuddle: {
      const float x = pick(6, 10), y = pick(6, 10), rx = pick(3.5f, 5.5f), ry = pick(2.0f, 3.0f);
      // An ellipse 0.8 pixels larger, in the darkened ground colour, rims the water, and a short
      // pale line across its upper part adds a highlight.
      c.FillEllipse(x, y, rx + 0.8f, ry + 0.8f, Shade(MaterialPixel(under, 8, 8, seed), 0.7f));
      c.FillEllipse(x, y, rx, ry, Opaque(96, 116, 146));
      c.Line(x - rx * 0.5f, y - ry * 0.3f, x + rx * 0.1f, y - ry * 0.3f, 1, Opaque(170, 190, 214));
      break;
    }
    case Decoration::kShells:
      // There are one or two three-pixel shells, and half the time a five-pixel plus-shaped
      // starfish.
      for (int i = 0, n = rng.Int(1, 2); i < n; ++i) {
        const int x = rng.Int(3, 12), y = rng.Int(3, 12);
        c.Set(x, y, Opaque(250, 236, 226));
        c.Set(x + 1, y, Opaque(236, 200, 196));
        c.Set(x, y + 1, Opaque(220, 190, 180));
      }
      if (rng.Int(0, 1)) {
        const int x = rng.Int(4, 11), y = rng.Int(4, 11);
        const Rgba star = Opaque(230, 120, 60);
        c.Set(x, y, star);
        c.Set(x - 1, y, star);
        c.Set(x + 1, y, star);
        c.Set(x, y - 1, star);
        c.Set(x, y + 1, star);
      }
      break;
    case Decoration::kMoss:
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const float n = ValueNoise(x / 4.0f, y / 4.0f, seed, 4);
          // Moss covers only the pixels where the noise exceeds 0.62, with a small per-pixel shade
          // change.
          if (n > 0.62f)
            c.Set(
                x, y,
                Shade(Opaque(84, 132, 60), 0.85f + 0.3f * Hash01(static_cast<uint32_t>(x),
                                                                 static_cast<uint32_t>(y), seed)));
        }
      break;
    case Decoration::kCracks: {
      float x = pick(3, 13), y = pick(2, 5);
      const Rgba dark = Shade(MaterialPixel(under, 8, 8, seed), 0.5f);
      // The crack is a random walk of 10 steps down from a start row of 2 to 5, drifting up to one
      // pixel sideways per step. On about a quarter of the steps a side pixel is added.
      for (int i = 0; i < 10; ++i) {
        c.Set(static_cast<int>(x), static_cast<int>(y), dark);
        x += pick(-1, 1);
        y += 1;
        if (rng.Int(0, 3) == 0) c.Set(static_cast<int>(x) + 1, static_cast<int>(y), dark);
      }
      break;
    }
    case Decoration::kLilyPads:
      for (int i = 0, n = rng.Int(1, 2); i < n; ++i) {
        const float x = pick(4, 12), y = pick(4, 12), r = pick(2.2f, 3.2f);
        const float notch = pick(0, 6.28f);
        // Every pixel of a 9 by 9 window is tested against a disc of radius r around a half-pixel
        // offset.
        for (int j = -4; j <= 4; ++j)
          for (int k = -4; k <= 4; ++k) {
            const float dx = k + 0.5f, dy = j + 0.5f;
            if (dx * dx + dy * dy > r * r) continue;
            const float a = Atan2(dy, dx);
            // remainder folds the angle difference into -pi..pi, so the wedge of ±0.45 radians
            // around notch is cut out whichever way it wraps.
            if (std::fabs(std::remainder(a - notch, 6.2831853f)) < 0.45f) continue;
            // The upper-left half of the pad (dx + dy < 0) is lighter. Only the first pad may get
            // a flower, half the time.
            c.Set(static_cast<int>(x) + k, static_cast<int>(y) + j,
                  dx + dy < 0 ? Opaque(110, 176, 70) : Opaque(70, 140, 56));
          }
        if (i == 0 && rng.Int(0, 1)) {
          c.Set(static_cast<int>(x), static_cast<int>(y), Opaque(240, 170, 200));
          c.Set(static_cast<int>(x) + 1, static_cast<int>(y), Opaque(250, 220, 90));
        }
      }
      break;
    case Decoration::kRocks: {
      const float x = pick(6, 10), y = pick(6, 10);
      // A foam ellipse goes down first and the rock is drawn over it, a little smaller and higher.
      c.FillEllipse(x, y + 0.5f, 4.2f, 3.0f, Opaque(170, 200, 236));  // foam
      c.FillEllipse(x, y, 3.2f, 2.4f, Opaque(110, 106, 104));
      c.Set(static_cast<int>(x) - 1, static_cast<int>(y) - 1, Opaque(156, 150, 146));
      break;
    }
    case Decoration::kScratches:
      for (int i = 0, n = rng.Int(2, 3); i < n; ++i) {
        const float x = pick(2, 12), y = pick(2, 13);
        // Each scratch is a short line brighter than the ground.
        c.Line(x, y, x + pick(2, 4), y + pick(-1, 1), 1,
               Shade(MaterialPixel(under, 8, 8, seed), 1.25f));
      }
      break;
    case Decoration::kFootprints:
      // The footprints use no random draws: two pairs at (5, 3) and (10, 10), each pair two
      // ellipses 2.5 pixels apart across and 1 down.
      for (int i = 0; i < 2; ++i) {
        const int x = 5 + i * 5, y = 3 + i * 7;
        for (int k = 0; k < 2; ++k)
          c.FillEllipse(x + k * 2.5f, y + k * 1.0f, 0.9f, 1.6f, Opaque(180, 194, 220));
      }
      break;
    case Decoration::kGlints:
      for (int i = 0; i < 4; ++i)
        c.Set(rng.Int(1, 14), rng.Int(1, 14),
              rng.Int(0, 1) ? Opaque(90, 70, 140) : Opaque(60, 80, 130));
      break;
    case Decoration::kBlossom:
      for (int i = 0, n = rng.Int(4, 6); i < n; ++i) {
        const int x = rng.Int(1, 14), y = rng.Int(1, 14);
        c.Set(x, y, rng.Int(0, 1) ? Opaque(246, 190, 216) : Opaque(250, 246, 236));
      }
      break;
  }
  return c;
}

// Page rows with a decoration over each plain tile (the material pair of each row, then what
// lies on it).
void DrawDecoratedRows(Canvas& sheet, int col0, int row0, const Material (&rows)[10][2],
                       const Decoration (&decor)[10][2], uint32_t seed, float dim) {
  // Tile seeds follow DrawPlainRows, so each ground tile matches the plain formula for its seed.
  // Page 1 passes seed + 3000, which differs from the other pages' seeds.
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 16; ++c) {
      const Material m = rows[r][c / 8];
      const uint32_t s = seed + static_cast<uint32_t>(r * 16 + c) * 7;
      Canvas tile(16, 16);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tile.Set(x, y, MaterialPixel(m, x, y, s));
      // The decoration is built with seed s + 3, and that is also the seed it uses to sample
      // ground colours for shadows and scratches.
      tile.Draw(DecorationPicture(decor[r][c / 8], m, s + 3), 0, 0);
      // dim is applied after the overlay, so the decorations darken with the ground in the dim
      // copy.
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          sheet.Set((col0 + c) * 16 + x, (row0 + r) * 16 + y, Shade(tile.Get(x, y), dim));
    }
}

// Indexed in parallel with kPage0Rows: for example, water gets lily pads, deep water gets rocks
// and carpet gets nothing.
constexpr Decoration kPage1Decor[10][2] = {
    {Decoration::kPebbles, Decoration::kLeaves},    {Decoration::kMushrooms, Decoration::kTuft},
    {Decoration::kPuddle, Decoration::kShells},     {Decoration::kMoss, Decoration::kCracks},
    {Decoration::kLilyPads, Decoration::kRocks},    {Decoration::kScratches, Decoration::kCracks},
    {Decoration::kNone, Decoration::kPuddle},       {Decoration::kMoss, Decoration::kTuft},
    {Decoration::kGlints, Decoration::kFootprints}, {Decoration::kBlossom, Decoration::kMoss},
};

// Row r of a page holds the left material in columns 0-7 and the right one in columns 8-15,
// matching the page-0 constants in tile_layout.h.
constexpr Material kPage0Rows[10][2] = {
    {Material::kGrass, Material::kGrassFlowers}, {Material::kGrassDark, Material::kTallGrass},
    {Material::kDirt, Material::kSand},          {Material::kFlagstone, Material::kCobble},
    {Material::kWater, Material::kDeepWater},    {Material::kWoodFloor, Material::kCheckerFloor},
    {Material::kCarpet, Material::kMud},         {Material::kWallTopStone, Material::kWallTopRock},
    {Material::kPit, Material::kSnow},           {Material::kHedgeTop, Material::kRoof},
};

// The fields are background, foreground, edge colour, rim width and shadow factor. Pond water over
// grass has the strongest shadow (0.75) and mud the weakest (0.85).
const AutoStyle kPathOnGrass{Material::kGrass, Material::kDirt, Opaque(104, 76, 50), 1.0f, 0.8f};
const AutoStyle kWaterOnGrass{Material::kGrass, Material::kWater, Opaque(200, 226, 250), 1.0f,
                              0.75f};
const AutoStyle kStoneOnDirt{Material::kDirt, Material::kFlagstone, Opaque(84, 80, 76), 1.0f, 0.8f};
const AutoStyle kSandOnWater{Material::kWater, Material::kSand, Opaque(238, 228, 196), 1.0f, 0.8f};
const AutoStyle kCobbleOnGrass{Material::kGrass, Material::kCobble, Opaque(70, 66, 60), 1.0f, 0.8f};
const AutoStyle kMudOnGrass{Material::kGrass, Material::kMud, Opaque(70, 50, 36), 1.0f, 0.85f};

// Pages 0-3 (upper) and 4-7 (lower) of tiles1.png, at tile offset rowOffset (0, or 32 for the dim
// copy). Each call writes only its own pages, so calls may run on separate threads.
void DrawUpperPages(Canvas& sheet, int rowOffset, float dim, uint32_t seed) {
  // Page 0: the ground set and the dirt path.
  DrawPlainRows(sheet, 0, rowOffset, kPage0Rows, seed, dim);
  // Automatic blocks use seeds 1000 to 1500 above the base, away from the plain rows' offsets, so
  // their tiles are not copies of the plain rows.
  DrawAutoBlock(sheet, 0, rowOffset, kPathOnGrass, seed + 1000, dim);
  // Page 1: the ground set with things lying on it; pages 2-3 more plain variants. Each has its
  // own automatic block.
  DrawDecoratedRows(sheet, 16, rowOffset, kPage0Rows, kPage1Decor, seed + 3000, dim);
  DrawAutoBlock(sheet, 16, rowOffset, kWaterOnGrass, seed + 1100, dim);
  DrawPlainRows(sheet, 32, rowOffset, kPage0Rows, seed + 5000, dim);
  DrawAutoBlock(sheet, 32, rowOffset, kStoneOnDirt, seed + 1200, dim);
  DrawPlainRows(sheet, 48, rowOffset, kPage0Rows, seed + 7000, dim);
  DrawAutoBlock(sheet, 48, rowOffset, kSandOnWater, seed + 1300, dim);
}

// Pages 4-7 begin 16 tile rows below rowOffset: tile row 16 in the bright half and 48 in the dim
// half.
void DrawLowerPages(Canvas& sheet, int rowOffset, float dim, uint32_t seed) {
  // Pages 4-5: wall-face strips, 16 tiles long.
  DrawFaceStrips(sheet, 0, rowOffset + 16, 16, seed + 9000, dim);
  // Pages 6-7: more ground variants and two more automatic blocks.
  DrawPlainRows(sheet, 32, rowOffset + 16, kPage0Rows, seed + 11000, dim);
  DrawAutoBlock(sheet, 32, rowOffset + 16, kCobbleOnGrass, seed + 1400, dim);
  DrawPlainRows(sheet, 48, rowOffset + 16, kPage0Rows, seed + 13000, dim);
  DrawAutoBlock(sheet, 48, rowOffset + 16, kMudOnGrass, seed + 1500, dim);
}

}  // namespace

Canvas MakeMainTileSheet() {
  // 1024 pixels make the 64 by 64 tiles of tiles1.png.
  Canvas sheet(1024, 1024);
  // The four quarters are independent: draw them side by side.
  std::vector<std::thread> quarters;
  // Each thread writes its own disjoint block of tiles, and the lambdas hold sheet by reference.
  quarters.emplace_back([&sheet] { DrawUpperPages(sheet, 0, 1.0f, 17); });
  quarters.emplace_back([&sheet] { DrawLowerPages(sheet, 0, 1.0f, 17); });
  // The dim half uses seed 23 rather than 17, so its tiles are other variants, not just darker
  // copies of the bright half.
  quarters.emplace_back([&sheet] { DrawUpperPages(sheet, 32, 0.62f, 23); });
  quarters.emplace_back([&sheet] { DrawLowerPages(sheet, 32, 0.62f, 23); });
  // All threads are joined before tile 0 is cleared and before sheet is returned; clearing earlier
  // could be overwritten by page 0's drawing.
  for (std::thread& t : quarters) t.join();
  // Tile 0 is never drawn: keep it empty.
  sheet.FillRect(0, 0, 16, 16, Rgba{});
  return sheet;
}

Canvas MakeSmallTileSheet(int set) {
  // 256 pixels make one 16 by 16 page, whose automatic block again sits in rows 10-15.
  Canvas sheet(256, 256);
  switch (set) {
    // Set 1 is drawn at 0.8 brightness with pits over flagstones as its automatic terrain.
    case 1: {  // dungeon
      constexpr Material rows[10][2] = {
          {Material::kFlagstone, Material::kCobble},
          {Material::kWallTopStone, Material::kPit},
          {Material::kCheckerFloor, Material::kCarpet},
          {Material::kWoodFloor, Material::kMud},
          {Material::kWallTopRock, Material::kDirt},
          {Material::kFlagstone, Material::kCobble},
          {Material::kLava, Material::kPit},
          {Material::kWater, Material::kDeepWater},
          {Material::kWallTopStone, Material::kWallTopRock},
          {Material::kCarpet, Material::kCheckerFloor},
      };
      DrawPlainRows(sheet, 0, 0, rows, 301, 0.8f);
      DrawAutoBlock(sheet, 0, 0,
                    AutoStyle{Material::kFlagstone, Material::kPit, Opaque(60, 56, 70), 1.0f, 0.8f},
                    311, 0.8f);
      break;
    }
    // In set 2 the automatic block puts grass over sand.
    case 2: {  // desert
      constexpr Material rows[10][2] = {
          {Material::kSand, Material::kDirt},
          {Material::kSand, Material::kWallTopRock},
          {Material::kCobble, Material::kFlagstone},
          {Material::kWater, Material::kDeepWater},
          {Material::kGrassDark, Material::kTallGrass},
          {Material::kRoof, Material::kWoodFloor},
          {Material::kMud, Material::kDirt},
          {Material::kWallTopStone, Material::kWallTopRock},
          {Material::kCarpet, Material::kCheckerFloor},
          {Material::kSand, Material::kSand},
      };
      DrawPlainRows(sheet, 0, 0, rows, 401, 1.0f);
      DrawAutoBlock(sheet, 0, 0,
                    AutoStyle{Material::kSand, Material::kGrass, Opaque(50, 100, 40), 1.0f, 0.85f},
                    411, 1.0f);
      break;
    }
    // Any set other than 1 or 2 becomes the snow sheet, with deep water over snow.
    default: {  // snow
      constexpr Material rows[10][2] = {
          {Material::kSnow, Material::kSnow},
          {Material::kWallTopRock, Material::kFlagstone},
          {Material::kDeepWater, Material::kWater},
          {Material::kCobble, Material::kDirt},
          {Material::kWoodFloor, Material::kCarpet},
          {Material::kGrassDark, Material::kMud},
          {Material::kWallTopStone, Material::kRoof},
          {Material::kPit, Material::kCheckerFloor},
          {Material::kHedgeTop, Material::kTallGrass},
          {Material::kSnow, Material::kWallTopRock},
      };
      DrawPlainRows(sheet, 0, 0, rows, 501, 1.0f);
      DrawAutoBlock(
          sheet, 0, 0,
          AutoStyle{Material::kSnow, Material::kDeepWater, Opaque(220, 236, 250), 1.0f, 0.8f}, 511,
          1.0f);
      break;
    }
  }
  // Tile 0 is cleared here as on the main sheet.
  sheet.FillRect(0, 0, 16, 16, Rgba{});
  return sheet;
}

}  // namespace assetmaker
