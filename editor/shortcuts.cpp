/*
 * Turns keys into editor actions once per frame. shortcuts handles page switches, the view switch
 * and palette paging. On the map page it passes to mapPageShortcuts for undo, brushes, flip,
 * layers, stamps and save. mapPageKeys and mapPageModeKeys are separate entry points for heights
 * and paint modes. Each returns early while a text box is typed into, and shortcuts also while the
 * requester page is active.
 */
#include "editor/shortcuts.h"

#include <utility>

#include "editor/commands.h"
#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/gui.h"
#include "editor/gui/input_box.h"
#include "editor/gui/tile_button.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/input.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/map.h"

namespace {

using namespace platform;

// Hit since the last frame and still held.
bool press(int key) { return KeyHit(key) != 0 && KeyDown(key); }

void switchView() {
  // The camera target is reset before either direction of the switch.
  cameraTargetX = cameraTargetZ = 0;
  if (EditState::viewMode == EditState::VIEW_TOPDOWN) {
    Editor::enter3DView();
    return;
  }
  RotateEntity(cam, 35, 0, 0, 0);
  Map::clearPickArray();
  EditState::viewMode = EditState::VIEW_TOPDOWN;
}

void stepPalettePage(int step) {
  const int pages = Editor::tilePages();
  // The double modulo wraps both ways. For example, page 0 stepped by -1 with 4 pages gives (-1 +
  // 4) % 4 = 3.
  TileButton::page = ((TileButton::page + step) % pages + pages) % pages;
}

void stepEditedLayer(int step) {
  if (!currentRoom || currentRoom->planes.empty()) return;
  const int count = int(currentRoom->planes.size());
  // The layer index wraps the same way. ensureSheet then runs, so the newly edited layer has
  // tiles.
  currentRoom->aPlane = ((currentRoom->aPlane + step) % count + count) % count;
  ensureSheet();
}

void stepStamp(int step) {
  // With no stamps nothing changes, which also keeps the modulo below from dividing by zero.
  if (!Editor::macros || Editor::macros->empty()) return;
  const int count = int(Editor::macros->size());
  Editor::currentMacro = ((Editor::currentMacro + step) % count + count) % count;
}

void swapMapPages() {
  Editor::hidePalette = 1 - Editor::hidePalette;
  // Swapping the pointers keeps mainGUI naming the map page that shows. Code that activates
  // mainGUI, such as warpTo, then returns to the chosen variant.
  std::swap(Editor::mainGUI, Editor::altMainGUI);
  GUI::activate(Editor::mainGUI);
}

void mapPageShortcuts() {
  const bool z = press(KEY_Z);
  // Ctrl+Z undoes, and Z alone steps to the next layer.
  if (z && KeyDown(KEY_LCONTROL))
    Editor::undo();
  else if (z)
    stepEditedLayer(1);
  // B cycles brushes 0 to 3, so 3 goes to 0. From flood fill or any higher brush it returns to 0.
  if (press(KEY_B))
    EditState::brushMode =
        EditState::brushMode >= Editor::BRUSH_FLOODFILL ? 0 : (EditState::brushMode + 1) % 4;
  if (press(KEY_N)) EditState::brushMode = Editor::BRUSH_FLOODFILL;
  if (press(KEY_M)) EditState::brushMode = Editor::BRUSH_MACRO;
  // Tab counts on the hit alone and does not need the key to still be held.
  if (KeyHit(KEY_TAB)) swapMapPages();
  if (press(KEY_F)) {
    // flipped alternates between 0 and 1, and the FLIP button mirrors it.
    EditState::flipped = 1 - EditState::flipped;
    if (Editor::flipButton) Editor::flipButton->toggled = EditState::flipped;
  }
  if (press(KEY_A)) stepEditedLayer(-1);
  if (press(KEY_LBRACKET)) stepStamp(-1);
  if (press(KEY_RBRACKET)) stepStamp(1);
  if (KeyDown(KEY_LCONTROL) && press(KEY_S) && Editor::saveButton) {
    // The save button's pause runs down only while the file page shows: the shortcut passes it,
    // so that every Ctrl+S asks to save. The requester still guards the save.
    Editor::saveButton->clickPause = 0;
    Editor::saveButton->onClick();
  }
}

}  // namespace

void mapPageKeys() {
  // Digits typed into a text box are text, not heights.
  if (EditState::typingInInputBox) return;
  for (int digit = 0; digit <= 9; ++digit)
    if (KeyHit(KEY_0 + digit)) EditState::selHeight = digit + (KeyDown(KEY_LSHIFT) ? 10 : 0);
}

void mapPageModeKeys() {
  if (EditState::typingInInputBox) return;
  if (press(KEY_SEMICOLON) && currentRoom)
    currentRoom->environment = (currentRoom->environment + 1) % 2;
  // Pressing "=" and "-" in the same frame cancels out, so nothing changes.
  const int step = (KeyHit(KEY_EQUALS) ? 1 : 0) - (KeyHit(KEY_MINUS) ? 1 : 0);
  if (step != 0) {
    // The mode wraps both ways; mode 0 with "-" goes to PAINT_MODES - 1.
    Editor::paintMode = ((Editor::paintMode + step) % Editor::PAINT_MODES + Editor::PAINT_MODES) %
                        Editor::PAINT_MODES;
    showPaintMode();
  }
}

void shortcuts() {
  if (EditState::typingInInputBox || GUI::activeGUI == Editor::confirmGUI) return;
  if (press(KEY_U)) {
    showPage(Editor::SPRITE_PAGE);
    // Entering the sprite or tile page clears the palette's row scroll.
    TileButton::shift = 0;
  }
  if (press(KEY_T)) {
    showPage(Editor::TILE_PAGE);
    TileButton::shift = 0;
  }
  if (press(KEY_Y)) showPage(Editor::MAP_PAGE);
  if (press(KEY_I)) showPage(Editor::WORLD_PAGE);
  if (press(KEY_V)) switchView();
  const int page = EditState::page;
  // Palette paging works only on the pages that show the palette.
  if (page == Editor::TILE_PAGE || page == Editor::MAP_PAGE) {
    if (press(KEY_COMMA)) stepPalettePage(-1);
    if (press(KEY_PERIOD)) stepPalettePage(1);
  }
  if (page == Editor::MAP_PAGE) mapPageShortcuts();
}
