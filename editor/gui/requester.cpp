#include "editor/gui/requester.h"

#include <algorithm>
#include <string>

#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/gui.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "world/edit_state.h"

namespace {

constexpr int PANEL_HEIGHT = 200;  // the panel's height for a text of up to two lines
constexpr int TEXT_TOP = 24;       // the first line's offset in the panel
constexpr int BUTTONS_UP = 80;     // the buttons' offset from the panel's bottom
constexpr int BUTTONS_GAP = 8;     // the least room between the last line and the buttons

// Width x 2 + 10 of a line at scale 2, as the panel centres it.
int lineWidth(const std::string& line) { return platform::TextWidth(line) * 2 + 10; }

// From one line's top to the next one's at scale 2.
int lineStep() { return platform::TextHeight("A") * 2 + 6; }

// A word wider than the panel loses characters from its middle, where "..." stands for them, so
// a long file name keeps its start and its end.
std::string fitted(const std::string& line, int width) {
  if (lineWidth(line) <= width) return line;
  std::string head = line.substr(0, line.size() / 2), tail = line.substr(line.size() / 2);
  while ((!head.empty() || !tail.empty()) && lineWidth(head + "..." + tail) > width) {
    if (head.size() >= tail.size())
      head.pop_back();
    else
      tail.erase(0, 1);
  }
  return head + "..." + tail;
}

// The panel's lines for a text: its own lines, each broken between words where it is wider than
// the panel.
std::vector<std::string> layout(const std::string& text, int width) {
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line;
    for (size_t at = start; at < end;) {
      const size_t space = std::min(text.find(' ', at), end);
      // A word wider than the panel keeps its start and its end wherever it stands.
      const std::string word = fitted(text.substr(at, space - at), width);
      if (!line.empty() && lineWidth(line + " " + word) > width) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
      at = space + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::shared_ptr<Requester> Requester::Create() {
  auto panel = std::make_shared<Requester>();
  const int px = platform::GraphicsWidth() / 2 - 390, py = platform::GraphicsHeight() / 2 - 300;
  panel->position(px, py, 780, PANEL_HEIGHT, 1);
  GUI::add(panel);
  panel->okButton = Button::Create("Ok", px + 40, py + PANEL_HEIGHT - BUTTONS_UP, 0);
  panel->cancelButton = Button::Create("Cancel", px + 780 - 140, py + PANEL_HEIGHT - BUTTONS_UP, 0);
  panel->activated = 0;
  platform::FlushKeys();
  return panel;
}

void Requester::show(const std::string& message, const std::string& okText,
                     const std::string& cancelText, const std::shared_ptr<Button>& waiting) {
  Editor::confirmReturnGUI = GUI::activeGUI;
  GUI::activate(Editor::confirmGUI);
  text = message;
  shownLines_ = layout(message, w - 16);
  // The panel grows to hold every line above its buttons.
  h = std::max(PANEL_HEIGHT,
               TEXT_TOP + int(shownLines_.size()) * lineStep() + BUTTONS_GAP + BUTTONS_UP);
  for (Button* button : {okButton.get(), cancelButton.get()})
    if (button) button->y = y + h - BUTTONS_UP;
  ok = okText;
  cancel = cancelText;
  if (okButton) okButton->text = okText;
  if (cancelButton) cancelButton->text = cancelText;
  trigger = waiting;
}

void Requester::close() { GUI::activate(Editor::confirmReturnGUI); }

void Requester::accept() {
  close();
  const auto waiting = trigger.lock();
  trigger.reset();
  if (!waiting) return;
  waiting->confirmed = 1;
  waiting->onClick();
}

void Requester::update() {
  EditState::inGUI = 1;
  GUIElement::update();
}

void Requester::draw() {
  drawPanel(0, 20, 40);
  platform::SetScale(2, 2);
  platform::SetColor(255, 255, 255);
  int top = y + TEXT_TOP;
  for (const std::string& line : shownLines_) {
    platform::DrawText(line, float(x + w / 2 - lineWidth(line) / 2 + 4), float(top));
    top += lineStep();
  }
}
