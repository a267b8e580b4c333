// Timing two ways of answering the same queries under the same conditions: batches of ours and
// of Bullet's alternate, so that a loaded machine slows both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

namespace bullet_side {

// Each iteration runs `batch` queries through ours(i), then the same through bullet(i), i
// counting on across iterations. Counters: ours_ns and bullet_ns per query, and ratio (ours
// over Bullet's; below 1, ours is faster).
template <typename Ours, typename Bullet>
void sideBySide(benchmark::State& state, Ours ours, Bullet bullet) {
  constexpr size_t batch = 256;
  using Clock = std::chrono::steady_clock;
  Clock::duration ours_time{}, bullet_time{};
  size_t first = 0;
  for (auto _ : state) {
    const Clock::time_point a = Clock::now();
    for (size_t i = first; i < first + batch; ++i) benchmark::DoNotOptimize(ours(i));
    const Clock::time_point b = Clock::now();
    for (size_t i = first; i < first + batch; ++i) benchmark::DoNotOptimize(bullet(i));
    const Clock::time_point c = Clock::now();
    ours_time += b - a;
    bullet_time += c - b;
    first += batch;
  }
  const double queries = double(first);
  const double ours_ns = std::chrono::duration<double, std::nano>(ours_time).count() / queries;
  const double bullet_ns = std::chrono::duration<double, std::nano>(bullet_time).count() / queries;
  state.counters["ours_ns"] = ours_ns;
  state.counters["bullet_ns"] = bullet_ns;
  state.counters["ratio"] = bullet_ns > 0 ? ours_ns / bullet_ns : 0;
}

}  // namespace bullet_side
