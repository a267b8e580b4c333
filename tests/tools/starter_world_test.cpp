// The starter world under data/map read back through the game's own readers (rooms, tile
// property tables, object file) from a copy in a temporary folder, and checked for what play
// relies on: the template's rule, the rooms around room (50, 50), walkable joins between rooms,
// every room reachable on foot from the players' start, walls with faces, pits, water, the sea
// and the interior, the link to the world below, and objects of every kind standing on ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "platform/bank.h"
#include "platform/console.h"
#include "platform/files.h"
#include "world/rooms/map.h"
#include "world/objects/object_file.h"
#include "world/rooms/plane.h"
#include "world/rooms/tile_props.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int WALK = 4;
constexpr int CELLS = 32;
constexpr int FIRST = 48, ROOMS = 5;  // rooms (48..52, 48..52)
// Where a new player stands (world pixels): room (49, 49), cell (3, 15); the others 32 pixels
// apart.
constexpr int PLAYER_X = 25136, PLAYER_Y = 25328;

const std::vector<std::string> KINDS = {
    "Humanoid Enemy",
    "Large Scenery",
    "Medium Scenery",
    "Small Interactive Scenery",
    "Wall Torch",
    "Wide Dest. Scenery",
    "Tall Dest. Scenery",
    "Small Dest. Scenery",
    "Small Dest. Foliage",
    "Mud Patch",
    "Loot",
    "Portal",
};

std::string dataDir() {
  const char* env = std::getenv("GF_DATA_DIR");
  return env && *env ? env : GF_DATA_DIR;
}

std::string roomName(int X, int Y) {
  return "x" + std::to_string(X) + "y" + std::to_string(Y) + ".map";
}

// The whole world, read once from a temporary copy of data/map.
struct World {
  testsupport::TempFolder folder{"gf_starter"};
  std::map<std::string, std::shared_ptr<Map>> rooms;  // by file name
  std::map<std::string, long long> sizes;
  std::array<std::shared_ptr<TileProps>, 4> props;
  std::array<long long, 4> propSizes{};
  std::vector<ObjectRecord> objects;
  std::vector<std::string> console;  // lines printed while reading

  const Map* room(int X, int Y) const {
    const auto it = rooms.find(roomName(X, Y));
    return it == rooms.end() ? nullptr : it->second.get();
  }
  // Height of the game layer at a world pixel; -1 outside every room with a file.
  int heightAt(float px, float py) const {
    const Map* r = room(static_cast<int>(px) / 512, static_cast<int>(py) / 512);
    if (!r || !r->gamePlane()) return -1;
    const int x = static_cast<int>(px) % 512 / 16, y = static_cast<int>(py) % 512 / 16;
    return r->gamePlane()->th(x, y);
  }
};

class StarterWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    world_ = new World;
    std::filesystem::copy(dataDir() + "/map", world_->folder.file("map"),
                          std::filesystem::copy_options::recursive);
    const std::string map = world_->folder.file("map");

    platform::ConsoleCapture console;
    for (const std::string& name : platform::ReadDir(map)) {
      if (name.size() < 5 || name.substr(name.size() - 4) != ".map") continue;
      const auto bank = platform::LoadBank(map + "/" + name);
      ASSERT_NE(bank, nullptr) << name;
      auto room = std::make_shared<Map>();
      room->decode(*bank);
      world_->rooms[name] = room;
      world_->sizes[name] = bank->Size();
    }
    for (int n = 0; n < 4; ++n) {
      const std::string path = map + "/" + std::to_string(n) + ".tst";
      world_->props[n] = TileProps::Make(Plane::tilesForSet(n));
      world_->propSizes[n] = platform::FileSize(path);
      if (const auto bank = platform::LoadBank(path)) world_->props[n]->read(*bank);
    }
    world_->objects = loadObjectFile(map + "/objects.obj").value_or(std::vector<ObjectRecord>{});
    world_->console = console.lines();
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }

  static World* world_;
};

World* StarterWorld::world_ = nullptr;

TEST_F(StarterWorld, ReadsBackWithoutAComplaint) {
  EXPECT_TRUE(world_->console.empty()) << world_->console.front();
  for (const auto& [name, room] : world_->rooms) {
    SCOPED_TRACE(name);
    ASSERT_EQ(room->planes.size(), 1u);
    const Plane& layer = *room->planes[0];
    EXPECT_EQ(layer.w, CELLS);
    EXPECT_EQ(layer.h, CELLS);
    EXPECT_EQ(layer.tileset, 0) << "every room mesh is textured with tile set 0's sheet";
    EXPECT_EQ(room->gPlane, 0);
    EXPECT_EQ(world_->sizes.at(name), 17424) << "header, one 32 x 32 layer, 4 trailing bytes";
  }
}

