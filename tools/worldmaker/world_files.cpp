/*
 * Writes the starter world's files into a folder: a grass template map, one map per planned room,
 * four tile property tables and the objects file. Each room map gets one plane painted from the
 * room's window of the land or cellar terrain, plus its link coordinates and environment from the
 * RoomPlan. The tile property tables mark which tiles are walls and which palette pages use
 * automatic tiling, following the asset maker's tile layout. writeNew never replaces an existing
 * file, so a rerun only fills in the files that are absent.
 */
#include "tools/worldmaker/world_files.h"

#include <cstdio>
#include <initializer_list>

#include "platform/bank.h"
#include "platform/files.h"
#include "tools/assetmaker/tile_layout.h"
#include "world/rooms/map.h"
#include "world/rooms/plane.h"
#include "world/rooms/tile_props.h"

namespace worldmaker {

namespace tiles = assetmaker::tiles;

namespace {

constexpr int PAGE_SIDE = 16;  // tiles across a palette page

// The page of tile set 0 that holds tile n (four pages across the 64-tile-wide sheet).
constexpr int pageOf(int n) {
  // Pages are 16 by 16 tile blocks numbered row by row across the sheet: with a 64-tile-wide
  // sheet, tile 20 * 64 + 35 lies in page row 1, column 2, so it is page 1 * 4 + 2 = 6.
  return (n / tiles::kSheetTiles / PAGE_SIDE) * (tiles::kSheetTiles / PAGE_SIDE) +
         (n % tiles::kSheetTiles) / PAGE_SIDE;
}
constexpr int DIM_PAGES = pageOf(tiles::kDimOffset);  // the dim copy lies this many pages on

void setWall(TileProps& t, int tile) {
  // Tiles outside the set's range are ignored, so offsets past the end of a smaller set do
  // nothing.
  if (tile >= 0 && tile < t.tileCount()) t.p[static_cast<std::size_t>(tile)] = TileProps::TYPE_WALL;
}

// Tile set 0: wall tops (row 7 of the ground rows: stone and rock; row 9: hedge and roof) on every
// page drawn with the ground rows, and every face strip.
void tileSet0(TileProps& t) {
  const int groundPages[] = {
      0, 1, 2, 3, pageOf(tiles::kAutoCobbleOnGrassBlock), pageOf(tiles::kAutoMudOnGrassBlock)};
  for (const int dim : {0, DIM_PAGES})
    for (const int page : groundPages) {
      // first is the top-left tile of page (page + dim); the wall-top and hedge rows are taken
      // relative to it by the row their tile holds on the sheet, and all 16 columns of each are
      // marked.
      const int first =
          (page + dim) / 4 * PAGE_SIDE * tiles::kSheetTiles + (page + dim) % 4 * PAGE_SIDE;
      for (const int row :
           {tiles::kWallTopStone / tiles::kSheetTiles, tiles::kHedgeTop / tiles::kSheetTiles})
        for (int c = 0; c < PAGE_SIDE; ++c) setWall(t, first + row * tiles::kSheetTiles + c);
    }
  const int faceTop = tiles::kFaceStoneBrick / tiles::kSheetTiles;
  // The face strips span 16 rows from the stone-brick face row and the two leftmost pages (32
  // columns), in both the normal and the dim copy.
  for (const int dim : {0, tiles::kDimOffset})
    for (int row = faceTop; row < faceTop + PAGE_SIDE; ++row)
      for (int c = 0; c < 2 * PAGE_SIDE; ++c) setWall(t, dim + tiles::Tile(c, row));
  // Each automatic page is flagged together with its dim copy DIM_PAGES further on.
  for (const int page :
       {tiles::kAutoPathOnGrassPage, tiles::kAutoWaterOnGrassPage, tiles::kAutoStoneOnDirtPage,
        tiles::kAutoSandOnWaterPage, pageOf(tiles::kAutoCobbleOnGrassBlock),
        pageOf(tiles::kAutoMudOnGrassBlock)})
    for (const int dim : {0, DIM_PAGES}) t.autoPages[static_cast<std::size_t>(page + dim)] = 1;
}

// Tile sets 1 to 3 (one page each, sheets 16 tiles wide): the rows of wall tops the asset maker
// draws on them (row, first column, last column), and the automatic block of rows 10 to 15.
struct WallRun {
  int row, c0, c1;
};
void smallTileSet(TileProps& t, std::initializer_list<WallRun> walls) {
  for (const WallRun& w : walls)
    for (int c = w.c0; c <= w.c1; ++c) setWall(t, w.row * PAGE_SIDE + c);
  // These sets have one page, and it is flagged automatic.
  t.autoPages[0] = 1;
}

bool writeNew(const std::string& path, const platform::TBank& bytes, int& failures) {
  // An existing file is kept and not counted as a failure; only a failed save raises failures.
  // writeStarterWorld ignores the return value.
  if (platform::FileType(path) != platform::FILETYPE_NONE) {
    std::printf("kept   %s (it exists; never overwritten)\n", path.c_str());
    return false;
  }
  if (!platform::SaveBank(bytes, path)) {
    std::printf("FAILED %s could not be written\n", path.c_str());
    ++failures;
    return false;
  }
  std::printf("wrote  %s (%d bytes)\n", path.c_str(), bytes.Size());
  return true;
}

}  // namespace

std::shared_ptr<Map> makeRoom(const StarterWorld& world, const RoomPlan& plan) {
  auto room = std::make_shared<Map>();
  // The single plane is filled from a Map::MSIZE square window starting at the plan's cell; paint
  // reads neighbours across the whole terrain, so paths crossing room borders keep their shape.
  room->addPlane(Map::MSIZE, Map::MSIZE, 0)
      ->copyFrom(*world.terrainOf(plan).paint(plan.cellX, plan.cellY, Map::MSIZE, Map::MSIZE));
  // Plane 0 serves as both gPlane and aPlane.
  room->gPlane = room->aPlane = 0;
  room->worldAboveX = plan.aboveX;
  room->worldAboveY = plan.aboveY;
  room->worldBelowX = plan.belowX;
  room->worldBelowY = plan.belowY;
  room->environment = plan.environment;
  return room;
}

std::shared_ptr<Map> makeTemplateRoom() {
  Terrain grass(Map::MSIZE, Map::MSIZE);  // every cell plain grass at the walking height
  auto room = std::make_shared<Map>();
  room->addPlane(Map::MSIZE, Map::MSIZE, 0)->copyFrom(*grass.paint(0, 0, Map::MSIZE, Map::MSIZE));
  // The template sets no above or below links; they stay at Map's defaults.
  room->environment = ENV_SEA;
  return room;
}

std::shared_ptr<TileProps> makeTileProps(int n) {
  auto table = TileProps::Make(Plane::tilesForSet(n));
  switch (n) {
    case 0:
      tileSet0(*table);
      break;
    case 1:
      smallTileSet(*table, {{1, 0, 7}, {4, 0, 7}, {8, 0, 15}});
      break;  // dungeon
    case 2:
      smallTileSet(*table, {{1, 8, 15}, {5, 0, 7}, {7, 0, 15}});
      break;  // desert
    // Any n other than 0 to 2 gets the snow layout; writeStarterWorld asks only for 0 to 3.
    default:
      smallTileSet(*table, {{1, 0, 7}, {6, 0, 15}, {8, 0, 7}, {9, 8, 15}});
      break;  // snow
  }
  return table;
}

int checkObjectsStandOnGround(const StarterWorld& world) {
  int misplaced = 0;
  for (const ObjectRecord& o : world.objects) {
    // Pixels map to rooms of 512 and cells of 16: startX 25000 gives room 48 (24576) and cell 424
    // / 16 = 26.
    const int X = static_cast<int>(o.startX) / 512, Y = static_cast<int>(o.startY) / 512;
    const int cx = static_cast<int>(o.startX) % 512 / 16,
              cy = static_cast<int>(o.startY) % 512 / 16;
    const RoomPlan* plan = nullptr;
    // If two plans share a position, the last one is used.
    for (const RoomPlan& r : world.rooms)
      if (r.x == X && r.y == Y) plan = &r;
    // An object in a room without a plan reports height -1 and counts as misplaced, as does any
    // height other than WALK.
    const int h = plan ? world.terrainOf(*plan).at(plan->cellX + cx, plan->cellY + cy).height : -1;
    if (h != WALK) {
      std::printf("misplaced: %s in room (%d, %d) at cell (%d, %d) stands at height %d\n",
                  o.kind.c_str(), X, Y, cx, cy, h);
      ++misplaced;
    }
  }
  return misplaced;
}

int writeStarterWorld(const StarterWorld& world, const std::string& folder) {
  int failures = 0;
  // A slash is appended unless the folder is empty or already ends in one; an empty folder leaves
  // bare file names.
  const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  writeNew(dir + "template.map", *makeTemplateRoom()->encode(), failures);
  for (const RoomPlan& plan : world.rooms)
    writeNew(dir + Map::fileName(plan.x, plan.y), *makeRoom(world, plan)->encode(), failures);
  for (int n = 0; n < 4; ++n)
    writeNew(dir + std::to_string(n) + ".tst", *makeTileProps(n)->encode(), failures);
  writeNew(dir + "objects.obj", *encodeObjectFile(world.objects), failures);
  // The count covers failed saves only; kept files are not included.
  return failures;
}

}  // namespace worldmaker
