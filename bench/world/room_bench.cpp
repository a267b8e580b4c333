// Room loading and building: decoding one 32 x 32 room file, the start-up load of the 7 x 7 rooms
// around room (50, 50) (files read on the main thread, decoded on 49 loader threads, all joined),
// one room mesh build from a varied 32 x 32 layer, next to the build through the quad builders (a
// mesh per quad merged into the room's) that it replaces, and the cost of a build per quad at 16,
// 32 and 64 cells for varied layers of every tile sheet and for a checkerboard.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/resources/mesh.h"
#include "platform/bank.h"
#include "platform/console.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"
#include "world/rooms/map.h"
#include "world/program_state.h"
#include "world/rooms/tplane.h"
#include "world/world.h"

namespace {

// A size x size layer (32 x 32 by default) of tile set 0 with varied tops, heights and faces
// (seeded).
std::shared_ptr<Map> variedRoom(unsigned seed, int size = Map::MSIZE) {
  auto room = std::make_shared<Map>();
  auto layer = room->addPlane(size, size, 0);
  std::mt19937 rng(seed);
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      layer->t(x, y) = 1 + int(rng() % 4095);
      layer->th(x, y) = 2 + int(rng() % 5);
      layer->tf(x, y) = int(rng() % 256);
      layer->ts(x, y) = int(rng() % 256);
    }
  return room;
}

void DecodeRoom(benchmark::State& state) {
  const auto file = variedRoom(7)->encode();
  for (auto _ : state) {
    Map room;
    room.decode(*file, false);
    benchmark::DoNotOptimize(room.planes.data());
  }
}
BENCHMARK(DecodeRoom)->Unit(benchmark::kMicrosecond);

// A data folder in a temporary directory with the template and the 49 rooms around (50, 50), the
// working folder while it lives.
class DataFolder {
 public:
  DataFolder() {
    platform::SaveBank(*variedRoom(1)->encode(), "map/template.map");
    for (int x = 47; x <= 53; ++x)
      for (int y = 47; y <= 53; ++y)
        platform::SaveBank(*variedRoom(unsigned(x * 100 + y))->encode(),
                           "map/x" + platform::Str(x) + "y" + platform::Str(y) + ".map");
  }

 private:
  testsupport::TempFolder dir_{"gf_room_bench", {"map"}};
  testsupport::WorkingFolder working_{dir_.path()};
};

// Rooms loaded and decoded, without building: the loading half of start-up.
void LoadVicinity7x7(benchmark::State& state) {
  DataFolder folder;
  platform::ConsoleCapture quiet;  // the "Load only" lines still go to standard output
  for (auto _ : state) {
    auto w = std::make_shared<World>();
    w->maps.assign(size_t(World::GRID) * World::GRID, nullptr);
    w->thread.assign(size_t(World::GRID) * World::GRID, nullptr);
    w->loaded = w->built = w->exists = w->active = w->lastActive =
        IntGrid(World::GRID, World::GRID);
    World::wX = World::wY = 50;
    for (int x = 47; x <= 53; ++x)
      for (int y = 47; y <= 53; ++y) w->loadRoom(x, y);
    w->waitAllThreads();
    benchmark::DoNotOptimize(w->mapAt(53, 53)->planes.data());
    state.PauseTiming();
    setCurrentRoom(nullptr);
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadVicinity7x7)->Unit(benchmark::kMillisecond);

void RegenRoom(benchmark::State& state) {
  auto room = variedRoom(3);
  platform::ConsoleCapture quiet;
  for (auto _ : state) {
    room->regen(1, 0);
    benchmark::DoNotOptimize(room->worldMesh.get());
  }
  room->worldMesh->FreeEntity();
}
BENCHMARK(RegenRoom)->Unit(benchmark::kMicrosecond);

// A size x size layer of the given tile set with random tops over its whole sheet (mirrored ones
// too), heights 2 to 6 and random front and side faces over the 64-wide face sheet (seeded).
std::shared_ptr<Map> variedRoomOfSet(unsigned seed, int size, int tileset) {
  auto room = std::make_shared<Map>();
  auto layer = room->addPlane(size, size, tileset);
  const int tops = 2 * (tileset == 0 ? 4096 : 256);
  std::mt19937 rng(seed);
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      layer->t(x, y) = 1 + int(rng() % unsigned(tops - 1));
      layer->th(x, y) = 2 + int(rng() % 5);
      layer->tf(x, y) = int(rng() % 4096);
      layer->ts(x, y) = int(rng() % 4096);
    }
  return room;
}

