// The engine's periphery: reading a skinned model of 10,000 triangles and 30 bones, one
// animation update (posing and skinning) of it, and one UpdateWorld of 200 sliding movers against
// a room mesh (no display needed). The model is written in memory by the tests' chunk writer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/scene/animation.h"
#include "engine/collide/collision_pair.h"
#include "engine/render/global.h"
#include "engine/resources/mesh.h"
#include "engine/resources/model.h"
#include "engine/scene/pivot.h"
#include "engine/resources/surface.h"
#include "tests/engine/b3d_writer.h"

namespace {

constexpr int kColumns = 50, kRows = 100;  // quads: 10,000 triangles
constexpr int kBones = 30, kFrames = 100;

// A strip of kColumns x kRows quads along y, its rows weighted between a chain of kBones bones
// that bend it over kFrames frames, with normals and one texture set.
std::vector<uint8_t> SkinnedModel() {
  test_support::B3DWriter w;
  w.Header().Node("body").Begin("MESH").Int(-1);
  w.Begin("VRTS").Ints({1, 1, 2});
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c <= kColumns; ++c)
      w.Floats({c * 0.1f, r * 0.1f, 0, 0, 0, -1, c / float(kColumns), r / float(kRows)});
  w.End();
  w.Begin("TRIS").Int(-1);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int v = r * (kColumns + 1) + c;
      w.Ints({v, v + kColumns + 1, v + 1, v + 1, v + kColumns + 1, v + kColumns + 2});
    }
  w.End();
  w.Begin("ANIM").Ints({0, kFrames}).Float(30).End();
  const float band = float(kRows + 1) / kBones;
  for (int b = 0; b < kBones; ++b) {
    // Each bone a child of the one before, a band of rows further along.
    w.Node("bone" + std::to_string(b), 0, b == 0 ? 0 : band * 0.1f, 0);
    w.Begin("BONE");
    for (int r = 0; r <= kRows; ++r) {
      const float at = r / band;
      const float weight = 1 - std::fabs(at - b - 0.5f);
      if (weight <= 0) continue;
      for (int c = 0; c <= kColumns; ++c) w.Int(r * (kColumns + 1) + c).Float(weight);
    }
    w.End();
    w.Begin("KEYS").Int(5);
    for (int f = 0; f <= kFrames; f += kFrames / 4) {
      const float half = 0.02f * std::sin(f * 0.1f);  // half the bend angle, radians
      w.Int(f).Floats({0, b == 0 ? 0 : band * 0.1f, 0, std::cos(half), std::sin(half), 0, 0});
    }
    w.End();
  }
  w.Close();
  return w.bytes();
}

void BM_ReadSkinnedModel(benchmark::State& state) {
  const auto bytes = SkinnedModel();
  for (auto _ : state) {
    auto mesh = TModel::ReadAnimB3D(bytes, "bench.b3d");
    if (!mesh || mesh->CountTriangles() != 2 * kColumns * kRows ||
        mesh->bones.size() != static_cast<size_t>(kBones))
      state.SkipWithError("the model did not load whole");
    state.PauseTiming();
    TGlobal::ClearWorld(1, 1, 1);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSkinnedModel)->Unit(benchmark::kMillisecond);

void BM_AnimateSkinnedModel(benchmark::State& state) {
  auto mesh = TModel::ReadAnimB3D(SkinnedModel(), "bench.b3d");
  if (!mesh) {
    state.SkipWithError("the model did not load");
    return;
  }
  float frame = 0;
  for (auto _ : state) {
    TAnimation::AnimateMesh(*mesh, frame, 0, kFrames);
    frame += 0.7f;
    if (frame > kFrames) frame -= kFrames;
  }
  TGlobal::ClearWorld(1, 1, 1);
}
BENCHMARK(BM_AnimateSkinnedModel)->Unit(benchmark::kMicrosecond);

// A room of 32 x 32 floor cells (2,048 triangles facing up) walled in on four sides.
std::shared_ptr<TMesh> Room() {
  auto room = TMesh::CreateMesh();
  auto s = room->CreateSurface();
  auto quad = [&](const float(&p)[4][3]) {
    int v[4];
    for (int i = 0; i < 4; ++i) v[i] = s->AddVertex(p[i][0], p[i][1], p[i][2]);
    // Each face's front is the side along (p1 - p0) x (p2 - p0): up, and into the room.
    s->AddTriangle(v[0], v[1], v[2]);
    s->AddTriangle(v[0], v[2], v[3]);
  };
  for (int x = 0; x < 32; ++x)
    for (int z = 0; z < 32; ++z) {
      const float fx = float(x), fz = float(z);
      quad({{fx, 0, fz}, {fx, 0, fz + 1}, {fx + 1, 0, fz + 1}, {fx + 1, 0, fz}});
    }
  quad({{0, 0, 0}, {32, 0, 0}, {32, 4, 0}, {0, 4, 0}});
  quad({{0, 0, 32}, {0, 4, 32}, {32, 4, 32}, {32, 0, 32}});
  quad({{0, 0, 0}, {0, 4, 0}, {0, 4, 32}, {0, 0, 32}});
  quad({{32, 0, 0}, {32, 0, 32}, {32, 4, 32}, {32, 4, 0}});
  room->EntityType(2);
  return room;
}

void BM_UpdateWorldMovers(benchmark::State& state) {
  TGlobal::ClearWorld(1, 1, 1);
  auto room = Room();
  TGlobal::Collisions(1, 2, 2, 2);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(2, 30), turn(0, 6.2831853f);
  struct Mover {
    std::shared_ptr<TPivot> pivot;
    float dx, dz;
  };
  std::vector<Mover> movers;
  for (int i = 0; i < 200; ++i) {
    auto p = TPivot::CreatePivot();
    p->PositionEntity(place(random), 0.5f, place(random));
    p->EntityRadius(0.4f);
    p->EntityType(1);
    const float a = turn(random);
    movers.push_back({p, 0.2f * std::cos(a), 0.2f * std::sin(a)});
  }
  TGlobal::UpdateWorld();  // builds the room's tree once
  long hits = 0;
  for (auto _ : state) {
    // Each mover walks on and is pulled down into the floor: every one slides on it, and those
    // at a wall along the wall.
    for (Mover& m : movers) m.pivot->TranslateEntity(m.dx, -0.1f, m.dz);
    TGlobal::UpdateWorld();
    for (const Mover& m : movers) hits += m.pivot->no_collisions;
  }
  state.counters["impacts/update"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
  TGlobal::ClearWorld(1, 1, 1);
}
BENCHMARK(BM_UpdateWorldMovers)->Unit(benchmark::kMicrosecond);

}  // namespace
