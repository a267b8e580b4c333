#pragma once
// ListBox: a list of text rows, `lines` of them shown from `offset`; the mouse wheel (3 rows a
// notch) and Up/Down (a row) over the list scroll it. The "LAYER" list shows the current room's
// layers and picks the edited (left click) and game (right click) layer; a click on the "FILE"
// list puts the row into the file name box. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "editor/gui/gui_element.h"

class ListBox : public GUIElement {
 public:
  std::vector<std::string> text;  // the rows
  int clickPause = 0;
  int selected = 0;   // the highlighted row
  int selected2 = 0;  // a second highlighted row
  int offset = 0;     // the first row shown
  int lines = 1;      // rows shown
  int hover = -1;     // the row under the pointer, found while drawing; -1 over no row
  std::string func;   // which list this is

  // A framed list of `lines` rows on the active page: height (text height of "A" + 1) x 2 x
  // lines + 6.
  static std::shared_ptr<ListBox> Create(const std::string& kind, int x, int y, int w, int rows);
  // The most rows, up to `most`, that a list of rows (and its frame) shows within `height` pixels;
  // at least 1.
  static int rowsWithin(int height, int most);
  void setText(std::vector<std::string> rows);

  // The row drawn under window pixel (px, py), or -1 when there is none (below the last row,
  // beside the list, or an empty list).
  int rowAt(int px, int py) const;

  static constexpr int ROWS_PER_NOTCH = 3;

  // Moves offset by rows (down for positive), kept from 0 to the offset that shows the last row.
  void scroll(int rows);

  // Clamps the selections, the base update, the pause; with the pointer over the list, the wheel
  // since the last frame (Editor::zM) and Up/Down scroll it, Up/Down not while a text box has the
  // keyboard or an object is selected; the "LAYER" list rebuilds its rows from the current room's
  // layers.
  void update() override;
  void draw() override;
  // A click on a row selects it (the "LAYER" list edits that layer, the "FILE" list names that
  // file); a click on no row does nothing.
  void onClick() override;
  // The "LAYER" list makes the row under the pointer the game layer.
  void onRightClick() override;

 private:
  static int rowHeight();
};
