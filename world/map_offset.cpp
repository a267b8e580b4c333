#include "world/map_offset.h"

#include "world/map.h"

void regenRoomThread(const MapOffset& data) {
    if (!data.map) return;
    data.map->regen(0, 0);
    // The mesh is placed at (x * 32, its y, y * 32 * 1.3) and shown once rooms have meshes.
}
