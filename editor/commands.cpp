// The command dispatcher and the commands of pages, palette and paint modes.

#include "editor/commands.h"

#include <utility>

#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/gui.h"
#include "editor/gui/tile_button.h"
#include "platform/console.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/rooms/tile_props.h"

// The groups are tried in this order and the first that knows the caption wins, so a caption known
// to two groups runs only in the earlier one; objectCommand's answer is not used.
void Editor::command(Button& button) {
  // A caption that matches none does nothing (labels such as the mode and environment buttons).
  if (fileCommand(button) || pageCommand(button) || layerCommand(button)) return;
  objectCommand(button);
}

void showPage(int page) {
  // Indexed by page constant, so the order must follow the Editor constants (file 2, requester 3,
  // world 5).
  const std::shared_ptr<GUI>* pages[] = {&Editor::mainGUI,   &Editor::tileGUI,
                                         &Editor::fileGUI,   &Editor::confirmGUI,
                                         &Editor::spriteGUI, &Editor::worldGUI};
  // A page out of range changes nothing, and EditState::page keeps its old value.
  if (page < 0 || page > Editor::WORLD_PAGE) return;
  GUI::activate(*pages[page]);
  EditState::page = page;
}

void ensureSheet() {
  const auto layer = currentRoom ? currentRoom->activePlane() : nullptr;
  // A tiles-per-sheet count of 0 is taken to mean the sheet was never loaded, so it is loaded now.
  if (layer && layer->TPS() == 0) layer->reloadTiles();
}

void showPaintMode() {
  const auto& names = EditState::modeNames;
  // A paintMode with no entry in the name table leaves the label's old text.
  if (Editor::modeButton && Editor::paintMode >= 0 && Editor::paintMode < int(names.size()))
    Editor::modeButton->text = names[size_t(Editor::paintMode)];
}

namespace {

int sheetTiles() {
  // The sheet is loaded first, so page counts are never worked out from a layer still at 0 tiles.
  ensureSheet();
  const auto layer = currentRoom ? currentRoom->activePlane() : nullptr;
  return layer ? layer->TPS() : 0;
}

}  // namespace

bool pageCommand(Button& button) {
  const std::string& c = button.text;
  if (c == "FLIP") {
    EditState::flipped = 1 - EditState::flipped;
    button.toggled = EditState::flipped;
  } else if (c == "^^") {
    // The row offset wraps within 0 to 15: "^^" from 0 gives 15, and "vv" from 15 gives 0.
    TileButton::shift = TileButton::shift == 0 ? 15 : TileButton::shift - 1;
  } else if (c == "vv") {
    TileButton::shift = (TileButton::shift + 1) % 16;
  } else if (c == "<<") {
    const int pages = TileButton::pageCount(sheetTiles());
    TileButton::page = TileButton::page <= 0 ? pages - 1 : TileButton::page - 1;
  } else if (c == ">>") {
    const int across = TileButton::pagesAcross(sheetTiles());
    // Pages cycle through pagesAcross squared: with 2 across, ">>" goes 0, 1, 2, 3, then back to
    // 0.
    TileButton::page = (TileButton::page + 1) % (across * across);
  } else if (c == "-") {
    // Wraps backwards: from PAINT_TILE (0) it goes to PAINT_TILE_AND_HEIGHT (4).
    Editor::paintMode = Editor::paintMode == 0 ? Editor::PAINT_MODES - 1 : Editor::paintMode - 1;
    showPaintMode();
    if (Editor::modeButton) platform::Print(Editor::modeButton->text);
  } else if (c == "+") {
    Editor::paintMode = (Editor::paintMode + 1) % Editor::PAINT_MODES;
    showPaintMode();
  } else if (c == "TILES") {
    showPage(Editor::TILE_PAGE);
    TileButton::shift = 0;
  } else if (c == "FILE") {
    showPage(Editor::FILE_PAGE);
  } else if (c == "MAP") {
    showPage(Editor::MAP_PAGE);
  } else if (c == "SPRITES") {
    showPage(Editor::SPRITE_PAGE);
  } else if (c == "WORLD") {
    showPage(Editor::WORLD_PAGE);
  } else if (c == ">" || c == "<") {
    // Either arrow toggles the palette, since both swap the two main pages and show the one now in
    // mainGUI.
    Editor::hidePalette = 1 - Editor::hidePalette;
    std::swap(Editor::mainGUI, Editor::altMainGUI);
    GUI::activate(Editor::mainGUI);
  } else if (c == "AIR" || c == "WALL" || c == "PLATFORM") {
    const int type = c == "AIR"    ? TileProps::TYPE_AIR
                     : c == "WALL" ? TileProps::TYPE_WALL
                                   : TileProps::TYPE_PLATFORM;
    // The type is given to the palette's selected tile (tile1) on the edited layer; without a
    // layer nothing changes.
    if (const auto layer = Editor::activePlane()) setTileType(EditState::tile1, layer.get(), type);
  } else if (c == "AUTOTILE") {
    button.toggled = 1 - button.toggled;
    // The flag goes to the palette page shown now, not to the page of the selected tile.
    TileProps::setPageAutoTile(TileButton::page, button.toggled);
  } else {
    // An unknown caption is handed back, so Editor::command tries the next group.
    return false;
  }
  return true;
}
