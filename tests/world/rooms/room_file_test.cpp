// The room file: layout, round trip, and what the reader does with damaged files.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/bank.h"
#include "platform/console.h"
#include "world/rooms/map.h"
#include "tests/world/world_test_support.h"
#include "world/world_state.h"
#include "tests/support/fresh_state.h"

namespace {

// A room with one 32 by 32 layer whose every cell value tells where it is.
std::shared_ptr<Map> numberedRoom() {
  auto room = std::make_shared<Map>();
  auto layer = room->addPlane(32, 32, 2);
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) {
      // Each value identifies its cell: the top is 1000 + x * 32 + y, so (17, 5) holds 1549.
      // Heights stay in 1..7, because the reader raises heights below 1 to 1 and would change a 0.
      layer->t(x, y) = 1000 + x * 32 + y;
      layer->th(x, y) = 1 + (x + y) % 7;
      layer->tf(x, y) = 2000 + x;
      layer->ts(x, y) = 3000 + y;
    }
  return room;
}

// Appends little-endian int32 values to a byte vector.
void put(std::vector<std::uint8_t>& bytes, std::initializer_list<int> values) {
  // Each value is cast to 32 unsigned bits and written low byte first, so negatives go out in
  // two's complement: -3 becomes FD FF FF FF.
  for (const int v : values)
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// A room file header (1024 bytes) for count layers with game layer g.
std::vector<std::uint8_t> header(int count, int g) {
  std::vector<std::uint8_t> bytes;
  // The layer count and the game layer come first. The seven ints fill bytes 0 to 27, and the
  // resize zero-fills up to Map::HEADERSIZE, where the first layer record starts.
  put(bytes, {count, g, 1, 2, 3, 4, 1});
  bytes.resize(Map::HEADERSIZE, 0);
  return bytes;
}

// A layer record of w by h cells, every cell (top, height, 0, 0).
void putLayer(std::vector<std::uint8_t>& bytes, int w, int h, int tileset, int top, int height) {
  // A record is w, h and tile set, then w * h cells of 16 bytes each. A negative or zero w * h
  // writes no cells.
  put(bytes, {w, h, tileset});
  for (int i = 0; i < w * h; ++i) put(bytes, {top, height, 0, 0});
}

Map decoded(std::vector<std::uint8_t> bytes) {
  Map room;
  // The bytes are taken by value and moved into the bank, so callers can pass a temporary without
  // a copy.
  room.decode(platform::TBank(std::move(bytes)));
  return room;
}

// Every room file test starts and ends with the world's state as at launch.
class RoomFile : public FreshState<resetWorldState> {};

}  // namespace

TEST_F(RoomFile, OneLayerFileLayout) {
  auto room = numberedRoom();
  room->gPlane = 0;
  const auto file = room->encode();
  ASSERT_NE(file, nullptr);
  // 17424 is the 1024 header, plus 12 bytes of w, h and tile set, plus 32 * 32 cells of 16 bytes
  // (16396 with the 12), plus 4 spare bytes at the end.
  ASSERT_EQ(file->Size(), 17424);  // 1024 + 16,396 + 4
  EXPECT_EQ(file->PeekInt(0), 1);
  EXPECT_EQ(file->PeekInt(1024), 32);
  EXPECT_EQ(file->PeekInt(1028), 32);
  EXPECT_EQ(file->PeekInt(1032), 2);
  for (const auto& [x, y] : {std::pair{0, 0}, {0, 31}, {1, 0}, {17, 5}, {31, 31}}) {
    // Cells are stored with x outer and y inner. Cell (17, 5) sits at 1036 + 16 * 549 = 9820.
    const int at = 1036 + 16 * (32 * x + y);
    EXPECT_EQ(file->PeekInt(at), 1000 + x * 32 + y) << x << "," << y;
    EXPECT_EQ(file->PeekInt(at + 4), 1 + (x + y) % 7);
    EXPECT_EQ(file->PeekInt(at + 8), 2000 + x);
    EXPECT_EQ(file->PeekInt(at + 12), 3000 + y);
  }
  // Bytes no reader looks at are 0, so saving the same room twice gives the same file.
  for (int i = 28; i < 1024; ++i) ASSERT_EQ(file->PeekByte(i), 0) << i;
  // The 4 spare bytes after the last layer are written as zeros.
  for (int i = 17420; i < 17424; ++i) EXPECT_EQ(file->PeekByte(i), 0);
  // Encoding again must give byte-identical output, not just the same length.
  EXPECT_EQ(room->encode()->bytes().size(), file->bytes().size());
  EXPECT_TRUE(
      std::equal(file->bytes().begin(), file->bytes().end(), room->encode()->bytes().begin()));
}

