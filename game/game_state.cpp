/*
 * Resets the frame count, then the HUD notice, then the editor's state.
 */
#include "game/game_state.h"

#include "editor/editor_state.h"
#include "game/frame_loop.h"
#include "game/hud_notice.h"

void resetGameState() {
  frameCount = 0;
  clearHudNotice();
  resetEditorState();
}
