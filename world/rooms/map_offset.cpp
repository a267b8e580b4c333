/*
 * Builds one room's mesh without forcing, places it at its offset in the grid of rooms and shows
 * it; without a room or a mesh it stops.
 */
#include "world/rooms/map_offset.h"

#include "engine/commands.h"
#include "engine/handles.h"
#include "world/rooms/map.h"

void regenRoomThread(const MapOffset& data) {
  if (!data.map) return;
  data.map->regen(0, 0);
  const auto& mesh = data.map->worldMesh;
  if (!mesh) return;  // top-down view: the build is still pending
  PositionEntity(mesh, float(data.x) * 32, EntityY(mesh), float(data.y) * 32 * 1.3f);
  ShowEntity(mesh);
}