TEST_F(RoomFile, RoundTripKeepsLayersLinksAndEnvironment) {
  Map room;
  auto a = room.addPlane(32, 32, 0);
  auto b = room.addPlane(5, 9, 3);
  auto c = room.addPlane(0, 0, 1);
  a->t(3, 4) = 4100;  // a mirrored tile
  a->th(3, 4) = 7;
  a->tf(31, 0) = -5;
  b->ts(4, 8) = 77;
  b->th(0, 0) = 2;
  room.gPlane = 1;
  room.aPlane = 2;
  room.worldAboveX = 49;
  room.worldAboveY = -3;
  room.worldBelowX = 51;
  room.worldBelowY = 99;
  room.environment = 1;

  Map back;
  // The room is encoded and decoded in one step, so the whole round trip goes through a bank in
  // memory.
  back.decode(*room.encode());
  ASSERT_EQ(back.planes.size(), 3u);
  EXPECT_EQ(back.gPlane, 1);
  EXPECT_EQ(back.aPlane, 1) << "the active layer becomes the game layer";
  EXPECT_EQ(back.worldAboveX, 49);
  EXPECT_EQ(back.worldAboveY, -3);
  EXPECT_EQ(back.worldBelowX, 51);
  EXPECT_EQ(back.worldBelowY, 99);
  EXPECT_EQ(back.environment, 1);
  const Plane* layers[] = {a.get(), b.get(), c.get()};
  for (int i = 0; i < 3; ++i) {
    const Plane& want = *layers[i];
    const Plane& got = *back.planes[static_cast<std::size_t>(i)];
    EXPECT_EQ(got.w, want.w);
    EXPECT_EQ(got.h, want.h);
    EXPECT_EQ(got.tileset, want.tileset);
    EXPECT_EQ(got.t, want.t);
    EXPECT_EQ(got.tf, want.tf);
    EXPECT_EQ(got.ts, want.ts);
    // Heights are compared as max(want, 1) because the reader reads heights below 1 as 1. Layer c
    // is 0 by 0, so its loop never runs.
    for (int x = 0; x < want.w; ++x)
      for (int y = 0; y < want.h; ++y) ASSERT_EQ(got.th(x, y), std::max(want.th(x, y), 1));
  }
}

TEST_F(RoomFile, HeightsBelowOneReadAsOne) {
  auto bytes = header(1, 0);
  // w = 3, h = 1, tile set 0. With one row, the three cells that follow are x = 0, 1, 2 in order.
  put(bytes, {3, 1, 0});
  put(bytes, {5, 0, 0, 0});
  put(bytes, {5, -7, 0, 0});
  put(bytes, {5, 6, 0, 0});
  const Map room = decoded(bytes);
  ASSERT_EQ(room.planes.size(), 1u);
  EXPECT_EQ(room.planes[0]->th(0, 0), 1);
  EXPECT_EQ(room.planes[0]->th(1, 0), 1);
  EXPECT_EQ(room.planes[0]->th(2, 0), 6);
}

