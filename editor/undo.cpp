// Editor::undo: the newest undo step taken back.

#include <cstdlib>

#include "editor/editor.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "world/program_state.h"
#include "world/rooms/edit_batch.h"
#include "world/rooms/map.h"
#include "world/world.h"

namespace {

// Room (x, y) of the world's grid holding `room`; false when the world does not hold it.
bool gridPosition(const Map* room, int& gx, int& gy) {
  if (!world || !world->hasGrids()) return false;
  for (int x = 0; x < World::GRID; ++x)
    for (int y = 0; y < World::GRID; ++y)
      if (world->mapAt(x, y).get() == room) {
        gx = x;
        gy = y;
        return true;
      }
  return false;
}

// Rebuilds the room an undo step changed. Another room than the current one is rebuilt too
// (it has a mesh already, which would otherwise keep showing the undone cells) and placed beside
// the current room when it is one of the three by three shown; a room outside them stays hidden.
void rebuild(const std::shared_ptr<Map>& room) {
  if (!room) return;
  if (room == currentRoom) {
    room->regen(1, 0);
    return;
  }
  room->regen(1, 0);
  int gx = 0, gy = 0;
  const bool shown = gridPosition(room.get(), gx, gy) && std::abs(gx - World::wX) <= 1 &&
                     std::abs(gy - World::wY) <= 1;
  if (shown)
    World::placeRoomMesh(*room);
  else if (room->worldMesh)
    HideEntity(room->worldMesh);
}

}  // namespace

void Editor::undo() {
  auto& stack = EditBatch::undo;
  if (stack.empty()) return;
  const auto step = stack.back();
  stack.pop_back();
  if (auto snapshot = std::dynamic_pointer_cast<PlaneEdit>(step)) {
    snapshot->restore();
  } else if (step->p) {
    // Newest record first: a cell recorded twice ends as it was before the step.
    Plane& layer = *step->p;
    for (auto it = step->edits.rbegin(); it != step->edits.rend(); ++it) {
      if (!layer.t.contains(it->x, it->y)) continue;
      layer.t(it->x, it->y) = it->restoret;
      layer.th(it->x, it->y) = it->restoreh;
      layer.tf(it->x, it->y) = it->restoref;
      layer.ts(it->x, it->y) = it->restores;
    }
  }
  rebuild(step->mp);
}
