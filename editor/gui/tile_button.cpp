/*
 * Draws one palette cell and maps its column and row to a tile of the edited layer's sheet. Each
 * draw recomputes the shared `sM`, wraps the shared `page` into range and derives `tile` from the
 * cell, page and row scroll. Clicks therefore act on the tile last drawn: a left click selects it,
 * and a right click sets it as the selected tile's alternate on the active layer.
 */
#include "editor/gui/tile_button.h"

#include <cmath>

#include "editor/editor.h"
#include "editor/gui/gui.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/rooms/tile_props.h"

std::shared_ptr<TileButton> TileButton::Create(int ptx, int pty, int px, int py) {
  auto cell = std::make_shared<TileButton>();
  cell->tx = ptx;
  cell->ty = pty;
  cell->position(px, py, 48, 48, 1);
  GUI::add(cell);
  return cell;
}

int TileButton::pagesAcross(int tilesPerSheet) {
  // A sheet of 1024 tiles gives sqrt 32 / 16 = 2 pages across, and one of 256 gives 1. An empty
  // sheet gives 0, which becomes 1.
  const int across = int(std::sqrt(double(tilesPerSheet))) / 16;
  return across > 0 ? across : 1;
}

int TileButton::pageCount(int tilesPerSheet) {
  // A sheet of 1024 tiles has 4 pages. One of 100 tiles gives 0, which is counted as 1.
  const int pages = tilesPerSheet / TILES;
  return pages > 0 ? pages : 1;
}

int TileButton::tileAt(int ptx, int pty, int palettePage, int rows, int tilesPerSheet) {
  const int across = pagesAcross(tilesPerSheet);
  // With 2 pages across, page 3, cell (5, 2) and rows 15: 5 + 16 + ((17 % 16) * 32 = 32) + (1 *
  // 512) = 565.
  return ptx + (palettePage % across) * 16 + ((pty + rows) % 16) * 16 * across +
         (palettePage / across) * TILES * across;
}

void TileButton::draw() {
  const auto layer = currentRoom ? currentRoom->activePlane() : nullptr;
  // A layer made since the last build has no sheet yet: it gets its sheet before it is shown.
  if (layer && layer->TPS() == 0) layer->reloadTiles();
  const int tps = layer ? layer->TPS() : 0;
  sM = pagesAcross(tps);
  // C++ % keeps the sign, so page -1 with 4 pages stays -1 here, and the next line lifts it to 3.
  page %= pageCount(tps);
  if (page < 0) page += pageCount(tps);
  tile = tileAt(tx, ty, page, shift, tps);

  platform::SetScale(1, 1);
  platform::SetColor(0, 20, 40);
  platform::SetAlpha(0.2f);
  platform::SetBlend(platform::ALPHABLEND);
  platform::DrawRect(float(x), float(y), float(w), float(h));
  platform::SetScale(3, 3);
  platform::SetAlpha(1);
  // The pressed highlight wins over the selected tile's colour, which wins over tile2's.
  if (on)
    platform::SetColor(255, 230, 80);
  else if (tile == EditState::tile1)
    platform::SetColor(255, 80, 255);
  else if (tile == Editor::tile2)
    platform::SetColor(80, 255, 255);
  else
    platform::SetColor(255, 255, 255);
  // The sheet is drawn as an animation strip, with the tile number used as its frame.
  if (layer && layer->tiles) platform::DrawImage(layer->tiles, float(x), float(y), tile);
  platform::SetColor(255, 255, 255);
  // Alternate 0 means none: tile 0 is nobody's alternate.
  const int alternate = layer ? tileAlt(EditState::tile1, layer.get()) : 0;
  if (alternate != 0 && tile == alternate) platform::DrawText("[A]", float(x), float(y));
  drawBox();
}

void TileButton::onClick() { EditState::tile1 = tile; }

void TileButton::onRightClick() {
  const auto layer = currentRoom ? currentRoom->activePlane() : nullptr;
  if (layer) setTileAlt(EditState::tile1, layer.get(), tile);
}
