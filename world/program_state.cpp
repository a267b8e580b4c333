#include "world/program_state.h"

#include <atomic>

#include "world/map.h"

float retina = 1.0f;
std::shared_ptr<Map> currentRoom;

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