TEST_F(RoomFile, DamagedFilesKeepTheLayersReadBeforeTheFault) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::size_t layers;  // layers kept
  };
  std::vector<Case> cases;
  cases.push_back({"empty file", {}, 0});
  // 20 bytes is shorter than the 1024-byte header, so no layer can be read.
  cases.push_back({"header cut short", std::vector<std::uint8_t>(20, 0), 0});
  {
    auto b = header(2, 0);
    putLayer(b, 4, 4, 0, 1, 4);
    cases.push_back({"second layer missing", b, 1});
  }
  {
    auto b = header(2, 0);
    putLayer(b, 4, 4, 0, 1, 4);
    put(b, {4, 4, 0});
    // The header claims 4 x 4 = 16 cells but only 15 follow. The first, complete layer is kept.
    for (int i = 0; i < 15; ++i) put(b, {1, 4, 0, 0});  // one cell short
    cases.push_back({"second layer cut short", b, 1});
  }
  {
    auto b = header(1, 0);
    // The size of w * h cells far exceeds the file, so this layer is dropped before any cell read.
    put(b, {0x7fffffff, 0x7fffffff, 0});
    cases.push_back({"huge w and h", b, 0});
  }
  {
    auto b = header(1, 0);
    // 65536 * 65536 * 16 is 2^36, which wraps to 0 in 32 bits. A size check done in 32 bits would
    // pass it.
    put(b, {65536, 65536, 0});  // w x h x 16 overflows 32 bits
    cases.push_back({"w x h overflowing", b, 0});
  }
  {
    auto b = header(2, 0);
    putLayer(b, 2, 2, 0, 1, 4);
    // The first layer is complete and kept; reading stops at the second layer's negative width.
    put(b, {-3, 4, 0});
    cases.push_back({"negative width", b, 1});
  }
  {
    auto b = header(-5, 0);
    cases.push_back({"negative count", b, 0});
  }
  {
    // The count is checked against what the file holds: only the one record present is read.
    auto b = header(1000000, 0);
    putLayer(b, 1, 1, 0, 1, 4);
    cases.push_back({"count far above the layers held", b, 1});
  }
  {
    auto b = header(1, 0);
    put(b, {0x7fffffff, 0, 0});  // no cells, but a loop over its columns would never end
    cases.push_back({"huge width with no rows", b, 1});
  }
  for (auto& c : cases) {
    platform::ConsoleCapture console;
    Map room;
    room.decode(platform::TBank(c.bytes));
    EXPECT_EQ(room.planes.size(), c.layers) << c.what;
    // Every damaged case must log a ROOM line. No BANK line means no read went past the file's
    // end.
    EXPECT_TRUE(console.contains("ROOM: ")) << c.what;
    EXPECT_FALSE(console.contains("BANK: ")) << c.what << ": a read went past the end of the file";
    if (!room.planes.empty()) {
      EXPECT_LE(room.planes.back()->w, 32) << c.what << ": an empty layer keeps a huge side";
      // Whenever a layer survives, the game and active layer indices must point at one of them.
      EXPECT_NE(room.gamePlane(), nullptr) << c.what;
      EXPECT_NE(room.activePlane(), nullptr) << c.what;
    }
  }
}

