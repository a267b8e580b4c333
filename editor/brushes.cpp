// Mouse editing on the map page: the left button paints with the brush and paint mode (or, with
// left control, captures a stamp), the right button erases. Each frame's changes form one undo
// step, made at the first change and ended (rebuilding the room) after the last.

#include "editor/brushes.h"

#include <algorithm>
#include <memory>

#include "editor/auto_tile.h"
#include "editor/editor.h"
#include "editor/flood_fill.h"
#include "platform/input.h"
#include "world/edit_state.h"
#include "world/rooms/edit_batch.h"
#include "world/rooms/plane.h"

namespace {

using namespace platform;

// The batch of this frame's action, made when the first change is about to be recorded.
EditBatch& batchOf(std::shared_ptr<EditBatch>& batch) {
  if (!batch) batch = EditBatch::New();
  return *batch;
}

// Left control and a press: the first press marks a corner, the second captures the rectangle
// as a new stamp and takes the stamp brush.
void capture(const Plane& edited) {
  if (EditState::sX == -1) {
    EditState::sX = EditState::xM;
    EditState::sY = EditState::yM;
  } else {
    if (!Editor::macros) Editor::macros = std::make_shared<std::vector<std::shared_ptr<Plane>>>();
    Editor::macros->push_back(
        edited.grab(EditState::sX, EditState::sY, EditState::xM, EditState::yM));
    Editor::currentMacro = int(Editor::macros->size()) - 1;
    EditState::brushMode = Editor::BRUSH_MACRO;
    EditState::sX = -1;
  }
  Editor::needMouseUp = 1;
}

// The square brushes: every cell of the footprint (clamped onto the layer's last column and row)
// that does not yet show what the mode paints.
void paintSquare(Plane& edited, std::shared_ptr<EditBatch>& batch) {
  const int tps = edited.TPS();
  const int tt = EditState::tile1 + (KeyDown(KEY_LALT) || EditState::flipped ? tps : 0);
  const int mode = Editor::paintMode;
  const bool automatic = Editor::isAutoTile(EditState::tile1, 0) &&
                         (mode == Editor::PAINT_TILE || mode == Editor::PAINT_TILE_AND_HEIGHT);
  const int size = EditState::brushMode + 1;
  for (int dx = 0; dx < size; ++dx) {
    for (int dy = 0; dy < size; ++dy) {
      const int x = std::min(EditState::xM + dx, edited.w - 1);
      const int y = std::min(EditState::yM + dy, edited.h - 1);
      const bool tileMode = mode == Editor::PAINT_TILE || mode == Editor::PAINT_TILE_AND_HEIGHT;
      const bool heightMode = mode == Editor::PAINT_HEIGHT || mode == Editor::PAINT_TILE_AND_HEIGHT;
      const bool differs = (tileMode && edited.t(x, y) != tt) ||
                           (heightMode && edited.th(x, y) != EditState::selHeight) ||
                           (mode == Editor::PAINT_FRONT && edited.tf(x, y) != tt) ||
                           (mode == Editor::PAINT_SIDE && edited.ts(x, y) != tt);
      if (!differs) continue;
      if (automatic) {
        const int setHeight =
            mode == Editor::PAINT_TILE_AND_HEIGHT && edited.th(x, y) != EditState::selHeight;
        autoTile(batch, x, y, 1, 0, setHeight);
        continue;
      }
      switch (mode) {
        case Editor::PAINT_TILE:
          batch = edited.edit(batch ? batch : EditBatch::New(), x, y, tt);
          break;
        case Editor::PAINT_HEIGHT:
          edited.editheight(batchOf(batch), x, y);
          break;
        case Editor::PAINT_FRONT:
          edited.editFront(batchOf(batch), x, y, tt);
          break;
        case Editor::PAINT_SIDE:
          edited.editSide(batchOf(batch), x, y, tt);
          break;
        default:
          edited.editTileAndHeight(batchOf(batch), x, y, tt);
          break;
      }
    }
  }
}

// The stamp brush: the stamp laid with its corner on the pointer cell (read mirrored when
// flipped); cells outside the layer are skipped, and a cell already showing the stamp's top tile
// keeps its height and faces.
void paintStamp(Plane& edited, const Plane& stamp, std::shared_ptr<EditBatch>& batch) {
  const int tps = edited.TPS();
  for (int dx = 0; dx < stamp.w; ++dx) {
    for (int dy = 0; dy < stamp.h; ++dy) {
      const int x = EditState::xM + dx, y = EditState::yM + dy;
      if (!edited.t.contains(x, y)) continue;
      const int sx = EditState::flipped ? stamp.w - 1 - dx : dx;
      const int source = stamp.t(sx, dy);
      const bool mirrored = tps > 0 && source >= tps;
      int m = tps > 0 ? source % tps : source;
      if (mirrored != (EditState::flipped != 0)) m += tps;
      if (m == edited.t(x, y)) continue;
      batch = edited.edit(batch ? batch : EditBatch::New(), x, y, m);
      edited.th(x, y) = stamp.th(sx, dy);
      edited.tf(x, y) = tps > 0 ? stamp.tf(sx, dy) % tps : stamp.tf(sx, dy);
      edited.ts(x, y) = tps > 0 ? stamp.ts(sx, dy) % tps : stamp.ts(sx, dy);
    }
  }
}

// The right button: the footprint's cells lose their top tile (automatic tiles through automatic
// tiling, which re-tiles their neighbours). Cells already empty are left alone, so holding the
// button over them makes no undo step.
void erase(Plane& edited, std::shared_ptr<EditBatch>& batch) {
  const int n = EditState::brushMode < Editor::BRUSH_FLOODFILL ? EditState::brushMode : 0;
  for (int dx = 0; dx <= n; ++dx) {
    for (int dy = 0; dy <= n; ++dy) {
      const int x = std::min(EditState::xM + dx, edited.w - 1);
      const int y = std::min(EditState::yM + dy, edited.h - 1);
      if (edited.t(x, y) == 0) continue;
      if (Editor::isAutoTile(edited.t(x, y), 0))
        autoTile(batch, x, y, 1, 1, 0);
      else
        batch = edited.edit(batch ? batch : EditBatch::New(), x, y, 0);
    }
  }
}

}  // namespace

void editWithMouse() {
  const auto edited = Editor::activePlane();
  if (!edited || edited->w <= 0 || edited->h <= 0) return;
  // In the 3D view the pointer may be over no cell of the room: nothing is painted or erased.
  if (!edited->t.contains(EditState::xM, EditState::yM)) return;
  if (KeyDown(KEY_LCONTROL) && MouseHit(1)) {
    capture(*edited);
  } else if (MouseDown(1) && Editor::needMouseUp == 0) {
    std::shared_ptr<EditBatch> batch;
    const auto stamp = Editor::activeMacro();
    if (EditState::brushMode < Editor::BRUSH_FLOODFILL)
      paintSquare(*edited, batch);
    else if (EditState::brushMode == Editor::BRUSH_MACRO && stamp)
      paintStamp(*edited, *stamp, batch);
    else
      floodFill(EditState::tile1, EditState::xM, EditState::yM);
    if (batch) batch->endBatch();
  }
  if (MouseDown(2)) {
    std::shared_ptr<EditBatch> batch;
    erase(*edited, batch);
    if (batch) batch->endBatch();
  }
}
