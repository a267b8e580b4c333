#pragma once
// MapOffset and regenRoomThread: a thread entry that builds and places one room's mesh. Nothing
// starts it; the world's streaming starts the room loader instead.

#include <memory>

class Map;

// The argument of regenRoomThread.
struct MapOffset {
  int x = 0;   // where the mesh goes, in rooms: engine x = x * 32
  int y = 0;   // engine z = y * 32 * 1.3
  int wx = 0;  // room grid coordinates; not read by the entry
  int wy = 0;
  std::shared_ptr<Map> map;  // the room; nullptr in a new record
};

// Builds the room's mesh now (Map::regen(0, 0)), then places it at (x * 32, its y, y * 32 * 1.3)
// and shows it. A record without a room does nothing; in the top-down view no mesh is built. Builds
// engine meshes, so in practice main thread only.
void regenRoomThread(const MapOffset& data);
