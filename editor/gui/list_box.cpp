#include "editor/gui/list_box.h"

#include <algorithm>
#include <utility>

#include "editor/editor.h"
#include "editor/gui/gui.h"
#include "editor/gui/input_box.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/text.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/map.h"

std::shared_ptr<ListBox> ListBox::Create(const std::string& kind, int x, int y, int w, int rows) {
  auto list = std::make_shared<ListBox>();
  list->func = kind;
  list->lines = rows;
  list->position(x, y, w, rowHeight() * rows + 6, 1);
  GUI::add(list);
  return list;
}

void ListBox::setText(std::vector<std::string> rows) { text = std::move(rows); }

int ListBox::rowHeight() { return (platform::TextHeight("A") + 1) * 2; }

int ListBox::rowsWithin(int height, int most) {
  return std::clamp((height - 6) / rowHeight(), 1, std::max(most, 1));
}

int ListBox::rowAt(int px, int py) const {
  if (px < x || px >= x + w) return -1;
  const int last = std::min(offset + lines, int(text.size()));
  for (int i = std::max(offset, 0); i < last; ++i) {
    const int top = y + 4 + (i - offset) * rowHeight();
    if (py > top && py < top + rowHeight()) return i;
  }
  return -1;
}

void ListBox::scroll(int rows) {
  offset = std::clamp(offset + rows, 0, std::max(int(text.size()) - lines, 0));
}

void ListBox::update() {
  const int lastRow = int(text.size()) - 1;
  selected = std::max(std::min(selected, lastRow), 0);
  selected2 = std::max(std::min(selected2, lastRow), 0);
  GUIElement::update();
  if (clickPause > 0) clickPause -= 1;
  // The wheel and Up/Down over the list move its rows; the arrows are the selected object's and a
  // text box's keys are text, so they scroll nothing then.
  int step = 0;
  if (on) {
    step = (Editor::ozM - Editor::zM) * ROWS_PER_NOTCH;
    if (!EditState::typingInInputBox && !EditState::selectedSprite)
      step += (platform::KeyHit(platform::KEY_DOWN) ? 1 : 0) -
              (platform::KeyHit(platform::KEY_UP) ? 1 : 0);
  }
  scroll(step);  // also keeps the offset inside the rows when they change
  if (func == "LAYER" && currentRoom) {
    // One row per layer of the current room, whatever the rows held (the room decoder resets them).
    std::vector<std::string> rows;
    for (const auto& layer : currentRoom->planes)
      rows.push_back(platform::Str(int(rows.size())) + ": " + platform::Str(layer->w) + "x" +
                     platform::Str(layer->h));
    text = std::move(rows);
  }
}

void ListBox::draw() {
  drawPanel(0, 20, 40);
  platform::SetScale(2, 2);
  hover = rowAt(platform::MouseX(), platform::MouseY());
  const int last = std::min(offset + lines, int(text.size()));
  for (int i = std::max(offset, 0); i < last; ++i) {
    if (i == selected)
      platform::SetColor(255, 230, 30);
    else if (i == hover && on)
      platform::SetColor(255, 255, 90);
    else if (i == selected2)
      platform::SetColor(160, 190, 255);
    else
      platform::SetColor(255, 255, 255);
    std::string row = text[size_t(i)];
    if (func == "LAYER" && currentRoom) {
      if (i == currentRoom->gPlane && i != currentRoom->aPlane) row += " game";
      if (i == currentRoom->aPlane) row += " EDIT";
    }
    platform::DrawText(row, float(x + 4), float(y + 4 + (i - offset) * rowHeight()));
  }
  // A list longer than it shows has a bar at its right edge: where the rows shown lie among all.
  const int count = int(text.size());
  if (count > lines && lines > 0) {
    const int track = h - 8;
    platform::SetScale(1, 1);
    platform::SetColor(160, 190, 255);
    platform::DrawRect(float(x + w - 8), float(y + 4 + track * offset / count), 4,
                       float(std::max(track * lines / count, 4)));
  }
}

void ListBox::onClick() {
  if (clickPause > 0) return;
  clickPause = 10;
  // The row under the pointer at the press: a press below the last row, or on an empty list,
  // selects nothing.
  const int row = rowAt(platform::MouseX(), platform::MouseY());
  if (row < 0) return;
  hover = selected = row;
  if (func == "LAYER" && currentRoom && row < int(currentRoom->planes.size())) {
    currentRoom->aPlane = row;
    // The palette shows the edited layer's sheet: a layer never edited before gets it now.
    if (auto layer = currentRoom->activePlane(); layer && layer->TPS() == 0) layer->reloadTiles();
  }
  if (func == "FILE" && Editor::fileNameBox) Editor::fileNameBox->text = text[size_t(row)];
}

void ListBox::onRightClick() {
  if (clickPause > 0) return;
  clickPause = 10;
  const int row = rowAt(platform::MouseX(), platform::MouseY());
  if (row < 0) return;
  if (func == "LAYER" && currentRoom && row < int(currentRoom->planes.size()))
    currentRoom->gPlane = row;
}
