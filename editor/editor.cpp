// The editor's start-up and its hooks into the toolkit and the world, the per-frame layer caches
// and the palette queries on the edited layer.

#include "editor/editor.h"

#include <cmath>

#include "editor/gui/button.h"
#include "editor/gui/gui.h"
#include "editor/gui/gui_element.h"
#include "editor/gui/list_box.h"
#include "editor/gui/requester.h"
#include "editor/gui/tile_button.h"
#include "editor/page_extras.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/input.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/rooms/tile_props.h"

namespace {

void resetLayerRows(int count) {
  if (Editor::layerBox) Editor::layerBox->setText(std::vector<std::string>(size_t(count)));
}

// Edit mode was left: typing, the figure and the pointer cell's highlight belong to editing, not
// to play. So does the top-down view, which renders no scene: play shows the world in 3D, with
// what was painted in the top-down view in the room's mesh.
void putAwayEditMarks() {
  GUIElement::setActive(nullptr);
  Map::clearPickArray();
  if (Editor::guySprite) HideEntity(Editor::guySprite);
  if (EditState::viewMode == EditState::VIEW_TOPDOWN) Editor::enter3DView();
}

// Side of a sheet in tiles (the square root of its tiles); 0 without a sheet.
int sheetSide(int tilesPerSheet) { return int(std::sqrt(double(tilesPerSheet))); }

}  // namespace

void createEditor() {
  EditState::tile1 = 1;
  EditState::sX = -1;
  EditState::sY = 0;
  Button::command = Editor::command;
  GUI::drawExtras = drawPageExtras;
  Editor::setupGUI();
  EditState::resetLayerList = resetLayerRows;
  EditState::editFrame = Editor::edit;
  EditState::editModeLeft = putAwayEditMarks;
}

void updateGUI() {
  // Escape ends typing into a text box (its text stays); the key does nothing else.
  if (GUIElement::active() && platform::KeyHit(platform::KEY_ESCAPE))
    GUIElement::setActive(nullptr);
  GUI::update();
}

void drawGUI() { GUI::draw(); }

void Editor::tell(const std::string& message) {
  if (confirmBox) confirmBox->show(message, "Ok", "Cancel", nullptr);
}

void Editor::enter3DView() {
  RotateEntity(cam, 35, 0, 0, 0);
  EditState::viewMode = EditState::VIEW_3D;
  if (currentRoom) currentRoom->regen(1, 0);
}

void Editor::newFrame() {
  gotActivePlaneThisFrame_ = gotGamePlaneThisFrame_ = false;
  ap_ = gp_ = nullptr;
}

std::shared_ptr<Plane> Editor::activePlane() {
  if (!gotActivePlaneThisFrame_) {
    ap_ = currentRoom ? currentRoom->activePlane() : nullptr;
    gotActivePlaneThisFrame_ = true;
  }
  return ap_;
}

std::shared_ptr<Plane> Editor::gamePlane() {
  if (!gotGamePlaneThisFrame_) {
    gp_ = currentRoom ? currentRoom->gamePlane() : nullptr;
    gotGamePlaneThisFrame_ = true;
  }
  return gp_;
}

int Editor::tilePages() {
  const auto layer = activePlane();
  return TileButton::pageCount(layer ? layer->TPS() : 0);
}

namespace {

// The layer the tile queries read: the edited layer, or the game layer in play mode or when asked.
std::shared_ptr<Plane> queryLayer(int useGamePlane) {
  return EditState::mode == EditState::MODE_PLAY || useGamePlane != 0 ? Editor::gamePlane()
                                                                      : Editor::activePlane();
}

}  // namespace

int Editor::getPageOfTile(int tile, int useGamePlane) {
  const auto layer = queryLayer(useGamePlane);
  const int tps = layer ? layer->TPS() : 0;
  const int side = sheetSide(tps);
  if (tps <= 0 || side < 16) return 0;
  const int t = ((tile % tps) + tps) % tps;
  const int across = TileButton::pagesAcross(tps);
  return (t / (16 * side)) * across + (t / 16) % across;
}

bool Editor::isAutoTile(int tile, int useGamePlane) {
  const auto layer = queryLayer(useGamePlane);
  const int tps = layer ? layer->TPS() : 0;
  const int side = sheetSide(tps);
  if (tps <= 0 || side < 16) return false;
  const int t = ((tile % tps) + tps) % tps;
  return TileProps::pageHasAutoTile(getPageOfTile(t, useGamePlane), useGamePlane) != 0 &&
         t % (16 * side) >= 10 * side && t % 16 < 9;
}

std::shared_ptr<Plane> Editor::activeMacro() {
  if (!macros || currentMacro < 0 || currentMacro >= int(macros->size())) return nullptr;
  return (*macros)[size_t(currentMacro)];
}
