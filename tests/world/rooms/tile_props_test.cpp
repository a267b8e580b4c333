// Tile properties: the tables sized from the tile sheets, the tile property files, and the saves
// that write them together with a room.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/bank.h"
#include "platform/console.h"
#include "platform/files.h"
#include "world/rooms/map.h"
#include "world/rooms/tile_props.h"
#include "tests/world/world_test_support.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened reads as an empty vector, so a
// size check fails instead of the test crashing.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TilePropsTest : public worldtest::WorkFolder {};

}  // namespace

TEST_F(TilePropsTest, RoomSaveWritesAllFourTilePropertyFiles) {
  writeStandardSheets();
  TileProps::createAll();
  // Sheet 0 gives 4096 tiles in 16 pages and sheet 3 gives 256 tiles in 1 page, so each page holds
  // 256 tiles.
  ASSERT_EQ(TileProps::sets[0]->tileCount(), 4096);
  EXPECT_EQ(TileProps::sets[0]->pages, 16);
  EXPECT_EQ(TileProps::sets[3]->tileCount(), 256);
  EXPECT_EQ(TileProps::sets[3]->pages, 1);

  const auto room = Map::Make();  // uses tile set 0 only
  ASSERT_TRUE(room->saveWorld("x50y50.map"));
  // The room file has the same size in the next test, where a property file fails to write.
  EXPECT_EQ(fs::file_size("map/x50y50.map"), 17424u);

  const auto set0 = fileBytes("map/0.tst");
  // Layout as ShortLongAndOddFiles builds it: two little-endian int32 values per tile, then one
  // page-count byte, then one flag byte per page. For 4096 tiles that is 4096 × 2 × 4 = 32768
  // bytes, then the count 16 at offset 32768, then 16 flags, 32785 in all.
  ASSERT_EQ(set0.size(), 32785u);
  EXPECT_EQ(set0[32768], 16);
  for (int n = 1; n <= 3; ++n) {
    const auto set = fileBytes("map/" + std::to_string(n) + ".tst");
    // For 256 tiles: 2048 bytes of pairs, the count 1 at offset 2048, one flag, 2050 in all.
    ASSERT_EQ(set.size(), 2050u) << n;
    EXPECT_EQ(set[2048], 1) << n;
  }
  // Nothing but the five files is left in the folder (no temporary files).
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator("map"))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"0.tst", "1.tst", "2.tst", "3.tst", "x50y50.map"}));
}

TEST_F(TilePropsTest, ATilePropertyFileThatCannotBeWrittenIsReportedByTheRoomSave) {
  writeStandardSheets();
  TileProps::createAll();
  const auto room = Map::Make();
  // Opening a folder as a file fails with the system reason "Is a directory", which is the text
  // the report carries.
  fs::create_directory("map/2.tst");  // a folder in the way of the file
  std::vector<UnsavedFile> unsaved;
  {
    platform::ConsoleCapture console;
    // saveWorld still returns true when only a property file fails. Only the room file's own
    // failure makes it false.
    EXPECT_TRUE(room->saveWorld("x1y1.map", &unsaved)) << "the room file is written all the same";
    EXPECT_TRUE(console.contains("TILES: [map/2.tst] could not be written (Is a directory)"));
  }
  // Each file that could not be written adds one entry with its path and the reason text.
  ASSERT_EQ(unsaved.size(), 1u);
  EXPECT_EQ(unsaved[0].path, "map/2.tst");
  EXPECT_EQ(unsaved[0].reason, "Is a directory");
  EXPECT_EQ(fs::file_size("map/x1y1.map"), 17424u);
  for (const int n : {0, 1, 3})
    EXPECT_TRUE(fs::is_regular_file("map/" + std::to_string(n) + ".tst")) << n;
  EXPECT_TRUE(fs::is_directory("map/2.tst"));

  // The room file blocked too: it comes first.
  fs::create_directory("map/x2y2.map");
  unsaved.clear();
  // With both blocked, the room file's entry comes first, then the property file's.
  EXPECT_FALSE(room->saveWorld("x2y2.map", &unsaved));
  ASSERT_EQ(unsaved.size(), 2u);
  EXPECT_EQ(unsaved[0].path, "map/x2y2.map");
  EXPECT_EQ(unsaved[0].reason, "Is a directory");
  EXPECT_EQ(unsaved[1].path, "map/2.tst");
}

