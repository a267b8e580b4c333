// Transform updates and render-list building: the per-frame entity work that needs no display.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/render/global.h"
#include "engine/scene/pivot.h"

namespace {

void FreeAll() {
  const EntityList all = TEntity::entity_list;
  for (const auto& e : all) e->FreeEntity();
}

// Moving a parent rebuilds the matrices of all its children.
void BM_MoveParentWithChildren(benchmark::State& state) {
  auto parent = TPivot::CreatePivot();
  for (int i = 0; i < state.range(0); ++i)
    TPivot::CreatePivot(parent)->PositionEntity(float(i), 0, 0);
  for (auto _ : state) {
    parent->TurnEntity(0, 1, 0);
    parent->MoveEntity(0, 0, 0.1f);
    benchmark::DoNotOptimize(parent->mat);
  }
  state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
  FreeAll();
}
BENCHMARK(BM_MoveParentWithChildren)->Arg(10)->Arg(100)->Arg(1000);

// Sorted insertion of a frame's meshes: mostly opaque order 0, some transparent, a few ordered.
void BM_RenderListAdd(benchmark::State& state) {
  std::mt19937 rng(1);
  std::vector<std::shared_ptr<TPivot>> meshes;
  for (int i = 0; i < state.range(0); ++i) {
    auto m = TPivot::CreatePivot();
    m->order = (i % 50 == 0) ? 1 : 0;
    m->alpha_order = (i % 4 == 0) ? float(rng() % 1000 + 1) : 0.0f;
    meshes.push_back(m);
  }
  std::vector<TEntity*> list;
  for (auto _ : state) {
    list.clear();
    for (const auto& m : meshes) TGlobal::RenderListAdd(m.get(), list);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  FreeAll();
}
BENCHMARK(BM_RenderListAdd)->Arg(100)->Arg(500);

}  // namespace
