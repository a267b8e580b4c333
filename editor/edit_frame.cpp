// Editor::edit: the editor's frame of work on the current room, every edit-mode frame before the
// GUI's update: the cell under the pointer in both views, the wheel, the page upkeep, the map
// page's keys and mouse editing, and the keyboard shortcuts.

#include <algorithm>
#include <vector>

#include "editor/brushes.h"
#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/gui.h"
#include "editor/gui/tile_button.h"
#include "editor/page_upkeep.h"
#include "editor/shortcuts.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/display.h"
#include "platform/input.h"
#include "world/edit_state.h"
#include "world/objects/sprite.h"
#include "world/program_state.h"
#include "world/rooms/map.h"

namespace {

using namespace platform;

// The cell under the pointer in the top-down view, where layers of another size than the game
// layer scroll at another speed.
void pointerCellTopDown(const Plane& edited, const Plane& game) {
  const float z = viewZoom;
  const float fx = Map::scrollFactor(edited.w, game.w, z, GraphicsWidth());
  const float fy = Map::scrollFactor(edited.h, game.h, z, GraphicsHeight());
  EditState::xM = std::clamp(int((float(MouseX()) / z + cameraTargetX * fx) / 16), 0, edited.w - 1);
  EditState::yM = std::clamp(int((float(MouseY()) / z + cameraTargetZ * fy) / 16), 0, edited.h - 1);
}

// Whether the entity is one of the current room's pick cubes.
bool isPickCube(const EntityPtr& entity) {
  for (int x = 0; x < Map::pickW; ++x)
    for (int y = 0; y < Map::pickH; ++y)
      if (Map::pickCube(x, y) == entity) return true;
  return false;
}

// Sets the alpha of the cubes of a footprint cornered at (cx, cy); cells past the layer's last
// column or row fall onto it.
void footprintAlpha(int cx, int cy, float alpha, const Plane& edited) {
  const int w = footprintWidth(), h = footprintHeight();
  for (int dx = 0; dx < w; ++dx)
    for (int dy = 0; dy < h; ++dy)
      if (auto cube =
              Map::pickCube(std::min(cx + dx, edited.w - 1), std::min(cy + dy, edited.h - 1)))
        EntityAlpha(cube, alpha);
}

// The current room's pick cube under window point (px, py), looking through everything else that
// takes picks (world objects' sprites, other rooms' meshes): each one met is set aside and the pick
// repeated, and all are put back afterwards. nullptr over no cube.
std::shared_ptr<TMesh> pickCubeUnder(float px, float py) {
  struct SetAside {
    EntityPtr entity;
    int mode, obscurer;
  };
  std::vector<SetAside> setAside;
  std::shared_ptr<TMesh> cube;
  for (;;) {
    CameraPick(cam, px, py);
    const auto picked = PickedEntity();
    if (!picked) break;
    if (isPickCube(picked)) {
      cube = std::static_pointer_cast<TMesh>(picked);
      break;
    }
    setAside.push_back({picked, picked->pick_mode, picked->obscurer});
    EntityPickMode(picked, 0, picked->obscurer);
    if (picked->pick_mode != 0) break;  // it cannot be set aside
  }
  for (const auto& s : setAside) EntityPickMode(s.entity, s.mode, s.obscurer);
  return cube;
}

// The cell under the pointer in the 3D view, through the current room's pick cubes; the footprint
// lights up and the figure stands on the cell. Over no cell of the current room there is no pointer
// cell (xM and yM -1): nothing lights up and the figure is hidden.
void pointerCell3D(const Plane& edited) {
  const auto cube = pickCubeUnder(float(MouseX()), float(MouseY()));
  if (const auto old = EditState::oldPick.lock()) {
    const int ox = std::clamp(int(EntityX(old)), 0, edited.w - 1);
    const int oy = std::clamp(edited.h - int(EntityZ(old) / 1.3f), 0, edited.h - 1);
    footprintAlpha(ox, oy, 0, edited);
  }
  if (!cube) {
    EditState::oldPick.reset();
    EditState::xM = EditState::yM = -1;
    if (Editor::guySprite) HideEntity(Editor::guySprite);
    return;
  }
  EditState::oldPick = cube;
  EditState::xM = std::clamp(int(EntityX(cube)), 0, edited.w - 1);
  EditState::yM = std::clamp(edited.h - int(EntityZ(cube) / 1.3f), 0, edited.h - 1);
  footprintAlpha(EditState::xM, EditState::yM, 0.5f, edited);
  if (Editor::guySprite) {
    if (EditState::mode != EditState::MODE_EDIT) {
      HideEntity(Editor::guySprite);
    } else {
      ShowEntity(Editor::guySprite);
      const float cellHeight = float(edited.th(EditState::xM, EditState::yM));
      PositionEntity(Editor::guySprite, float(EditState::xM) + 0.5f, (cellHeight + 1.4f) * 0.65f,
                     (float(edited.h - EditState::yM) + 1.5f) * 1.3f - 1, 1);
    }
  }
}

// The wheel since the last frame.
void readWheel() {
  Editor::ozM = Editor::zM;
  Editor::zM = MouseZ();
  Editor::mouseShift = Editor::zM > Editor::ozM ? -1 : Editor::zM < Editor::ozM ? 1 : 0;
}

// The object page's keys: the selected object moves 4 world pixels a frame with the arrows,
// snaps to its tile's centre, and Enter lets it go; none of them while a text box has the
// keyboard. Its start position follows its position.
void moveSelectedObject() {
  const auto& object = EditState::selectedSprite;
  if (!object) return;
  const bool keys = !EditState::typingInInputBox;
  if (keys) {
    if (KeyDown(KEY_LEFT)) object->x -= 4;
    if (KeyDown(KEY_RIGHT)) object->x += 4;
    if (KeyDown(KEY_UP)) object->y -= 4;
    if (KeyDown(KEY_DOWN)) object->y += 4;
    if (KeyHit(KEY_SNAP) && KeyDown(KEY_SNAP)) {
      object->x = float(int(object->x / 16) * 16 + 8);
      object->y = float(int(object->y / 16) * 16 + 8);
    }
  }
  object->startX = object->x;
  object->startY = object->y;
  if (keys && KeyHit(KEY_ENTER)) EditState::selectedSprite = nullptr;
}

}  // namespace

