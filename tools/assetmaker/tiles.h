// The tile sheets gfx/tiles/tiles1.png (1024 by 1024) and tiles2-4.png (256 by 256): ground
// materials, automatic-tiling blocks and wall-face strips, laid out as tile_layout.h says.
#pragma once

#include <cstdint>

#include "tools/assetmaker/canvas.h"

namespace assetmaker {

enum class Material {
  kGrass,
  kGrassDark,
  kGrassFlowers,
  kTallGrass,
  kDirt,
  kSand,
  kMud,
  kSnow,
  kFlagstone,
  kWallTopStone,
  kCobble,
  kWater,
  kDeepWater,
  kWoodFloor,
  kCheckerFloor,
  kCarpet,
  kWallTopRock,
  kPit,
  kHedgeTop,
  kRoof,
  kLava,
};

// Colour of a material at tile pixel (x, y), both 0-15; seamless from tile to tile of the same
// material. Never pure black.
Rgba MaterialPixel(Material m, int x, int y, uint32_t seed);

Canvas MakeMainTileSheet();          // tiles1.png
Canvas MakeSmallTileSheet(int set);  // tiles2.png (set 1) to tiles4.png (set 3)

}  // namespace assetmaker