// Reading every file and writing it back gives the same bytes: the readers keep everything the
// writers store, and the writers add nothing of their own.
TEST_F(StarterWorld, WritesBackByteIdentical) {
  const std::string map = world_->folder.file("map");
  const auto same = [&](const std::string& name, const platform::TBank& written) {
    const auto stored = platform::LoadBank(map + "/" + name);
    ASSERT_NE(stored, nullptr) << name;
    EXPECT_TRUE(std::ranges::equal(stored->bytes(), written.bytes())) << name;
  };
  for (const auto& [name, room] : world_->rooms) same(name, *room->encode());
  for (int n = 0; n < 4; ++n) same(std::to_string(n) + ".tst", *world_->props[n]->encode());
  same("objects.obj", *encodeObjectFile(world_->objects));
}

TEST_F(StarterWorld, TemplateIsOnePlainLayerAtTheWalkingHeight) {
  const Map* t = nullptr;
  if (world_->rooms.count("template.map")) t = world_->rooms.at("template.map").get();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->planes.size(), 1u);
  const Plane& layer = *t->planes[0];
  ASSERT_EQ(layer.tileset, 0);
  ASSERT_EQ(layer.w, CELLS);
  ASSERT_EQ(layer.h, CELLS);
  for (int x = 0; x < CELLS; ++x)
    for (int y = 0; y < CELLS; ++y) {
      ASSERT_EQ(layer.th(x, y), WALK) << x << "," << y;
      ASSERT_GE(layer.t(x, y), 1) << x << "," << y;
    }
}

TEST_F(StarterWorld, RoomsAroundTheStartExistAndJoinAtTheirEdges) {
  for (int Y = FIRST; Y < FIRST + ROOMS; ++Y)
    for (int X = FIRST; X < FIRST + ROOMS; ++X)
      ASSERT_NE(world_->room(X, Y), nullptr) << roomName(X, Y);

  auto h = [&](int X, int Y, int x, int y) { return world_->room(X, Y)->gamePlane()->th(x, y); };
  // Border cells walkable on both sides between room (X, Y) and its east or south neighbour.
  auto crossings = [&](int X, int Y, bool east) {
    int n = 0;
    for (int i = 0; i < CELLS; ++i)
      n += east ? h(X, Y, CELLS - 1, i) == WALK && h(X + 1, Y, 0, i) == WALK
                : h(X, Y, i, CELLS - 1) == WALK && h(X, Y + 1, i, 0) == WALK;
    return n;
  };
  std::map<std::pair<int, int>, int> joined;  // neighbours each room joins
  for (int Y = FIRST; Y < FIRST + ROOMS; ++Y)
    for (int X = FIRST; X < FIRST + ROOMS; ++X) {
      SCOPED_TRACE(roomName(X, Y));
      if (X + 1 < FIRST + ROOMS && crossings(X, Y, true) >= 2)
        ++joined[{X, Y}], ++joined[{X + 1, Y}];
      if (Y + 1 < FIRST + ROOMS && crossings(X, Y, false) >= 2)
        ++joined[{X, Y}], ++joined[{X, Y + 1}];
      // Nobody walks off the world into rooms that have no file.
      for (int i = 0; i < CELLS; ++i) {
        if (X == FIRST) {
          EXPECT_NE(h(X, Y, 0, i), WALK) << "west edge, row " << i;
        }
        if (X == FIRST + ROOMS - 1) {
          EXPECT_NE(h(X, Y, CELLS - 1, i), WALK) << "east edge, row " << i;
        }
        if (Y == FIRST) {
          EXPECT_NE(h(X, Y, i, 0), WALK) << "north edge, column " << i;
        }
        if (Y == FIRST + ROOMS - 1) {
          EXPECT_NE(h(X, Y, i, CELLS - 1), WALK) << "south edge, column " << i;
        }
      }
    }
  // Every room opens onto at least two neighbours (the keep through its north gate and west door).
  for (int Y = FIRST; Y < FIRST + ROOMS; ++Y)
    for (int X = FIRST; X < FIRST + ROOMS; ++X) EXPECT_GE((joined[{X, Y}]), 2) << roomName(X, Y);
  EXPECT_GE(crossings(50, 49, false), 3) << "the road from the village to room (50, 50)";
  EXPECT_GE(crossings(49, 49, true), 3) << "the road from the start to the village";
}

