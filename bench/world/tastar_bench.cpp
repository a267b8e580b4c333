// One path search across the local path grid (96 x 96 cells, a fifth of them walls, seeded), from
// near one corner to near the opposite one; with and without the heap position index. The
// "WalledIn" runs aim at a target with no way in, so the search floods every reachable cell.
#include <benchmark/benchmark.h>

#include <random>

#include "world/path/tastar.h"

namespace {

constexpr int CELLS = 96;

TastarGrid wallGrid(unsigned seed) {
  TastarGrid grid(CELLS, std::vector<int>(CELLS, walkable));
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  for (auto& column : grid)
    for (int& value : column) value = share(rng) < 0.2 ? unwalkable : walkable;
  grid[1][1] = walkable;
  grid[94][94] = walkable;
  return grid;
}

void searchAcross(benchmark::State& state, bool positionIndex, bool walledIn) {
  TastarGrid grid = wallGrid(1234);
  if (walledIn) {
    for (int column = 93; column <= 95; ++column)
      for (int row = 93; row <= 95; ++row)
        if (column != 94 || row != 94) grid[column][row] = unwalkable;
  }
  auto search = Tastar::Create(16, CELLS, CELLS, &grid);
  search->setPositionIndex(positionIndex);
  Tunit unit;
  int length = 0;
  for (auto _ : state) {
    unit.xLoc = 1 * 16 + 8;
    unit.yLoc = 1 * 16 + 8;
    unit.pathLocation = 0;
    const int answer = search->FindPath(unit, 94 * 16 + 8, 94 * 16 + 8);
    if (answer != (walledIn ? 2 : 1)) {
      state.SkipWithError("unexpected answer");
      break;
    }
    length = unit.pathLength;
    benchmark::DoNotOptimize(unit.pathBank);
  }
  state.counters["pathLength"] = length;
}

void BM_FindPathAcross(benchmark::State& state) { searchAcross(state, true, false); }
void BM_FindPathAcrossHeapScan(benchmark::State& state) { searchAcross(state, false, false); }
void BM_FindPathWalledIn(benchmark::State& state) { searchAcross(state, true, true); }
void BM_FindPathWalledInHeapScan(benchmark::State& state) { searchAcross(state, false, true); }

}  // namespace

BENCHMARK(BM_FindPathAcross)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathAcrossHeapScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathWalledIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathWalledInHeapScan)->Unit(benchmark::kMicrosecond);
