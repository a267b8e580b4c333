#pragma once
// TileButton: one cell of the tile palette, showing a tile of the edited layer's sheet. A page of
// the palette is a 16 by 16 block of the sheet; pages run left to right, then downward; `shift`
// scrolls the block's rows cyclically. Main thread only.

#include <memory>

#include "editor/gui/gui_element.h"

class TileButton : public GUIElement {
 public:
  static constexpr int TILES = 256;  // tiles on one palette page

  int tile = 0;        // the tile shown, recomputed every draw
  int tx = 0, ty = 0;  // column and row of the cell in the 16 by 16 palette

  static inline int shift = 0;  // rows the palette is scrolled, 0 to 15
  static inline int sM = 1;     // palette pages across the sheet
  static inline int page = 0;   // the palette page shown

  // A 48 by 48 framed cell for palette column tx, row ty at (x, y), on the active page.
  static std::shared_ptr<TileButton> Create(int ptx, int pty, int px, int py);

  // The tile at palette cell (tx, ty) on `page` of a sheet of tilesPerSheet tiles with the rows
  // scrolled by `rows`; pages of a sheet of fewer than 256 tiles count as one.
  static int tileAt(int ptx, int pty, int palettePage, int rows, int tilesPerSheet);
  // Pages across a sheet (square root of its tiles / 16) and pages on it (tiles / 256), each at
  // least 1, so a layer without a sheet yet never divides by zero.
  static int pagesAcross(int tilesPerSheet);
  static int pageCount(int tilesPerSheet);

  void draw() override;
  void onClick() override;       // the tile becomes the selected tile
  void onRightClick() override;  // the tile becomes the selected tile's alternate
};