// What the editor's load refuses: the reason names the first fault; files the writer writes pass.
TEST_F(RoomFile, RoomFileFaultNamesWhatMakesAFileNoRoom) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    // An empty fault means the file is accepted as a room.
    std::string fault;
  };
  std::vector<Case> cases;
  {
    const auto written = numberedRoom()->encode();
    cases.push_back({"the writer's room", {written->bytes().begin(), written->bytes().end()}, ""});
  }
  {
    auto b = header(2, 1);
    putLayer(b, 4, 3, 0, 1, 4);
    // The second layer has no cells, and there are no trailing spare bytes. Both are accepted.
    putLayer(b, 0, 0, 1, 1, 4);
    cases.push_back({"two layers without the spare bytes", b, ""});
  }
  cases.push_back(
      {"an empty file", {}, "it is 0 bytes long, too short for a room's header of 1024 bytes"});
  cases.push_back({"no layer", header(0, 0), "it holds no layer"});
  {
    auto b = header(0, 0);
    // Four spare bytes after a zero count still leave a file with no layer.
    put(b, {0});
    cases.push_back({"no layer, the writer's spare bytes", b, "it holds no layer"});
  }
  cases.push_back({"a negative count", header(-5, 0), "it claims -5 layers"});
  {
    // 1052 is the 1024 header, plus 12 bytes of layer fields, plus one 16-byte cell.
    auto b = header(1802661751, 0);
    putLayer(b, 1, 1, 0, 1, 4);
    cases.push_back({"a count of an object file", b,
                     "it claims 1802661751 layers, more than its 1052 bytes can hold"});
  }
  {
    auto b = header(3, 0);
    putLayer(b, 1, 1, 0, 1, 4);
    // The header promises 3 layers but only two records follow, so the fault names layer 3.
    putLayer(b, 0, 0, 0, 1, 4);
    cases.push_back({"the last layer missing", b, "it ends before layer 3 of 3"});
  }
  {
    auto b = header(2, 0);
    putLayer(b, 4, 4, 0, 1, 4);
    put(b, {4, 4, 0});
    for (int i = 0; i < 15; ++i) put(b, {1, 4, 0, 0});  // one cell short
    // Spare bytes after the short layer do not make up for the missing 16-byte cell.
    put(b, {0});
    cases.push_back(
        {"a layer cut short", b, "layer 2 of 2 claims 4 x 4 cells, more than the file holds"});
  }
  {
    auto b = header(1, 0);
    put(b, {65536, 65536, 0});  // w x h x 16 overflows 32 bits
    cases.push_back({"w x h overflowing", b,
                     "layer 1 of 1 claims 65536 x 65536 cells, more than the file holds"});
  }
  {
    auto b = header(1, 0);
    put(b, {-3, 4, 0});
    // For a negative width the reason stops at the claim; it does not compare against the file
    // size.
    cases.push_back({"a negative width", b, "layer 1 of 1 claims -3 x 4 cells"});
  }
  {
    auto b = header(1, 0);
    putLayer(b, 2, 2, 0, 1, 4);
    // Eight bytes follow the last layer. Four count as the spare bytes, which leaves 4 too many.
    put(b, {0, 7});
    cases.push_back({"bytes past the spare ones", b, "it holds 4 bytes more than its layers need"});
  }
  for (const auto& c : cases)
    EXPECT_EQ(Map::roomFileFault(platform::TBank(c.bytes)), c.fault) << c.what;

  // The starter world's rooms, read where they lie.
  int rooms = 0;
  // Every .map file of the starter world under GF_DATA_DIR must read without a fault, and at least
  // two must exist.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GF_DATA_DIR) + "/map"))
    if (entry.path().extension() == ".map") {
      const auto file = platform::LoadBank(entry.path().string());
      ASSERT_NE(file, nullptr) << entry.path();
      EXPECT_EQ(Map::roomFileFault(*file), "") << entry.path();
      ++rooms;
    }
  EXPECT_GT(rooms, 1);
}

TEST_F(RoomFile, GameLayerIndexOutsideTheLayersIsClamped) {
  // The game layer index 9 is past the two layers. It is clamped to the last index, 1, and the
  // active layer follows it.
  auto bytes = header(2, 9);
  putLayer(bytes, 1, 1, 0, 1, 4);
  putLayer(bytes, 1, 1, 0, 1, 4);
  platform::ConsoleCapture console;
  const Map room = decoded(bytes);
  EXPECT_EQ(room.gPlane, 1);
  EXPECT_EQ(room.aPlane, 1);
  EXPECT_TRUE(console.contains("ROOM: "));
}

TEST_F(RoomFile, OldTileNumberingIsConvertedToTileSetZero) {
  auto bytes = header(1, 0);
  // A tile set of -1 sends the layer through the older tile numbering, and the layer comes out as
  // tile set 0.
  put(bytes, {5, 1, -1});
  // top tiles of the older numbering: row t / 16, column t mod 16 of a 16-wide sheet; 256 up
  // mirrored
  for (const int top : {0, 5, 17, 255, 273}) put(bytes, {top, 4, 9, 10});
  platform::ConsoleCapture console;
  const Map room = decoded(bytes);
  ASSERT_EQ(room.planes.size(), 1u);
  const Plane& layer = *room.planes[0];
  EXPECT_EQ(layer.tileset, 0);
  EXPECT_EQ(layer.t(0, 0), 0);
  EXPECT_EQ(layer.t(1, 0), 5);
  EXPECT_EQ(layer.t(2, 0), 65);  // row 1, column 1 of a 64-wide sheet
  // 255 is row 15, column 15 of the 16-wide sheet, which becomes 15 * 64 + 15 = 975.
  EXPECT_EQ(layer.t(3, 0), 15 * 64 + 15);
  // 273 is 256 + 17: the 256 marks a mirrored tile. 17 converts to 65, and the mirror is kept as
  // 4096 added, giving 4161.
  EXPECT_EQ(layer.t(4, 0), 4096 + 65);  // mirrored
  EXPECT_EQ(layer.tf(4, 0), 9) << "face tiles keep their numbers";
  EXPECT_TRUE(console.contains("OLD: 273 -> NEW: 4161"));
}