int footprintWidth() {
  if (EditState::brushMode < Editor::BRUSH_FLOODFILL) return EditState::brushMode + 1;
  const auto stamp = EditState::brushMode == Editor::BRUSH_MACRO ? Editor::activeMacro() : nullptr;
  return stamp ? stamp->w : 1;
}

int footprintHeight() {
  if (EditState::brushMode < Editor::BRUSH_FLOODFILL) return EditState::brushMode + 1;
  const auto stamp = EditState::brushMode == Editor::BRUSH_MACRO ? Editor::activeMacro() : nullptr;
  return stamp ? stamp->h : 1;
}

void Editor::edit() {
  newFrame();
  // A press that waits for its release (a stamp corner, a page change) is released on any page.
  if (!MouseDown(1)) needMouseUp = 0;
  const auto edited = activePlane();
  if (edited && edited->TPS() == 0) edited->reloadTiles();
  if (edited && edited->TPS() > 0) EditState::tile1 = std::min(EditState::tile1, edited->TPS());
  EditState::activeMacro = activeMacro();

  const auto game = gamePlane();
  if (edited && edited->w > 0 && edited->h > 0) {
    if (EditState::viewMode == EditState::VIEW_3D)
      pointerCell3D(*edited);
    else
      pointerCellTopDown(*edited, game ? *game : *edited);
  }
  readWheel();
  upkeepEveryPage();

  switch (EditState::page) {
    case SPRITE_PAGE:
      moveSelectedObject();
      upkeepObjectPage();
      break;
    case TILE_PAGE:
      upkeepTilePage();
      break;
    case MAP_PAGE:
      upkeepMapPage();
      mapPageKeys();
      if (!EditState::inGUI) editWithMouse();
      // The palette strip's rows scroll with the wheel.
      TileButton::shift = ((TileButton::shift + mouseShift) % 16 + 16) % 16;
      mapPageModeKeys();
      break;
    default:
      break;
  }
  shortcuts();
  EditState::activeMacro = activeMacro();
}
