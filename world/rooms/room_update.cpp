// A room's frame: its deferred mesh build, showing and fading the rooms around the current one,
// and the Backspace switch between play and edit. Main thread, rooms of the three by three only.

#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/display.h"
#include "platform/input.h"
#include "world/edit_state.h"
#include "world/rooms/map.h"
#include "world/program_state.h"
#include "world/world.h"

int Map::update() {
  if (wait > 0) {
    --wait;
    if (wait != 0) return 0;
    regen(rebuildPending ? 1 : 0, 0);
    // In the top-down view no mesh is built yet: regen left the build pending.
    World::placeRoomMesh(*this);
  }

  if (!isCurrentRoom(this)) {
    if (!worldMesh) return 0;
    if (exists == 0 && EditState::mode == EditState::MODE_PLAY) {
      HideEntity(worldMesh);
    } else {
      ShowEntity(worldMesh);
      EntityAlpha(worldMesh, EditState::mode == EditState::MODE_EDIT ? 0.5f : 1.0f);
    }
    return 0;
  }

  if (worldMesh) EntityAlpha(worldMesh, 1);
  if (!EditState::typingInInputBox && platform::KeyHit(platform::KEY_BACKSPACE) &&
      platform::KeyDown(platform::KEY_BACKSPACE)) {
    EditState::mode = 1 - EditState::mode;
    if (EditState::mode == EditState::MODE_PLAY) {
      platform::HidePointer();
      if (EditState::editModeLeft) EditState::editModeLeft();
    } else {
      generatePickArray();
      platform::ShowPointer();
    }
    if (world) {
      world->restartMatch();
      world->loadVicinity(3);
    }
  }
  if (worldMesh) EntityPickMode(worldMesh, EditState::mode == EditState::MODE_PLAY ? 2 : 0, 1);
  if (EditState::mode == EditState::MODE_EDIT && EditState::editFrame) EditState::editFrame();
  return 0;
}