TEST_F(RoomFile, UnknownTileSetBecomesZero) {
  auto bytes = header(1, 0);
  // Tile set 9 is not one the reader knows. It is replaced by 0 and the number is logged.
  putLayer(bytes, 2, 2, 9, 1, 4);
  platform::ConsoleCapture console;
  const Map room = decoded(bytes);
  ASSERT_EQ(room.planes.size(), 1u);
  EXPECT_EQ(room.planes[0]->tileset, 0);
  EXPECT_TRUE(console.contains("tile set 9"));
}

TEST_F(RoomFile, LoadWorldDecodesTheBankOnAWorkerThreadAndEmptiesIt) {
  auto source = numberedRoom();
  auto room = std::make_shared<Map>();
  room->wait = 5;
  room->bank = source->encode();
  // The decode runs on a thread of its own. Afterwards the bank is released and the pending build
  // count cleared.
  std::thread loader([room] { room->loadWorld(0); });
  loader.join();
  EXPECT_EQ(room->bank, nullptr);
  EXPECT_EQ(room->wait, 0);
  ASSERT_EQ(room->planes.size(), 1u);
  EXPECT_EQ(room->planes[0]->t, source->planes[0]->t);

  // Without a bank the reader only clears the pending build.
  room->wait = 3;
  // With the bank already gone, a second call leaves the layers alone and only resets wait.
  room->loadWorld(0);
  EXPECT_EQ(room->wait, 0);
  EXPECT_EQ(room->planes.size(), 1u);
}

namespace {
// These are atomic because the reset callback may run on any loader thread while the main thread
// reads them.
std::atomic<int> layerListResets{0};
std::atomic<int> layerListRows{-1};
void recordLayerListReset(int count) {
  layerListResets.fetch_add(1);
  layerListRows.store(count);
}
}  // namespace

TEST_F(RoomFile, LoadersRunInParallelAndOnlyTheCurrentRoomResetsTheLayerList) {
  layerListResets = 0;
  layerListRows = -1;
  // The layer list reset is swapped for a recorder, so the test counts which loaders trigger it.
  EditState::resetLayerList = recordLayerListReset;

  std::vector<std::shared_ptr<Map>> rooms;
  for (int i = 0; i < 9; ++i) {
    auto source = std::make_shared<Map>();
    // Room i gets i % 3 + 1 layers, each marked with 100 + i at (n, i). Room 5 has 3 layers, which
    // is the row count expected at the reset.
    for (int n = 0; n <= i % 3; ++n) source->addPlane(32, 32, n)->t(n, i) = 100 + i;
    auto room = std::make_shared<Map>();
    room->bank = source->encode();
    rooms.push_back(room);
  }
  setCurrentRoom(rooms[5]);  // set before its loader starts, as the streaming code does
  std::vector<std::thread> loaders;
  for (const auto& room : rooms) loaders.emplace_back([room] { room->loadWorld(0); });
  // The main thread goes on (reading who is current) while the loaders decode.
  int checks = 0;
  // The current-room check runs while loaders decode, and it must answer true every time.
  for (int i = 0; i < 1000; ++i) checks += isCurrentRoom(rooms[5].get()) ? 1 : 0;
  for (auto& loader : loaders) loader.join();

  EXPECT_EQ(checks, 1000);
  // Of nine loaders, only the current room's resets the layer list.
  EXPECT_EQ(layerListResets.load(), 1);
  EXPECT_EQ(layerListRows.load(), 3) << "as many rows as the current room's file has layers";
  for (int i = 0; i < 9; ++i) {
    ASSERT_EQ(rooms[static_cast<std::size_t>(i)]->planes.size(),
              static_cast<std::size_t>(i % 3 + 1));
    EXPECT_EQ(rooms[static_cast<std::size_t>(i)]->planes[0]->t(0, i), 100 + i);
    // Each loader must release its bank once decoded.
    EXPECT_EQ(rooms[static_cast<std::size_t>(i)]->bank, nullptr);
  }
}
