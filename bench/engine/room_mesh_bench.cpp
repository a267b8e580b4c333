// Building a room-like mesh the way the game's room builder does: every quad is a small mesh of
// its own, moved into place, merged into the room mesh with AddMesh and freed. A 32 x 32 room
// gives 1,024 top quads and 4,096 wall-face quads.

#include <benchmark/benchmark.h>

#include "engine/scene/entity.h"
#include "engine/resources/mesh.h"
#include "engine/resources/surface.h"

namespace {

constexpr int kCells = 32;

// One quad from four corners (x, y, z) with texture coordinates, as its own mesh; merged into
// `room` and freed.
void AddQuad(TMesh& room, const float (&c)[4][5], float px, float py, float pz) {
  auto quad = TMesh::CreateMesh();
  auto s = quad->CreateSurface();
  for (const auto& v : c) s->AddVertex(v[0], v[1], v[2], v[3], v[4]);
  s->AddTriangle(0, 2, 1);
  s->AddTriangle(1, 2, 3);
  quad->PositionMesh(px, py, pz);
  quad->AddMesh(room);
  quad->FreeEntity();
}

void BuildRoom(TMesh& room) {
  const float top[4][5] = {
      {0, 0, 0, 0, 0.5f}, {1, 0, 0, 1, 0.5f}, {0, 0, 1, 0, 0}, {1, 0, 1, 1, 0}};
  const float front[4][5] = {{0, 0, 0, 0, 1}, {1, 0, 0, 1, 1}, {0, 2, 0, 0, 0}, {1, 2, 0, 1, 0}};
  const float back[4][5] = {{1, 0, 1, 0, 1}, {0, 0, 1, 1, 1}, {1, 2, 1, 0, 0}, {0, 2, 1, 1, 0}};
  const float left[4][5] = {{0, 0, 0, 1, 1}, {0, 0, 1, 0, 1}, {0, 2, 0, 1, 0}, {0, 2, 1, 0, 0}};
  const float right[4][5] = {{1, 0, 0, 0, 1}, {1, 0, 1, 1, 1}, {1, 2, 0, 0, 0}, {1, 2, 1, 1, 0}};
  for (int x = 0; x < kCells; ++x) {
    for (int y = 0; y < kCells; ++y) {
      const float h = float(4 + (x * 7 + y * 3) % 3);
      const float z = float(kCells - y);
      AddQuad(room, top, float(x), h, z);
      AddQuad(room, front, float(x), h - 2, z);
      AddQuad(room, back, float(x), h - 2, z);
      AddQuad(room, left, float(x), h - 2, z);
      AddQuad(room, right, float(x), h - 2, z);
    }
  }
}

void BM_BuildRoomMesh(benchmark::State& state) {
  for (auto _ : state) {
    auto room = TMesh::CreateMesh();
    BuildRoom(*room);
    benchmark::DoNotOptimize(room->CountVertices());
    room->FreeEntity();
  }
  state.counters["quads"] = kCells * kCells * 5;
  state.SetItemsProcessed(state.iterations() * kCells * kCells * 5);
}
BENCHMARK(BM_BuildRoomMesh)->Unit(benchmark::kMillisecond);

// Creating and freeing one empty mesh among many live entities: constant time whatever the
// length of the entity list.
void BM_CreateFreeMesh(benchmark::State& state) {
  std::vector<std::shared_ptr<TMesh>> others;
  for (int i = 0; i < state.range(0); ++i) others.push_back(TMesh::CreateMesh());
  for (auto _ : state) {
    auto mesh = TMesh::CreateMesh();
    mesh->FreeEntity();
  }
  for (auto& m : others) m->FreeEntity();
}
BENCHMARK(BM_CreateFreeMesh)->Arg(10)->Arg(10000);

}  // namespace
