// One world update (Sprite::updateAll) with 30 creatures following paths over the starter world's
// three by three rooms around room (50, 50): each creature searches the path grid every tenth
// frame, walks its path, tests its collisions against the walls and the other objects, and blocks
// its path-grid cell. The chased target jumps to another open cell every 60 frames, so the
// creatures keep searching and walking. A frame of the game has 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "creatures/creature/creature.h"
#include "bench/creatures/starter_rooms.h"
#include "world/path/tunit.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/world.h"

namespace {

using benchrooms::ROOM;
using benchrooms::starterRooms;

// A creature chasing a stand-in for the nearest player.
struct Chaser : Creature {
  Creature* player = nullptr;
  Creature* nearestPlayer() const override { return player; }
};

void BM_WorldUpdateWith30Chasers(benchmark::State& state) {
  world = starterRooms();
  // Open cells of the current room, where creatures start and targets land.
  std::vector<std::pair<int, int>> open;
  for (int cx = 33; cx < 63; ++cx)
    for (int cy = 33; cy < 63; ++cy)
      if (World::astarmap[size_t(cx)][size_t(cy)] == 0) open.emplace_back(cx, cy);
  if (open.empty()) {
    state.SkipWithError("no open cell in the starter room");
    return;
  }
  std::mt19937 rng(7);
  const auto cellCentre = [&](const std::pair<int, int>& c) {
    return std::pair<float, float>{Sprite::xMapTo2D(c.first) + 8, Sprite::yMapTo2D(c.second) + 8};
  };

  auto player = Sprite::New<Creature>();
  auto target = std::make_shared<Tunit>();
  std::vector<std::shared_ptr<Chaser>> chasers;
  for (int k = 0; k < 30; ++k) {
    auto c = Sprite::New<Chaser>();
    const auto [x, y] = cellCentre(open[rng() % open.size()]);
    c->startX = x;
    c->startY = y;
    c->reset();
    c->player = player.get();
    c->aggro = 1;
    c->ticks = k;  // the searches spread over the ten frames
    c->unit->target = target;
    chasers.push_back(c);
  }
  player->x = player->startX = Sprite::xMapTo2D(64);
  player->y = player->startY = Sprite::yMapTo2D(64);

  int frame = 0;
  for (auto _ : state) {
    if (frame % 60 == 0) {
      const auto [x, y] = cellCentre(open[rng() % open.size()]);
      target->xLoc = x - float((World::wX - 1) * 512);
      target->yLoc = y - float((World::wY - 1) * 512);
    }
    for (const auto& c : chasers) ++c->ticks;  // the draw walk counts frames
    Sprite::updateAll();
    ++frame;
  }
  int walking = 0;
  for (const auto& c : chasers) walking += c->walking;
  state.counters["walking"] = double(walking);

  for (const auto& s : Sprite::sprites.items()) s->destroy();
  Sprite::sprites.clear();
  world = nullptr;
  setCurrentRoom(nullptr);
}
BENCHMARK(BM_WorldUpdateWith30Chasers)->Unit(benchmark::kMillisecond);

}  // namespace
