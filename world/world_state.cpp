#include "world/world_state.h"

#include <memory>

#include "engine/commands.h"
#include "engine/handles.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/edit_batch.h"
#include "world/rooms/map.h"
#include "world/rooms/tile_props.h"
#include "world/rooms/tplane.h"
#include "world/world.h"

std::shared_ptr<World> makeEmptyWorld(int x, int y) {
  auto w = std::make_shared<World>();
  w->maps.assign(size_t(World::GRID) * World::GRID, nullptr);
  w->thread.assign(size_t(World::GRID) * World::GRID, nullptr);
  w->loaded = w->built = w->exists = w->active = w->lastActive = IntGrid(World::GRID, World::GRID);
  World::wX = World::sX = x;
  World::wY = World::sY = y;
  return w;
}

void resetWorldState() {
  // A loader still decoding would write into a room that is about to be dropped.
  if (world) world->waitAllThreads();
  World::wX = World::wY = World::sX = World::sY = 0;
  World::localmap.clear();
  World::astarmap.clear();
  World::aStar = nullptr;
  World::players.clear();
  TPlane::planeList.clear();
  Map::clearPickArray();
  TileProps::sets = {};
  EditBatch::undo.clear();
  EditState::reset();
  EditState::resetLayerList = nullptr;
  setCurrentRoom(nullptr);
  world = nullptr;
  if (cam) FreeEntity(cam);
  cam = nullptr;
}