// A size x size layer of tile set 0 whose cells alternate between tile 1 at height 4 and tile 2 at
// height 6: every high cell gets its front and both side faces.
std::shared_ptr<Map> checkerboardRoom(int size) {
  auto room = std::make_shared<Map>();
  auto layer = room->addPlane(size, size, 0);
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      const bool high = (x + y) % 2 == 1;
      layer->t(x, y) = high ? 2 : 1;
      layer->th(x, y) = high ? 6 : 4;
      layer->tf(x, y) = high ? 70 : 5;
      layer->ts(x, y) = high ? 71 : 6;
    }
  return room;
}

// Builds every room once an iteration and reports the nanoseconds a quad.
void buildRooms(benchmark::State& state, const std::vector<std::shared_ptr<Map>>& rooms) {
  platform::ConsoleCapture quiet;
  for (auto _ : state)
    for (const auto& room : rooms) {
      room->regen(1, 0);
      benchmark::DoNotOptimize(room->worldMesh.get());
    }
  int quads = 0;
  for (const auto& room : rooms) {
    quads += room->worldMesh->CountTriangles() / 2;
    room->worldMesh->FreeEntity();
  }
  state.counters["quads"] = quads;
  state.counters["ns_per_quad"] =
      benchmark::Counter(double(quads) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}

// The build's cost per quad at 16 x 16, 32 x 32 and 64 x 64 cells, for a varied layer of each of
// the four tile sets (one build of each an iteration) and for a checkerboard layer: the cost per
// quad stays the same whatever the size and the content.
void RegenVaried(benchmark::State& state) {
  std::vector<std::shared_ptr<Map>> rooms;
  for (int set = 0; set < 4; ++set)
    rooms.push_back(variedRoomOfSet(unsigned(3 + set), int(state.range(0)), set));
  buildRooms(state, rooms);
}
BENCHMARK(RegenVaried)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

void RegenCheckerboard(benchmark::State& state) {
  buildRooms(state, {checkerboardRoom(int(state.range(0)))});
}
BENCHMARK(RegenCheckerboard)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

// The same build through the quad builders: a mesh per quad, merged and freed.
void RegenRoomThroughQuadBuilders(benchmark::State& state) {
  auto room = variedRoom(3);
  const auto layer = room->activePlane();
  const int w = layer->w, h = layer->h, frames = 4096;
  for (auto _ : state) {
    auto mesh = TMesh::CreateMesh(nullptr);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        const int H = layer->th(x, y);
        Map::CreateTopQuad(x, H, h - y, mesh, layer->t(x, y), frames);
        const int F = Map::faceTileIndex(layer->tf(x, y)), S = Map::faceTileIndex(layer->ts(x, y));
        const int below = y == h - 1 ? 1 : layer->th(x, y + 1);
        if (y == h - 1 || below < H)
          Map::CreateFrontQuad(x, H, h - y, mesh, float(F), float(H - below), frames);
        const int left = x == 0 ? 1 : layer->th(x - 1, y);
        if (x == 0 || left < H) Map::CreateLeftQuad(x, H, h - y, mesh, S, H - left, frames);
        const int right = x == w - 1 ? 1 : layer->th(x + 1, y);
        if (x == w - 1 || right < H) Map::CreateRightQuad(x, H, h - y, mesh, S, H - right, frames);
      }
    benchmark::DoNotOptimize(mesh.get());
    mesh->FreeEntity();
  }
}
BENCHMARK(RegenRoomThroughQuadBuilders)->Unit(benchmark::kMicrosecond);

}  // namespace
