/*
 * Restores the edit state's fields to their launch values; -1 coordinates mean no cell is under
 * the pointer or selected.
 */
#include "world/edit_state.h"

void EditState::reset() {
  mode = MODE_PLAY;
  viewMode = VIEW_3D;
  page = MAP_PAGE;
  selectedSprite = nullptr;
  selHeight = 0;
  oldPick.reset();
  brushMode = tile1 = flipped = 0;
  activeMacro = nullptr;
  xM = yM = sX = sY = -1;
  inGUI = 0;
  mouseOverSprite = nullptr;
  typingInInputBox = false;
}
