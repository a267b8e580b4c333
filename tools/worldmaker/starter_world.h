#pragma once
// The starter world: the five by five rooms around room (50, 50), the cellar below the keep,
// and the objects that stand in them.

#include <string>
#include <vector>

#include "tools/worldmaker/terrain.h"
#include "world/objects/object_file.h"

namespace worldmaker {

// The overworld's rooms span (FIRST_X .. FIRST_X + ROOMS - 1, FIRST_Y .. FIRST_Y + ROOMS - 1).
constexpr int FIRST_X = 48, FIRST_Y = 48, ROOMS = 5;
// The keep, the one interior room of the overworld, and the cellar in the world below it.
constexpr int KEEP_X = 51, KEEP_Y = 51;
constexpr int CELLAR_X = 51, CELLAR_Y = 81;

constexpr int ENV_SEA = 0, ENV_INTERIOR = 1;

// One room's file: where it lies, its layer (its part of a terrain) and its header fields.
struct RoomPlan {
  int x = 0, y = 0;          // room grid position
  bool inCellar = false;     // its cells come from the cellar's terrain, else from the land's
  int cellX = 0, cellY = 0;  // the room's top-left cell in that terrain
  int environment = ENV_SEA;
  int aboveX = 0, aboveY = 0, belowX = 0, belowY = 0;
};

struct StarterWorld {
  Terrain land{ROOMS * ROOM,
               ROOMS* ROOM};  // the overworld, cell (0, 0) = room (FIRST_X, FIRST_Y)'s corner
  Terrain cellar{ROOM, ROOM};
  std::vector<RoomPlan> rooms;
  std::vector<ObjectRecord> objects;

  const Terrain& terrainOf(const RoomPlan& room) const { return room.inCellar ? cellar : land; }
};

// Builds the whole starter world in memory (deterministic).
StarterWorld buildStarterWorld();

// The world pixel of a room cell's centre (16 pixels a cell, 512 a room).
inline float cellCentre(int room, int cell) {
  return static_cast<float>(room * 512 + cell * 16 + 8);
}

}  // namespace worldmaker