TEST_F(TilePropsTest, PropertiesSurviveASaveAndARead) {
  writeStandardSheets();
  TileProps::createAll();
  Plane ground;
  ground.tileset = 0;
  Plane other;
  other.tileset = 2;
  // Tile 4095 is the last of set 0's 4096 tiles and page 15 its last page, so both ends of the
  // table survive the round trip.
  setTileType(4095, &ground, TileProps::TYPE_WALL);
  setTileAlt(4095, &ground, 17);
  setTileType(3, &other, TileProps::TYPE_PLATFORM);
  TileProps::sets[0]->autoPages[15] = 1;
  TileProps::sets[2]->autoPages[0] = 1;
  TileProps::saveAll();

  // Dropping the tables makes createAll read them back from the .tst files just written.
  TileProps::sets = {};
  TileProps::createAll();
  EXPECT_EQ(tileType(4095, &ground), TileProps::TYPE_WALL);
  EXPECT_EQ(tileAlt(4095, &ground), 17);
  EXPECT_EQ(tileType(3, &other), TileProps::TYPE_PLATFORM);
  // Properties belong to a tile set, so tile 3 set on set 2 leaves set 0's tile 3 as air.
  EXPECT_EQ(tileType(3, &ground), TileProps::TYPE_AIR);
  EXPECT_EQ(TileProps::sets[0]->autoPages[15], 1);
  EXPECT_EQ(TileProps::sets[0]->autoPages[14], 0);
  EXPECT_EQ(TileProps::sets[2]->autoPages[0], 1);
}

