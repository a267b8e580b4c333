#pragma once

#include <filesystem>
#include <memory>

#include "platform/bank.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/world.h"

namespace benchrooms {

constexpr int ROOM = 50;

// The starter world's nine rooms around (50, 50), decoded from their files (the template room
// where a room has none), and the local grids built from them.
inline std::shared_ptr<World> starterRooms() {
  auto w = std::make_shared<World>();
  w->maps.assign(size_t(World::GRID) * World::GRID, nullptr);
  w->thread.assign(size_t(World::GRID) * World::GRID, nullptr);
  World::wX = World::wY = ROOM;
  const std::filesystem::path data = GF_DATA_DIR;
  for (int x = ROOM - 1; x <= ROOM + 1; ++x)
    for (int y = ROOM - 1; y <= ROOM + 1; ++y) {
      auto file = data / Map::fileName(x, y);
      if (!std::filesystem::exists(file)) file = data / "map" / "template.map";
      auto room = std::make_shared<Map>();
      if (const auto bank = platform::LoadBank(file.string())) room->decode(*bank, false);
      w->mapAt(x, y) = room;
    }
  setCurrentRoom(w->mapAt(ROOM, ROOM));
  w->generate3x3Map();
  return w;
}

}  // namespace benchrooms
