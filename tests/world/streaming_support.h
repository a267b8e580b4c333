#pragma once
// Helpers of the streaming and local-map tests: a world made the way World::init makes it but
// without the title screen, players or music, and rooms written into the temporary data folder.

#include <memory>
#include <string>

#include "engine/scene/camera.h"
#include "engine/resources/mesh.h"
#include "platform/bank.h"
#include "platform/text.h"
#include "tests/world/world_test_support.h"
#include "world/edit_state.h"
#include "world/rooms/map.h"
#include "world/program_state.h"
#include "world/rooms/tplane.h"
#include "world/world.h"

namespace worldtest {

// A room of one w by h layer of tile set 0, every cell top tile 1 at the given height.
inline std::shared_ptr<Map> roomOf(int height, int w = 32, int h = 32) {
  auto room = std::make_shared<Map>();
  auto layer = room->addPlane(w, h, 0);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      layer->t(x, y) = 1;
      layer->th(x, y) = height;
    }
  return room;
}

inline bool writeRoom(const Map& room, const std::string& path) {
  const auto file = room.encode();
  return file && platform::SaveBank(*file, path);
}

inline std::string roomPath(int x, int y) {
  return "map/x" + platform::Str(x) + "y" + platform::Str(y) + ".map";
}

// A world with its grids, camera and ground plane as World::init makes them, current room (x, y),
// nothing loaded yet.
inline std::shared_ptr<World> bareWorld(int x, int y) {
  auto w = makeEmptyWorld(x, y);
  if (!cam) {
    cam = TCamera::CreateCamera(nullptr);
    cam->MoveEntity(16, 18, -24);
    cam->CameraRange(15, 110);
  }
  w->groundPlane = TPlane::CreatePlane();
  TPlane::UpdatePlanes(cam);
  w->groundPlane->mesh->EntityFX(1);
  world = w;
  return w;
}

}  // namespace worldtest