TEST(TilePropsRead, ShortLongAndOddFiles) {
  struct Case {
    const char* what;
    std::vector<int> ints;           // little-endian int32 values first
    std::vector<std::uint8_t> tail;  // then these bytes
    // type0 and type255 are the first values of the first and last pairs; pages and flag0 are the
    // page count and first page flag after the read, for a 256-tile, one-page table.
    int type0, type255, pages, flag0;
  };
  std::vector<int> allPairs(512, 0);
  allPairs[0] = 1;
  allPairs[510] = 2;
  // Short files keep the defaults, and half a pair is ignored. A page count above the table's one
  // page leaves pages at 1 but its flag is still read. A count of 0 sets pages to 0 and no flag is
  // read. A count with no flag byte after it leaves the flag at 0.
  const Case cases[] = {
      {"empty file", {}, {}, 0, 0, 1, 0},
      {"one pair", {1, 7}, {}, 1, 0, 1, 0},
      {"pair cut short", {1, 7}, {9, 9}, 1, 0, 1, 0},
      {"all pairs, no page count", allPairs, {}, 1, 2, 1, 0},
      {"all pairs and the flags", allPairs, {1, 1}, 1, 2, 1, 1},
      {"page count above the sheet's pages", allPairs, {200, 1, 1, 1}, 1, 2, 1, 1},
      {"page count 0", allPairs, {0, 1}, 1, 2, 0, 0},
      {"flags cut short", allPairs, {1}, 1, 2, 1, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes;
    for (const int v : c.ints)
      for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    auto table = TileProps::Make(256);
    platform::ConsoleCapture console;
    table->read(platform::TBank(bytes));
    EXPECT_EQ(table->p[0], c.type0) << c.what;
    EXPECT_EQ(table->p[255], c.type255) << c.what;
    EXPECT_EQ(table->pages, c.pages) << c.what;
    EXPECT_EQ(table->autoPages[0], c.flag0) << c.what;
    // The flag table keeps its single entry whatever count the file gives, and no case logs a line
    // tagged "BANK: ".
    EXPECT_EQ(table->autoPages.size(), 1u) << c.what;
    EXPECT_FALSE(console.contains("BANK: ")) << c.what;
  }
}

TEST_F(TilePropsTest, ASetWhoseSheetDidNotLoadIsNeitherReadNorWritten) {
  writeStandardSheets();
  TileProps::createAll();
  // The layer made here uses tile set 2, whose sheet is tiles3.png.
  setTileType(5, Plane::Make(1, 1, 2).get(), TileProps::TYPE_WALL);
  TileProps::saveAll();
  const auto good = fileBytes("map/2.tst");
  ASSERT_EQ(good.size(), 2050u);

  fs::remove("gfx/tiles/tiles3.png");  // tile set 2's sheet
  TileProps::sets = {};
  platform::ConsoleCapture console;
  TileProps::createAll();
  // With its sheet gone, set 2 gets an empty table: lookups answer 0, and the table is neither
  // read nor saved.
  EXPECT_EQ(TileProps::sets[2]->tileCount(), 0);
  EXPECT_EQ(tileType(5, Plane::Make(1, 1, 2).get()), 0);
  TileProps::saveAll();
  EXPECT_EQ(fileBytes("map/2.tst"), good) << "a good file is never overwritten by an empty table";
  EXPECT_TRUE(console.contains("[map/2.tst] not read"));
  EXPECT_TRUE(console.contains("[map/2.tst] left as it was"));

  // Nor when the sheet comes back at another size than the table was made for.
  ASSERT_TRUE(worldtest::writePng("gfx/tiles/tiles3.png", 512, 16));
  TileProps::saveAll();
  EXPECT_EQ(fileBytes("map/2.tst"), good);
}

TEST_F(TilePropsTest, TilesOutsideTheTableAnswerZeroAndAreNotSet) {
  writeStandardSheets();
  TileProps::createAll();
  auto layer = Plane::Make(1, 1, 1);
  // Set 1 has 256 tiles, so 256 is one past its end; negatives and large values are also outside.
  // Setting them changes nothing and reading them answers 0.
  for (const int tile : {-1, -4096, 256, 100000}) {
    setTileType(tile, layer.get(), 2);
    setTileAlt(tile, layer.get(), 9);
    EXPECT_EQ(tileType(tile, layer.get()), 0) << tile;
    EXPECT_EQ(tileAlt(tile, layer.get()), 0) << tile;
  }
  layer->tileset = -1;
  EXPECT_EQ(tileType(0, layer.get()), 0);
  EXPECT_EQ(tileType(0, nullptr), 0);
  // A layer with tile set -1 is only written to here; the call just has to return.
  setTileType(0, layer.get(), 1);
}

TEST_F(TilePropsTest, PageFlagsFollowTheActiveOrTheGameLayer) {
  writeStandardSheets();
  TileProps::createAll();
  auto room = std::make_shared<Map>();
  room->addPlane(4, 4, 0);  // game layer, tile set 0
  room->addPlane(4, 4, 1);  // active layer, tile set 1
  room->gPlane = 0;
  room->aPlane = 1;
  setCurrentRoom(room);

  EditState::mode = EditState::MODE_EDIT;
  // In edit mode the page flag goes to the active layer's tile set, here set 1.
  TileProps::setPageAutoTile(0, 1);  // on tile set 1
  EXPECT_EQ(TileProps::sets[1]->autoPages[0], 1);
  EXPECT_EQ(TileProps::pageHasAutoTile(0, 0), 1);
  // A second argument of 1 asks the game layer's tile set (set 0), where nothing was flagged.
  EXPECT_EQ(TileProps::pageHasAutoTile(0, 1), 0) << "the game layer's tile set";
  EditState::mode = EditState::MODE_PLAY;
  EXPECT_EQ(TileProps::pageHasAutoTile(0, 0), 0) << "play mode asks the game layer";
  // Set 1 has only page 0, so every one of these pages is ignored both when set and when asked.
  for (const int page : {-1, 1, 16, 1000}) {
    EditState::mode = EditState::MODE_EDIT;
    TileProps::setPageAutoTile(page, 1);
    EXPECT_EQ(TileProps::pageHasAutoTile(page, 0), 0) << page;
  }
}

TEST_F(TilePropsTest, AFailedRoomSaveIsReportedAndTheProgramCarriesOn) {
  writeStandardSheets();
  TileProps::createAll();
  auto room = Map::Make();
  room->planes[0]->t(1, 1) = 77;
  fs::create_directory("map/blocked.map");  // a folder in the way of the file
  platform::ConsoleCapture console;
  // The blocked save returns false, prints its message and leaves both the folder and the room in
  // memory as they were.
  EXPECT_FALSE(room->saveWorld("blocked.map"));
  EXPECT_TRUE(console.contains("Couldn't save for some reason!"));
  EXPECT_TRUE(fs::is_directory("map/blocked.map"));
  EXPECT_EQ(room->planes[0]->t(1, 1), 77) << "the room in memory is untouched";

  // A save over an existing file replaces it whole.
  ASSERT_TRUE(room->saveWorld("x1y1.map"));
  room->planes[0]->t(1, 1) = 78;
  // The second save over x1y1.map must replace it, so reading it back gives 78, not 77.
  ASSERT_TRUE(room->saveWorld("x1y1.map"));
  Map back;
  back.bank = platform::LoadBank("map/x1y1.map");
  back.loadWorld(0);
  ASSERT_EQ(back.planes.size(), 1u);
  EXPECT_EQ(back.planes[0]->t(1, 1), 78);
  // After all the saves only .tst and .map entries remain in the folder.
  for (const auto& entry : fs::directory_iterator("map"))
    EXPECT_TRUE(entry.path().extension() == ".tst" || entry.path().extension() == ".map")
        << "left behind: " << entry.path();
}
