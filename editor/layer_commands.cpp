// The commands on the current room's layers: add, remove, move up and down, change tile set.

#include <utility>

#include "editor/commands.h"
#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/list_box.h"
#include "world/program_state.h"
#include "world/rooms/map.h"

void freshLayerRows() {
  if (Editor::layerBox && currentRoom)
    Editor::layerBox->setText(std::vector<std::string>(currentRoom->planes.size()));
}

namespace {

// Swaps the selected layer with the one `step` away (-1 up, 1 down); the selection and the
// edited layer follow it, and the game layer keeps naming the layer it named.
void moveLayer(int step) {
  auto& room = *currentRoom;
  const int count = int(room.planes.size());
  const int from = Editor::layerBox ? Editor::layerBox->selected : room.aPlane;
  const int to = from + step;
  if (count < 2 || from < 0 || from >= count || to < 0 || to >= count) return;
  std::swap(room.planes[size_t(from)], room.planes[size_t(to)]);
  if (room.gPlane == from)
    room.gPlane = to;
  else if (room.gPlane == to)
    room.gPlane = from;
  room.aPlane = to;
  if (Editor::layerBox) Editor::layerBox->selected = to;
}

}  // namespace

bool layerCommand(Button& button) {
  const std::string& c = button.text;
  if (c != "ADD" && c != "REMOVE" && c != "^" && c != "v" && c != "TILESET") return false;
  if (!currentRoom) return true;
  auto& room = *currentRoom;
  if (c == "ADD") {
    const auto last = room.planes.empty() ? nullptr : room.planes.back();
    const auto layer = room.addPlane(last ? last->w : Map::MSIZE, last ? last->h : Map::MSIZE, 0);
    // Its sheet now, so the palette never shows a layer without one.
    layer->reloadTiles();
    freshLayerRows();
  } else if (c == "REMOVE") {
    const int row = Editor::layerBox ? Editor::layerBox->selected : room.aPlane;
    // The room keeps its edited layer index on the layer after the removed one; the editor moves
    // it to the one before, as the list shows the removal.
    if (room.removePlane(row) && row > 0 && room.aPlane == row) room.aPlane -= 1;
    ensureSheet();
    freshLayerRows();
  } else if (c == "^") {
    moveLayer(-1);
  } else if (c == "v") {
    moveLayer(1);
  } else if (c == "TILESET") {
    if (const auto layer = room.activePlane()) {
      layer->tileset = (layer->tileset + 1) % 4;
      layer->reloadTiles();
    }
  }
  return true;
}
