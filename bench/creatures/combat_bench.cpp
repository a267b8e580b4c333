// One world update (Sprite::updateAll) of a fight in the starter world's three by three rooms
// around room (50, 50): 4 players (the four builds, steered by the keyboard through real SDL
// events: the attack key pressed afresh every eighth frame, the left hand's key held half the
// time) against 30 monsters with swords, daggers, clubs, axes, shields, staffs and bows. Every
// monster runs its whole decision cascade, searches the path grid every tenth frame, walks,
// circles, swings, blocks, casts and rolls; the players swing, cast, shoot and block at whatever
// comes into reach. The fallen are healed between updates, so the fight goes on as long as the
// measurement. A frame of the game has 16.7 ms.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "creatures/monsters/monster.h"
#include "creatures/players/player.h"
#include "creatures/players/player_setup.h"
#include "creatures/spells/spell.h"
#include "bench/creatures/starter_rooms.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/random.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/world.h"

namespace {

using benchrooms::ROOM;
using benchrooms::starterRooms;

void pushKey(SDL_Scancode sc, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  SDL_PushEvent(&e);
}

void BM_WorldUpdateWith4PlayersFighting30Monsters(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    state.SkipWithError("SDL's events could not start");
    return;
  }
  platform::ResetRandom();
  world = starterRooms();
  registerPlayers();
  Spell::makeAll();
  std::vector<std::pair<int, int>> open;
  for (int cx = 34; cx < 62; ++cx)
    for (int cy = 34; cy < 62; ++cy)
      if (World::astarmap[size_t(cx)][size_t(cy)] == 0) open.emplace_back(cx, cy);
  if (open.size() < 40) {
    state.SkipWithError("too few open cells in the starter room");
    return;
  }
  std::mt19937 rng(11);
  const auto place = [&](Creature& c) {
    const auto [cx, cy] = open[rng() % open.size()];
    c.startX = Sprite::xMapTo2D(cx) + 8;
    c.startY = Sprite::yMapTo2D(cy) + 8;
  };
  // The console lines of a fight ("HIT FOR: ...") are not what is measured.
  platform::ConsoleCapture quiet;

  std::vector<std::shared_ptr<Player>> players;
  for (int k = 0; k < 4; ++k) {
    auto p = Sprite::New<Player>();
    p->index = k;
    p->setupBuild(k);
    place(*p);
    p->reset();
    p->roll = -1;
    World::players.push_back(p);
    players.push_back(p);
  }
  static const char* const kits[] = {"RIGHT EQUIP=longsword,LEFT EQUIP=standardshield",
                                     "RIGHT EQUIP=dagger",
                                     "RIGHT EQUIP=greatclub",
                                     "RIGHT EQUIP=StaffOfRa,ARMOUR=BlueMageRobe",
                                     "RIGHT EQUIP=shortsword,LEFT EQUIP=longbow",
                                     "RIGHT EQUIP=battleaxe,LEFT EQUIP=WoodenShield"};
  std::vector<std::shared_ptr<Monster>> monsters;
  for (int k = 0; k < 30; ++k) {
    auto m = Sprite::New<Monster>();
    m->frames = 256;
    place(*m);
    m->readParameterString(kits[k % 6]);
    m->reset();
    m->aggro = 1;
    m->ticks = k;  // the path searches spread over the ten frames
    monsters.push_back(m);
  }

  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The keys of this frame, as the players' devices would report them.
    if (frame % 8 == 0) pushKey(SDL_SCANCODE_C, true);
    if (frame % 8 == 1) pushKey(SDL_SCANCODE_C, false);
    if (frame % 64 == 0) pushKey(SDL_SCANCODE_X, true);
    if (frame % 64 == 32) pushKey(SDL_SCANCODE_X, false);
    platform::PollEvents();
    for (const auto& s : players) ++s->ticks;  // the draw walk counts frames
    for (const auto& s : monsters) ++s->ticks;
    state.ResumeTiming();

    Sprite::updateAll();

    state.PauseTiming();
    for (const auto& p : players)
      if (p->hp <= 0) p->hp = p->mhp;
    for (const auto& m : monsters)
      if (m->hp <= 0) m->hp = m->mhp;
    quiet.clear();
    ++frame;
    state.ResumeTiming();
  }
  int moving = 0;
  for (const auto& m : monsters) moving += m->attack > 0 || m->roll > 0 ? 1 : 0;
  state.counters["monsters in a move"] = double(moving);
  int hurt = 0;
  for (const auto& p : players) hurt += p->hp < p->mhp ? 1 : 0;
  state.counters["players hurt"] = double(hurt);

  pushKey(SDL_SCANCODE_C, false);
  pushKey(SDL_SCANCODE_X, false);
  platform::PollEvents();
  for (const auto& s : Sprite::sprites.items()) s->destroy();
  Sprite::sprites.clear();
  World::players.clear();
  world = nullptr;
  setCurrentRoom(nullptr);
}
BENCHMARK(BM_WorldUpdateWith4PlayersFighting30Monsters)->Unit(benchmark::kMillisecond);

}  // namespace