TEST_F(StarterWorld, EveryRoomIsReachableOnFootFromThePlayersStart) {
  const int side = ROOMS * CELLS;
  auto height = [&](int gx, int gy) {
    return world_->room(FIRST + gx / CELLS, FIRST + gy / CELLS)
        ->gamePlane()
        ->th(gx % CELLS, gy % CELLS);
  };
  std::vector<char> seen(static_cast<std::size_t>(side) * side, 0);
  std::queue<std::pair<int, int>> open;
  const int sx = PLAYER_X / 16 - FIRST * CELLS, sy = PLAYER_Y / 16 - FIRST * CELLS;
  ASSERT_EQ(height(sx, sy), WALK) << "the players start on walkable ground";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(height(sx + 2 * i, sy), WALK) << "player " << i + 1;
  open.push({sx, sy});
  seen[static_cast<std::size_t>(sy) * side + sx] = 1;
  while (!open.empty()) {
    const auto [x, y] = open.front();
    open.pop();
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      const int nx = x + dx[d], ny = y + dy[d];
      if (nx < 0 || ny < 0 || nx >= side || ny >= side) continue;
      char& s = seen[static_cast<std::size_t>(ny) * side + nx];
      if (s || height(nx, ny) != WALK) continue;
      s = 1;
      open.push({nx, ny});
    }
  }
  for (int Y = 0; Y < ROOMS; ++Y)
    for (int X = 0; X < ROOMS; ++X) {
      int reached = 0;
      for (int y = 0; y < CELLS; ++y)
        for (int x = 0; x < CELLS; ++x)
          reached += seen[static_cast<std::size_t>(Y * CELLS + y) * side + X * CELLS + x];
      EXPECT_GT(reached, 30) << roomName(FIRST + X, FIRST + Y);
    }
  // The lever and the keep's stairs down can be walked to.
  for (const ObjectRecord& o : world_->objects) {
    if (o.kind != "Small Interactive Scenery" && o.kind != "Portal") continue;
    const int gx = static_cast<int>(o.startX) / 16 - FIRST * CELLS,
              gy = static_cast<int>(o.startY) / 16 - FIRST * CELLS;
    if (gx < 0 || gy < 0 || gx >= side || gy >= side) continue;  // the cellar's portal
    EXPECT_TRUE(seen[static_cast<std::size_t>(gy) * side + gx]) << o.kind;
  }
}

TEST_F(StarterWorld, HasWallsWithFacesPitsWaterSeaAndAnInterior) {
  int walls = 0, pits = 0, seaRooms = 0, interiors = 0;
  for (const auto& [name, room] : world_->rooms) {
    if (name == "template.map") continue;
    SCOPED_TRACE(name);
    const Plane& l = *room->gamePlane();
    int low = 0;
    for (int x = 0; x < CELLS; ++x)
      for (int y = 0; y < CELLS; ++y) {
        const int h = l.th(x, y);
        if (h > WALK) {
          ++walls;
          // Faces are vertical strips in columns below 32 (read down from the face tile).
          ASSERT_LT(l.tf(x, y) % 64, 32) << x << "," << y;
          ASSERT_LT(l.ts(x, y) % 64, 32) << x << "," << y;
          ASSERT_GT(l.tf(x, y), 0);
        }
        if (h < WALK) ++low;
      }
    pits += low;
    if (room->environment == 0 && low > CELLS * CELLS / 2) ++seaRooms;
    if (room->environment == 1) ++interiors;
  }
  EXPECT_GT(walls, 500);
  EXPECT_GT(pits, 200);
  EXPECT_GE(seaRooms, 1) << "a room mostly sea";
  EXPECT_GE(interiors, 1);
}

TEST_F(StarterWorld, TheKeepLinksToTheCellarBelowAndBack) {
  const Map* keep = nullptr;
  for (const auto& [name, room] : world_->rooms)
    if (name != "template.map" && room->environment == 1 &&
        (room->worldBelowX || room->worldBelowY))
      keep = room.get();
  ASSERT_NE(keep, nullptr) << "an interior room with a world below";
  const Map* cellar = world_->room(keep->worldBelowX, keep->worldBelowY);
  ASSERT_NE(cellar, nullptr);
  EXPECT_EQ(cellar->environment, 1);
  const Map* back = world_->room(cellar->worldAboveX, cellar->worldAboveY);
  EXPECT_EQ(back, keep) << "the cellar's world above is the keep";

  // Falling into the keep's pit lands on walkable ground at the same place below.
  int pitCells = 0;
  for (int x = 0; x < CELLS; ++x)
    for (int y = 0; y < CELLS; ++y)
      if (keep->gamePlane()->th(x, y) < WALK) {
        ++pitCells;
        EXPECT_EQ(cellar->gamePlane()->th(x, y), WALK) << "below the pit at " << x << "," << y;
      }
  EXPECT_GT(pitCells, 0);
}

