#include "world/program_state.h"

#include <atomic>

#include "engine/handles.h"
#include "world/rooms/map.h"
#include "world/world.h"

float retina = 1.0f;
std::shared_ptr<Map> currentRoom;
float DW = 0, DH = 0;
std::shared_ptr<TCamera> cam;
std::shared_ptr<World> world;
int gameMode = 0;
float cameraTargetX = kStartCameraTargetX, cameraTargetZ = kStartCameraTargetZ;
float viewZoom = 4, targetZoom = 4;
std::shared_ptr<Player> player1, player2, player3, player4;
std::array<HudTrail, 4> hudTrails;

namespace {
// A copy of currentRoom's address that loader threads may read while the main thread changes it.
std::atomic<const Map*> currentRoomAddress{nullptr};
}  // namespace

void setCurrentRoom(std::shared_ptr<Map> room) {
  currentRoomAddress.store(room.get(), std::memory_order_release);
  currentRoom = std::move(room);
}

bool isCurrentRoom(const Map* room) {
  return room != nullptr && currentRoomAddress.load(std::memory_order_acquire) == room;
}
