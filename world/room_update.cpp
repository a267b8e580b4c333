// A room's frame: its deferred mesh build, showing and fading the rooms around the current one,
// and the Backspace switch between play and edit. Main thread, rooms of the three by three only.

#include "engine/commands.h"
#include "engine/mesh.h"
#include "platform/display.h"
#include "platform/input.h"
#include "world/editor_link.h"
#include "world/map.h"
#include "world/program_state.h"
#include "world/world.h"

int Map::update() {
  if (wait > 0) {
    --wait;
    if (wait != 0) return 0;
    regen(0, 0);
    // In the top-down view no mesh is built yet: regen left the build pending.
    World::placeRoomMesh(*this);
  }

  if (!isCurrentRoom(this)) {
    if (!worldMesh) return 0;
    if (exists == 0 && EditorLink::mode == EditorLink::MODE_PLAY) {
      HideEntity(worldMesh);
    } else {
      ShowEntity(worldMesh);
      EntityAlpha(worldMesh, EditorLink::mode == EditorLink::MODE_EDIT ? 0.5f : 1.0f);
    }
    return 0;
  }

  if (worldMesh) EntityAlpha(worldMesh, 1);
  if (!EditorLink::typingInInputBox() && platform::KeyHit(platform::KEY_BACKSPACE) &&
      platform::KeyDown(platform::KEY_BACKSPACE)) {
    EditorLink::mode = 1 - EditorLink::mode;
    if (EditorLink::mode == EditorLink::MODE_PLAY) {
      platform::HidePointer();
    } else {
      generatePickArray();
      platform::ShowPointer();
    }
    if (world) {
      world->restartMatch();
      world->loadVicinity(3);
    }
  }
  if (worldMesh) EntityPickMode(worldMesh, EditorLink::mode == EditorLink::MODE_PLAY ? 2 : 0, 1);
  // In edit mode the editor's frame of editing (Editor.edit) comes here once the editor exists.
  return 0;
}
