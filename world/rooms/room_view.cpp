// The editor's top-down view of a room: every layer's tiles drawn flat in the 2D layer, scrolled
// with the camera target (layers of another size than the game layer scroll at their own rate),
// with the layer outlines, the brush preview under the mouse and the selection corner.
// Main thread, 2D layer taken over.

#include <algorithm>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "world/edit_state.h"
#include "world/rooms/map.h"
#include "world/program_state.h"

namespace {

constexpr float TILE = 16;

// A cell rectangle on the layer: (x, y) and its size in cells.
struct CellArea {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int cx, int cy) const { return cx >= x && cy >= y && cx < x + w && cy < y + h; }
};

// Draws frame `tile` mod the sheet's tiles at (sx, sy), mirrored when asked; nothing for a frame of
// 0 or below.
void drawTile(const std::shared_ptr<platform::TImage>& sheet, int tilesPerSheet, int tile,
              bool mirrored, float sx, float sy, float zoom) {
  if (tilesPerSheet <= 0) return;
  const int frame = tile % tilesPerSheet;
  if (frame <= 0) return;
  platform::SetScale(mirrored ? -zoom : zoom, zoom);
  platform::SetImageHandle(sheet, mirrored ? float(platform::ImageWidth(sheet)) : 0, 0);
  platform::DrawImage(sheet, sx, sy, frame);
}

}  // namespace

float Map::scrollFactor(int layerCells, int gameCells, float zoom, int screen) {
  const float divisor = float(gameCells) * TILE * zoom - float(screen);
  // A layer as wide as the game layer minus the screen has no divisor: it scrolls with the game
  // layer.
  if (divisor == 0) return 1;
  return (float(layerCells) * TILE * zoom - float(screen)) / divisor;
}

int Map::draw() {
  if (EditState::viewMode == EditState::VIEW_3D) return 0;
  const auto game = gamePlane();
  if (!game) return 0;
  const float zoom = viewZoom;
  const int GW = platform::GraphicsWidth(), GH = platform::GraphicsHeight();
  // The brush under the mouse: a square of 1 to 4 cells, or the active macro when stamping.
  const auto& stamp = EditState::activeMacro;
  const bool stamping = EditState::brushMode == 5 && stamp;
  int bw = 1, bh = 1;
  if (EditState::brushMode < 4) {
    bw = bh = EditState::brushMode + 1;
  } else if (stamping) {
    bw = stamp->w;
    bh = stamp->h;
  }

  for (int i = 0; i < int(planes.size()); ++i) {
    const auto& layer = planes[size_t(i)];
    const float sx = scrollFactor(layer->w, game->w, zoom, GW);
    const float sy = scrollFactor(layer->h, game->h, zoom, GH);
    if (!layer->tiles) break;
    const auto& sheet = layer->tiles;
    const int tps = layer->tilesPerSheet;
    const int w = layer->w, h = layer->h;
    if (w <= 0 || h <= 0) continue;
    const bool active = i == aPlane;

    const int x0 = int(std::min(std::max(0.0f, cameraTargetX * sx / TILE), float(w - 1)));
    const int y0 = int(std::min(std::max(0.0f, cameraTargetZ * sy / TILE), float(h - 1)));
    const int nx = int(std::min(float(w - 1 - x0), float(GW) / (zoom * TILE) + 1));
    const int ny = int(std::min(float(h - 1 - y0), float(GH) / (zoom * TILE) + 1));
    // Screen position of a cell corner (cx, cy), which may be a fraction of a cell.
    const auto screenX = [&](float cx) { return (cx * TILE - cameraTargetX * sx) * zoom; };
    const auto screenY = [&](float cy) { return (cy * TILE - cameraTargetZ * sy) * zoom; };
    // The outline of an area: each edge 1 pixel short of the far edge.
    const auto outline = [&](int cx, int cy, int cw, int ch, bool left, bool right, bool top,
                             bool bottom) {
      const float l = screenX(float(cx)), t = screenY(float(cy));
      const float r = screenX(float(cx + cw) - 1 / zoom), b = screenY(float(cy + ch) - 1 / zoom);
      float scaleX, scaleY;
      platform::GetScale(scaleX, scaleY);
      platform::SetScale(1, 1);
      if (left) platform::DrawLine(l, t, l, b);
      if (right) platform::DrawLine(r, t, r, b);
      if (top) platform::DrawLine(l, t, r, t);
      if (bottom) platform::DrawLine(l, b, r, b);
      platform::SetScale(scaleX, scaleY);
    };

    platform::SetBlend(platform::MASKBLEND);
    CellArea preview;
    for (int x = x0; x <= x0 + nx; ++x) {
      for (int y = y0; y <= y0 + ny; ++y) {
        const float px = screenX(float(x)), py = screenY(float(y));
        if (!preview.contains(x, y)) {
          const int tile = layer->t(x, y);
          drawTile(sheet, tps, tile, tps > 0 && tile >= tps, px, py, zoom);
        }

        platform::SetLineWidth(3);
        if (active) {
          platform::SetColor(255, 255, 255);
          platform::SetAlpha(1);
        } else {
          platform::SetColor(150, 150, 150);
          platform::SetAlpha(0.3f);
          platform::SetBlend(platform::ALPHABLEND);
        }

        const bool underMouse =
            active && x == EditState::xM && y == EditState::yM && !EditState::inGUI;
        if (underMouse) {
          for (int bx = 0; bx < bw; ++bx)
            for (int by = 0; by < bh; ++by) {
              int tile = EditState::tile1;
              if (stamping) {
                const int sxCell = EditState::flipped ? bw - 1 - bx : bx;
                tile = stamp->t.contains(sxCell, by) ? stamp->t(sxCell, by) : 0;
              }
              if (tile <= 0) continue;
              // Mirrored when exactly one of the two holds.
              const bool mirrored = (EditState::flipped != 0) != (tps > 0 && tile >= tps);
              drawTile(sheet, tps, tile, mirrored, screenX(float(x + bx)), screenY(float(y + by)),
                       zoom);
            }
          platform::SetLineWidth(1);
        }
        const bool corner = active && x == EditState::sX && y == EditState::sY && !EditState::inGUI;
        if (corner) {
          platform::SetLineWidth(3);
          platform::SetColor(255, 130, 130);
        }

        outline(x, y, 1, 1, x == 0, x == w - 1, y == 0, y == h - 1);
        if (underMouse) outline(x, y, bw, bh, true, true, true, true);
        if (corner) outline(x, y, 1, 1, true, true, true, true);

        platform::SetLineWidth(1);
        platform::SetScale(zoom, zoom);
        platform::SetColor(255, 255, 255);
        if (underMouse) preview = {x, y, bw, bh};
      }
    }
    platform::SetImageHandle(sheet, 0, 0);
  }
  return 0;
}
