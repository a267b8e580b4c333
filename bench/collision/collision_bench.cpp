// Speed of the collision library on a room-like mesh: a 32 x 32 grid of raised cells, each with
// a top quad and four wall quads (10,240 triangles, 20,480 vertices): tree build, ray picks,
// swept-sphere picks and whole swept moves. Queries reuse their objects and must not allocate;
// the allocs_per_query counter checks that.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "collision/collision.h"
#include "collision/collision_info.h"
#include "collision/interface.h"
#include "tests/collision/test_meshes.h"

// Counting replacement of the global allocator (malloc underneath, so free is the right match).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using collision::Vector;
using collision_test::Owned;

const collision_test::Surface& room() {
  static const collision_test::Surface surface = collision_test::roomSurface(32);
  return surface;
}

struct Segment {
  Vector from, to;
};

// Segments from above and around the room down into it, like camera picks and moving objects.
std::vector<Segment> segments(float max_length) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<Segment> out;
  for (int n = 0; n < 4096; ++n) {
    const Vector to(32 * unit(rng), 3 * unit(rng), 32 * unit(rng));
    Vector dir(unit(rng) - 0.5f, 0.2f + unit(rng), unit(rng) - 0.5f);
    dir = dir.normalized() * (max_length * (0.2f + 0.8f * unit(rng)));
    out.push_back({to + dir, to});
  }
  return out;
}

void BM_TreeBuild(benchmark::State& state) {
  const auto& s = room();
  for (auto _ : state) {
    Owned<C_MeshInfo> info(C_NewMeshInfo());
    C_AddSurface(info.get(), s.triangleCount(), s.vertexCount(), s.tris.data(), s.verts.data(), 1);
    Owned<C_MeshCollider> tree(C_CreateColTree(info.get()));
    benchmark::DoNotOptimize(tree.get());
  }
  state.counters["triangles"] = s.triangleCount();
}
BENCHMARK(BM_TreeBuild)->Unit(benchmark::kMillisecond);

// C_Pick against the room tree under a rotated, scaled transform, one reused collision.
void pickBenchmark(benchmark::State& state, float radius, float max_length) {
  Owned<C_MeshCollider> tree = collision_test::makeTree({room()});
  const std::vector<Segment> segs = segments(max_length);
  Owned<C_Vector> zero(C_CreateVecObject(0, 0, 0));
  Owned<C_CollisionInfo> info(C_CreateCollisionInfoObject(zero.get(), zero.get(), zero.get()));
  Owned<C_Vector> i(C_CreateVecObject(0, 0, -1.5f)), j(C_CreateVecObject(0, 1.5f, 0)),
      k(C_CreateVecObject(1.5f, 0, 0)), pos(C_CreateVecObject(-20, 0, 60));
  Owned<C_Matrix> mat(C_CreateMatrixObject(i.get(), j.get(), k.get()));
  Owned<C_TForm> tform(C_CreateTFormObject(mat.get(), pos.get()));
  // The segments in world space: the room turned a quarter about y, scaled 1.5 and moved.
  std::vector<Segment> world;
  for (const Segment& s : segs) world.push_back({*tform * s.from, *tform * s.to});
  Owned<C_Line> line(C_CreateLineObject(0, 0, 0, 0, 0, 0));
  Owned<C_Collision> coll(C_CreateCollisionObject());

  size_t n = 0;
  long hits = 0;
  const long allocations_before = allocations.load();
  for (auto _ : state) {
    const Segment& s = world[n++ % world.size()];
    const Vector d = s.to - s.from;
    C_UpdateLineObject(line.get(), s.from.x, s.from.y, s.from.z, d.x, d.y, d.z);
    *coll = collision::Collision();
    hits += C_Pick(info.get(), line.get(), radius, coll.get(), tform.get(), tree.get(),
                   C_METHOD_POLYGON);
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["allocs_per_query"] =
      static_cast<double>(allocations.load() - allocations_before) /
      static_cast<double>(state.iterations());
}

void BM_RayPick(benchmark::State& state) { pickBenchmark(state, 0.0f, 20.0f); }
void BM_SpherePick(benchmark::State& state) { pickBenchmark(state, 0.5f, 20.0f); }
void BM_ShortSphereSweep(benchmark::State& state) { pickBenchmark(state, 0.5f, 1.0f); }
BENCHMARK(BM_RayPick);
BENCHMARK(BM_SpherePick);
BENCHMARK(BM_ShortSphereSweep);

// A whole swept move with sliding (detection passes and responses until the move ends), as the
// engine runs one per moving entity per update; the move record is re-made in place.
void BM_SweptMoveSlide(benchmark::State& state) {
  Owned<C_MeshCollider> tree = collision_test::makeTree({room()});
  const std::vector<Segment> segs = segments(2.0f);
  Owned<C_Vector> zero(C_CreateVecObject(0, 0, 0)), radii(C_CreateVecObject(0.3f, 0.6f, 0.3f));
  Owned<C_CollisionInfo> info(C_CreateCollisionInfoObject(zero.get(), zero.get(), radii.get()));
  collision::Transform identity;
  Owned<C_Collision> coll(C_CreateCollisionObject());

  size_t n = 0;
  long passes = 0;
  const long allocations_before = allocations.load();
  for (auto _ : state) {
    const Segment& s = segs[n++ % segs.size()];
    *info = collision::CollisionInfo(s.to, s.from, Vector(0.3f, 0.6f, 0.3f));
    for (;;) {
      *coll = collision::Collision();
      ++passes;
      if (!C_CollisionDetect(info.get(), coll.get(), &identity, tree.get(), C_METHOD_POLYGON))
        break;
      if (!C_CollisionResponse(info.get(), coll.get(), C_RESPONSE_SLIDE)) break;
    }
    benchmark::DoNotOptimize(C_CollisionFinal(info.get()));
  }
  state.counters["passes_per_move"] =
      static_cast<double>(passes) / static_cast<double>(state.iterations());
  state.counters["allocs_per_query"] =
      static_cast<double>(allocations.load() - allocations_before) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_SweptMoveSlide);

}  // namespace