TEST_F(StarterWorld, TileProperties) {
  const long long expected[4] = {8 * 4096 + 16 + 1, 8 * 256 + 1 + 1, 8 * 256 + 1 + 1,
                                 8 * 256 + 1 + 1};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(world_->propSizes[n], expected[n]);
    const TileProps& t = *world_->props[n];
    int walls = 0, autoPages = 0;
    for (const int type : t.p) walls += type == TileProps::TYPE_WALL;
    for (const int flag : t.autoPages) autoPages += flag;
    EXPECT_GT(walls, 0);
    EXPECT_GT(autoPages, 0);
    EXPECT_EQ(t.autoPages[0], 1) << "page 0 holds an automatic-tiling block";
  }
  // In the rooms: the top tile of every cell above the walking height is typed wall, and no
  // walkable cell shows a wall tile.
  const TileProps& set0 = *world_->props[0];
  for (const auto& [name, room] : world_->rooms) {
    const Plane& l = *room->gamePlane();
    for (int x = 0; x < CELLS; ++x)
      for (int y = 0; y < CELLS; ++y) {
        const int tile = l.t(x, y) % 4096;
        const bool wall = set0.p[static_cast<std::size_t>(tile)] == TileProps::TYPE_WALL;
        if (l.th(x, y) > WALK) {
          EXPECT_TRUE(wall) << name << " " << x << "," << y << " tile " << tile;
        } else if (l.th(x, y) == WALK) {
          EXPECT_FALSE(wall) << name << " " << x << "," << y << " tile " << tile;
        }
      }
  }
}

TEST_F(StarterWorld, ObjectsOfEveryKindStandOnGround) {
  std::set<std::string> kinds;
  for (const ObjectRecord& o : world_->objects) {
    SCOPED_TRACE(o.kind + " at " + std::to_string(o.startX) + ", " + std::to_string(o.startY));
    kinds.insert(o.kind);
    EXPECT_EQ(world_->heightAt(o.startX, o.startY), WALK);
    ParameterSlots p;
    p.readParameterString(o.parameters);
    EXPECT_EQ(p.writeParameterString(), o.parameters) << "the string reads back as written";
    if (o.kind == "Humanoid Enemy") {
      EXPECT_EQ(p.getValue("TEXTURE"), "BaseHumanMaleStone");
      // Every hand and the armour are named ("NULL" for an empty hand), as the game writes them.
      for (const char* key : {"RIGHT EQUIP", "LEFT EQUIP", "ARMOUR"})
        EXPECT_NE(std::find(p.params.begin(), p.params.end(), key), p.params.end()) << key;
      EXPECT_TRUE(p.getValue("RIGHT EQUIP") != "NULL" || p.getValue("LEFT EQUIP") != "NULL")
          << "armed";
    }
    if (o.kind.find("Scenery") != std::string::npos && o.kind != "Small Interactive Scenery") {
      EXPECT_NE(p.getValue("FRAME"), "NULL");
    }
    if (o.kind == "Loot") {
      EXPECT_NE(p.getValue("LOOT"), "NULL");
    }
    if (o.kind == "Portal") {
      EXPECT_NE(p.getValue("SIZE"), "NULL");
      // A portal takes the traveller to the same place in the linked room: it must be ground.
      const Map* here =
          world_->room(static_cast<int>(o.startX) / 512, static_cast<int>(o.startY) / 512);
      ASSERT_NE(here, nullptr);
      const std::string facing = p.getValue("FACING");
      ASSERT_TRUE(facing == "Up" || facing == "Down") << facing;
      const int LX = facing == "Up" ? here->worldBelowX : here->worldAboveX;
      const int LY = facing == "Up" ? here->worldBelowY : here->worldAboveY;
      const float ax = o.startX + static_cast<float>(LX - static_cast<int>(o.startX) / 512) * 512;
      const float ay = o.startY + static_cast<float>(LY - static_cast<int>(o.startY) / 512) * 512;
      EXPECT_EQ(world_->heightAt(ax, ay), WALK) << "arrival in room (" << LX << ", " << LY << ")";
    }
  }
  for (const std::string& kind : KINDS) EXPECT_TRUE(kinds.count(kind)) << kind;
  EXPECT_EQ(kinds.size(), KINDS.size()) << "only kinds the object factory knows";
}

}  // namespace
