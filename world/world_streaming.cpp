// Room streaming: the rooms within a few rooms of the current one are read on the main thread and
// decoded each on a loader thread of its own; the three by three around the current room are
// joined, built (the current room at once, the eight others one a frame) and shown.
//
// Threads: a room belongs to its loader from loadRoom until joinLoader; the loader decodes the
// room's bank into its layers and touches nothing else. Everything here runs on the main thread.

#include <algorithm>
#include <string>

#include "engine/handles.h"
#include "engine/commands.h"
#include "platform/bank.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/thread.h"
#include "world/rooms/map.h"
#include "world/program_state.h"
#include "world/rooms/tplane.h"
#include "world/world.h"

namespace {

constexpr const char* TEMPLATE_FILE = "map/template.map";

int clampRoom(int v) { return std::clamp(v, 0, World::GRID - 1); }

}  // namespace

void World::placeRoomMesh(Map& room) {
  if (!room.worldMesh) return;
  PositionEntity(room.worldMesh, float(room.currentX) * 32, EntityY(room.worldMesh),
                 -float(room.currentY) * 32 * 1.3f);
  ShowEntity(room.worldMesh);
}

int World::loadRoom(int x, int y) {
  auto room = std::make_shared<Map>();
  mapAt(x, y) = room;
  if (x == wX && y == wY) setCurrentRoom(room);

  const int started = platform::MilliSecs();
  const std::string own = "map/" + Map::fileName(x, y);
  if (platform::FileType(own) == platform::FILETYPE_FILE) room->bank = platform::LoadBank(own);
  if (room->bank) {
    room->exists = 1;
  } else {
    room->bank = platform::LoadBank(TEMPLATE_FILE);
    room->exists = 0;
    if (!room->bank)
      platform::RuntimeError(std::string("Couldn't read ") + TEMPLATE_FILE +
                             ", which stands in for room " + own + " that has no file of its own");
  }
  const int elapsed = platform::MilliSecs() - started;

  threadAt(x, y) = platform::CreateThread([room] { room->decodeBank(); });
  loaded(x, y) = 1;
  return elapsed;
}

void World::joinLoader(int x, int y) {
  auto& loader = threadAt(x, y);
  if (!loader) return;
  loader->Wait();
  loader->Detach();
  loader = nullptr;
  const auto& room = mapAt(x, y);
  if (room && room == currentRoom) room->refreshEditorLayerList();
}

void World::loadVicinity(int r) {
  if (!hasGrids()) return;
  const int x0 = wX, y0 = wY;
  // The three by three first, each read timed.
  for (int x = clampRoom(x0 - 1); x <= clampRoom(x0 + 1); ++x)
    for (int y = clampRoom(y0 - 1); y <= clampRoom(y0 + 1); ++y)
      if (!loaded(x, y)) platform::Print("Load only: " + platform::Str(loadRoom(x, y)) + "ms.");

  for (int x = clampRoom(x0 - r); x <= clampRoom(x0 + r); ++x)
    for (int y = clampRoom(y0 - r); y <= clampRoom(y0 + r); ++y) {
      if (x == x0 && y == y0) setCurrentRoom(mapAt(x, y));
      if (!loaded(x, y)) loadRoom(x, y);
      if (std::abs(x - x0) > 1 || std::abs(y - y0) > 1) continue;
      Map& room = *mapAt(x, y);
      room.currentX = x - x0;
      room.currentY = y - y0;
      if (!built(x, y)) {
        joinLoader(x, y);
        if (x == x0 && y == y0) {
          room.regen(0, 0);
          placeRoomMesh(room);
        } else {
          // The eight neighbours are built one a frame, in frames 4 to 12.
          room.regen(0, (x - x0 + 2) + (y - y0 + 2) * 3);
        }
        built(x, y) = 1;
      } else {
        placeRoomMesh(room);
      }
      active(x, y) = 1;
      lastActive(x, y) = platform::MilliSecs();
    }
  generate3x3Map();
  setupEnvironment();
}

void World::hideRoom(int x, int y) {
  if (!hasGrids() || x < 0 || y < 0 || x >= GRID || y >= GRID) return;
  const auto& room = mapAt(x, y);
  if (room && room->worldMesh) HideEntity(room->worldMesh);
  active(x, y) = 0;
  lastActive(x, y) = platform::MilliSecs();
}

void World::hideVicinity() {
  if (!hasGrids()) return;
  for (int x = clampRoom(wX - 1); x <= clampRoom(wX + 1); ++x)
    for (int y = clampRoom(wY - 1); y <= clampRoom(wY + 1); ++y) {
      const auto& room = mapAt(x, y);
      if (room && room->worldMesh) HideEntity(room->worldMesh);
    }
}

void World::forcePendingBuilds() {
  if (!hasGrids()) return;
  for (int x = clampRoom(wX - 1); x <= clampRoom(wX + 1); ++x)
    for (int y = clampRoom(wY - 1); y <= clampRoom(wY + 1); ++y) {
      const auto& room = mapAt(x, y);
      if (!room || room->worldMesh || room->wait <= 0) continue;
      room->wait = 0;
      room->regen(0, 0);
      room->currentX = x - wX;
      room->currentY = y - wY;
      placeRoomMesh(*room);
    }
}

void World::updateRooms() {
  if (!hasGrids()) return;
  const int x0 = wX, y0 = wY;
  for (int x = clampRoom(x0 - 1); x <= clampRoom(x0 + 1); ++x)
    for (int y = clampRoom(y0 - 1); y <= clampRoom(y0 + 1); ++y)
      if (const auto room = mapAt(x, y)) room->update();
}

void World::updateGroundPlane() { TPlane::UpdatePlanes(cam); }

void World::setupEnvironment() {
  updateGroundPlane();
  if (!currentRoom || !cam) return;
  const auto& ground = groundPlane ? groundPlane->mesh : nullptr;
  switch (currentRoom->environment) {
    case 0:  // sea
      CameraFogMode(cam, 1);
      CameraFogRange(cam, 25, 85);
      CameraFogColor(cam, 182, 233, 255);
      if (ground) EntityColor(ground, 102, 153, 255);
      break;
    case 1:  // interior
      CameraFogMode(cam, 3);
      CameraFogRange(cam, 28, 40);
      CameraFogColor(cam, 0, 0, 0);
      if (ground) EntityColor(ground, 0, 0, 0);
      break;
    default:
      break;
  }
}

void World::waitAllThreads() {
  if (!hasGrids()) return;
  for (int x = 0; x < GRID; ++x)
    for (int y = 0; y < GRID; ++y) joinLoader(x, y);
}
