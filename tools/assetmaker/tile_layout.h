// Where things are on the tile sheets the asset maker draws, for the code that builds rooms on
// top of them. A sheet is S by S tiles of 16 by 16 pixels (S = 64 for tiles1.png, 16 for
// tiles2-4.png); tile number n sits at column n mod S, row n div S. Palette pages are 16 by 16
// blocks of tiles; on every page drawn here rows 0 to 9 hold plain ground tiles and rows 10 to 15
// the 96 automatic-tiling shapes of one terrain over another.
#pragma once

namespace assetmaker::tiles {

constexpr int kSheetTiles = 64;  // tiles1.png is 64 by 64 tiles
constexpr int Tile(int column, int row) { return row * kSheetTiles + column; }

// Page 0 (columns 0-15, rows 0-15) of tiles1.png, ground tiles; each row holds two materials of
// eight variants each (columns 0-7 and 8-15). Tile 0 is left empty: it is never drawn.
constexpr int kGrass = Tile(1, 0);         // variants Tile(1..7, 0)
constexpr int kGrassFlowers = Tile(8, 0);  // Tile(8..15, 0)
constexpr int kGrassDark = Tile(0, 1);     // Tile(0..7, 1)
constexpr int kTallGrass = Tile(8, 1);
constexpr int kDirt = Tile(0, 2);
constexpr int kSand = Tile(8, 2);
constexpr int kFlagstone = Tile(0, 3);
constexpr int kCobble = Tile(8, 3);
constexpr int kWater = Tile(0, 4);
constexpr int kDeepWater = Tile(8, 4);
constexpr int kWoodFloor = Tile(0, 5);
constexpr int kCheckerFloor = Tile(8, 5);
constexpr int kCarpet = Tile(0, 6);
constexpr int kMud = Tile(8, 6);
constexpr int kWallTopStone = Tile(0, 7);  // the top of a stone wall
constexpr int kWallTopRock = Tile(8, 7);   // the top of a rock cliff
constexpr int kPit = Tile(0, 8);           // near-black depths
constexpr int kSnow = Tile(8, 8);
constexpr int kHedgeTop = Tile(0, 9);
constexpr int kRoof = Tile(8, 9);

// Page 1 (columns 16-31) repeats page 0's rows with things lying on the ground: pebbles and
// leaves on grass, mushrooms, small bushes, puddles, shells, moss, cracks, lily pads, rocks in deep
// water, footprints in snow, blossom in hedges. Pages 2, 3, 6 and 7 hold further plain variants.
constexpr int kDecoratedOffset = 16;  // add to a page-0 tile number

// Automatic-tiling blocks (rows 10-15 of a page, columns 0-8 the shapes; columns 9-15 hold the
// two plain terrains: 9-12 the background, 13-15 the foreground).
constexpr int kAutoPathOnGrassPage = 0;   // dirt path over grass
constexpr int kAutoWaterOnGrassPage = 1;  // pond water over grass
constexpr int kAutoStoneOnDirtPage = 2;   // flagstones over dirt
constexpr int kAutoSandOnWaterPage = 3;   // sandy land over sea water
// First tile of the automatic block of page p (p < 4): entry k is AutoBlock(p) + k mod 16 + (k div
// 16) * 64.
constexpr int AutoBlock(int page) { return Tile(page * 16, 10); }

// Wall faces: vertical strips in columns 0-31, rows 16-31 (pages 4 and 5). A face tile value v
// shows the strip of column v mod 64 from row v div 64 downward, 8 pixels per height level, so
// use the strip tops Tile(column, 16). Four variants of each kind side by side.
constexpr int kFaceStoneBrick = Tile(0, 16);
constexpr int kFaceEarthCliff = Tile(4, 16);  // grass lip over soil
constexpr int kFaceRockCliff = Tile(8, 16);
constexpr int kFacePalisade = Tile(12, 16);
constexpr int kFacePlaster = Tile(16, 16);  // interior walls
constexpr int kFaceDungeonBrick = Tile(20, 16);
constexpr int kFaceHedge = Tile(24, 16);
constexpr int kFaceSandstone = Tile(28, 16);

// Pages 6 and 7 hold two more automatic blocks (cobbles over grass, mud over grass) over plain
// rows; pages 8 to 15 repeat pages 0 to 7 in a dim, dungeon-lit palette (add Tile(0, 32)).
constexpr int kAutoCobbleOnGrassBlock = Tile(32, 26);
constexpr int kAutoMudOnGrassBlock = Tile(48, 26);
constexpr int kDimOffset = Tile(0, 32);

// Palette pages of tiles1.png whose rows 10-15 hold automatic-tiling shapes (for the tile
// property files' page flags); tiles2-4.png have theirs on their one page, 0.
constexpr int kAutoTilePages[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 14, 15};

}  // namespace assetmaker::tiles
