// Picking in edit mode: camera picks against a room-like mesh (32 x 32 cells, top quads and wall
// faces, 10,240 triangles) and the 1,024 pick cubes of the editor (pick mode 2), through a
// tilted camera whose matrices are set as its render would leave them (no display needed).
// Heap allocations per pick are counted by the replaced operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "engine/math/angles.h"
#include "engine/scene/camera.h"
#include "engine/collide/col_tree.h"
#include "engine/render/global.h"
#include "engine/resources/mesh.h"
#include "engine/collide/pick.h"
#include "engine/resources/surface.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// GCC pairs the inlined replacement delete with the allocation it sees and warns about free()
// on memory from operator new, which here is malloc underneath.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kCells = 32;
constexpr int kWidth = 1024, kHeight = 768;

struct Scene {
  std::shared_ptr<TMesh> room;
  std::vector<std::shared_ptr<TMesh>> cubes;
  std::shared_ptr<TCamera> cam;
  std::vector<std::pair<float, float>> points;  // screen points the picks cycle through
};

// Quad a, b, c, d given counter-clockwise as seen from the side it faces.
void Quad(TSurface& s, const float (&p)[4][3]) {
  int v[4];
  for (int i = 0; i < 4; ++i) v[i] = s.AddVertex(p[i][0], p[i][1], p[i][2]);
  s.AddTriangle(v[0], v[1], v[2]);
  s.AddTriangle(v[0], v[2], v[3]);
}

// The camera's modelview, projection and viewport as TCamera::Update records them.
void SetRenderedMatrices(TCamera& cam) {
  const TMatrix view = cam.mat.Inverse();
  for (int i = 0; i < 16; ++i) cam.mod_mat[i] = view.data()[i];
  const float aspect = float(kWidth) / kHeight;
  const float fovy = 2.0f * ATan(1.0f / (aspect * cam.zoom));
  const double n = cam.range_near, f = cam.range_far;
  const double top = n * Sin(fovy / 2) / Cos(fovy / 2), right = top * aspect;
  double* p = cam.proj_mat;
  for (int i = 0; i < 16; ++i) p[i] = 0;
  p[0] = n / right;
  p[5] = n / top;
  p[10] = -(f + n) / (f - n);
  p[11] = -1;
  p[14] = -2 * f * n / (f - n);
  cam.viewport[0] = 0, cam.viewport[1] = 0, cam.viewport[2] = kWidth, cam.viewport[3] = kHeight;
}

Scene& MakeScene(bool room_pickable) {
  static Scene scene;
  TGlobal::ClearWorld(1, 0, 0);
  scene = Scene();
  TGlobal::width = kWidth, TGlobal::height = kHeight;
  std::mt19937 rng(7);
  int height[kCells][kCells];
  for (auto& row : height)
    for (int& h : row) h = 1 + int(rng() % 4);

  // The room: every cell's top at its height and its four walls down to the ground.
  scene.room = TMesh::CreateMesh();
  auto s = scene.room->CreateSurface();
  for (int x = 0; x < kCells; ++x) {
    for (int y = 0; y < kCells; ++y) {
      const float h = float(height[x][y]), x0 = float(x), x1 = x + 1.0f;
      const float z0 = float(kCells - y), z1 = z0 + 1;
      Quad(*s, {{x0, h, z0}, {x0, h, z1}, {x1, h, z1}, {x1, h, z0}});  // top
      Quad(*s, {{x0, 0, z0}, {x0, h, z0}, {x1, h, z0}, {x1, 0, z0}});  // front (-z)
      Quad(*s, {{x1, 0, z1}, {x1, h, z1}, {x0, h, z1}, {x0, 0, z1}});  // back (+z)
      Quad(*s, {{x0, 0, z1}, {x0, h, z1}, {x0, h, z0}, {x0, 0, z0}});  // left (-x)
      Quad(*s, {{x1, 0, z0}, {x1, h, z0}, {x1, h, z1}, {x1, 0, z1}});  // right (+x)
    }
  }
  scene.room->ScaleMesh(1, 0.65f, 1.3f);
  scene.room->EntityPickMode(room_pickable ? 2 : 0);

  // The editor's pick cubes, one per cell, covering its column.
  for (int x = 0; x < kCells; ++x) {
    for (int y = 0; y < kCells; ++y) {
      const float n = float(height[x][y]);
      auto cube = TMesh::CreateCube();
      cube->ScaleEntity(0.5f, n * 0.65f * 0.5f, 0.65f);
      cube->PositionEntity(x + 0.5f, n * 0.325f + 0.1f, (kCells - y + 0.5f) * 1.3f);
      cube->EntityPickMode(2);
      cube->EntityAlpha(0);
      scene.cubes.push_back(cube);
    }
  }

  // The game's tilted view over the room's middle.
  scene.cam = TCamera::CreateCamera();
  scene.cam->PositionEntity(16, 18, 6);
  scene.cam->RotateEntity(50, 0, 0);
  SetRenderedMatrices(*scene.cam);
  for (int i = 0; i < 64; ++i)
    scene.points.emplace_back(float(rng() % kWidth), float(rng() % kHeight));
  return scene;
}

void RunPicks(benchmark::State& state, Scene& scene) {
  // Warm-up: the first pick builds every tree and the library objects kept for the run.
  for (const auto& p : scene.points) TPick::CameraPick(*scene.cam, p.first, p.second);
  long hits = 0;
  size_t i = 0;
  const long before = g_allocations.load();
  for (auto _ : state) {
    const auto& p = scene.points[i++ % scene.points.size()];
    hits += TPick::CameraPick(*scene.cam, p.first, p.second) != nullptr;
  }
  const double picks = double(state.iterations());
  state.counters["allocs_per_pick"] = double(g_allocations.load() - before) / picks;
  state.counters["hit_ratio"] = double(hits) / picks;
  state.counters["targets"] = double(TPick::ent_list.size());
  TGlobal::ClearWorld(1, 0, 0);
}

// Play-mode room mesh and edit-mode pick cubes together.
void BM_CameraPickRoomAndPickCubes(benchmark::State& state) { RunPicks(state, MakeScene(true)); }
BENCHMARK(BM_CameraPickRoomAndPickCubes);

// Edit mode as the game runs it: the room mesh not pickable, only the 1,024 cubes.
void BM_CameraPickPickCubes(benchmark::State& state) { RunPicks(state, MakeScene(false)); }
BENCHMARK(BM_CameraPickPickCubes);

// The room mesh's tree rebuilt after an edit (reset flag set), then one pick.
void BM_RoomTreeRebuildAndPick(benchmark::State& state) {
  Scene& scene = MakeScene(true);
  for (auto _ : state) {
    scene.room->col_tree->reset_col_tree = 1;
    benchmark::DoNotOptimize(TPick::CameraPick(*scene.cam, kWidth / 2.0f, kHeight / 2.0f));
  }
  state.counters["triangles"] = double(scene.room->CountTriangles());
  TGlobal::ClearWorld(1, 0, 0);
}
BENCHMARK(BM_RoomTreeRebuildAndPick)->Unit(benchmark::kMillisecond);

}  // namespace
