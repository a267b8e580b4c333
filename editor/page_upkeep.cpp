/*
 * Brings the widgets of each editor page in step with the edit state once per frame. Each function
 * reads the current room, the brush and paint modes, and the selected tile or sprite. From these
 * it writes labels, visibility, selections and toggles. Every widget pointer is checked for null
 * first. The layer list's selections are overwritten from the room's aPlane and gPlane each frame,
 * so the room, not the list, holds them.
 */
#include "editor/page_upkeep.h"

#include <algorithm>

#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/input_box.h"
#include "editor/gui/list_box.h"
#include "editor/gui/tile_button.h"
#include "editor/world_links.h"
#include "platform/text.h"
#include "world/edit_state.h"
#include "world/game_tables.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/rooms/tile_props.h"
#include "world/world.h"

using platform::Str;

void upkeepEveryPage() {
  if (Editor::worldBox)
    Editor::worldBox->text = "WORLD x:" + Str(World::wX) + " y:" + Str(World::wY);
}

void upkeepMapPage() {
  if (!currentRoom) return;
  const auto& room = *currentRoom;
  // REMOVE shows only while the room has more than one layer, so the last layer cannot be removed
  // from here.
  if (Editor::removeButton) Editor::removeButton->visible = room.planes.size() > 1;
  if (Editor::macroButton)
    Editor::macroButton->visible = EditState::brushMode == Editor::BRUSH_MACRO;
  if (Editor::layerBox) {
    Editor::layerBox->selected = room.aPlane;
    Editor::layerBox->selected2 = room.gPlane;
  }
  const auto& names = EditState::environmentNames;
  // The environment is clamped into the list of names. For example, environment 5 with 2 names
  // shows names[1].
  if (Editor::environmentButton && !names.empty())
    Editor::environmentButton->text =
        names[size_t(std::clamp(room.environment, 0, int(names.size()) - 1))] + "  [;]";
  // A viewZoom of 4 reads "100%", and a viewZoom of 2 reads "50%".
  if (Editor::zoomBox) Editor::zoomBox->text = Str(int(viewZoom / 4 * 100)) + "%";
  if (Editor::heightBox) {
    Editor::heightBox->text = "HEIGHT: " + Str(EditState::selHeight);
    Editor::heightBox->visible = Editor::paintMode == Editor::PAINT_HEIGHT ||
                                 Editor::paintMode == Editor::PAINT_TILE_AND_HEIGHT;
  }
  // Empty while the pointer is over no cell (in the 3D view).
  if (Editor::posBox)
    Editor::posBox->text = EditState::xM < 0 ? "" : Str(EditState::xM) + "," + Str(EditState::yM);
  if (Editor::modeButton)
    Editor::modeButton->visible = EditState::brushMode < Editor::BRUSH_FLOODFILL;
  const auto& typing = GUIElement::active();
  // A box being typed into keeps its text; otherwise each frame would replace what is typed with
  // the current link.
  if (Editor::aboveBox && typing != Editor::aboveBox)
    Editor::aboveBox->text = worldLinkText(WorldLink::ABOVE);
  if (Editor::belowBox && typing != Editor::belowBox)
    Editor::belowBox->text = worldLinkText(WorldLink::BELOW);
}

void upkeepTilePage() {
  if (Editor::autoButton)
    Editor::autoButton->toggled = TileProps::pageHasAutoTile(TileButton::page, 0);
  const auto layer = Editor::activePlane();
  const int type = layer ? tileType(EditState::tile1, layer.get()) : 0;
  const bool automatic = Editor::isAutoTile(EditState::tile1, 0);
  for (size_t i = 0; i < Editor::typeButtons.size(); ++i) {
    // Only the button whose index equals the selected tile's type is toggled. Automatic tiles hide
    // all of them.
    Editor::typeButtons[i]->toggled = type == int(i);
    Editor::typeButtons[i]->visible = !automatic;
  }
}

void upkeepObjectPage() {
  const bool selected = EditState::selectedSprite != nullptr;
  if (Editor::parameterBox) Editor::parameterBox->visible = selected;
  if (Editor::valueBox) {
    Editor::valueBox->visible = selected;
    const int row = Editor::parameterBox ? Editor::parameterBox->selected : 0;
    // A parameter row outside the value lists, such as -1 for none, leaves the value list
    // unchanged.
    if (row >= 0 && row < int(parameterValueLists.size()))
      Editor::valueBox->text = parameterValueLists[size_t(row)];
  }
}
