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
#include "world/text/line_breaks.h"

namespace {

constexpr int PANEL_WIDTH = 780;   // the panel's width where the display has room for it
constexpr int PANEL_HEIGHT = 200;  // the panel's height for a text of up to two lines
constexpr int EDGE = 8;            // the least room between the panel and the display's edges
constexpr int TEXT_TOP = 24;       // the first line's offset in the panel
constexpr int BUTTONS_UP = 80;     // the buttons' offset from the panel's bottom
constexpr int BUTTONS_GAP = 8;     // the least room between the last line and the buttons

// Width x 2 + 10 of a line at scale 2, as the panel centres it.
int lineWidth(std::string_view line) { return platform::TextWidth(line) * 2 + 10; }

// From one line's top to the next one's at scale 2.
int lineStep() { return platform::TextHeight("A") * 2 + 6; }

}  // namespace

std::shared_ptr<Requester> Requester::Create() {
  auto panel = std::make_shared<Requester>();
  // A display too narrow or too low for the panel where it stands would cut its text off.
  const int width = std::min(PANEL_WIDTH, platform::GraphicsWidth() - 2 * EDGE);
  const int px = platform::GraphicsWidth() / 2 - width / 2;
  const int py = std::max(EDGE, platform::GraphicsHeight() / 2 - 300);
  panel->position(px, py, width, PANEL_HEIGHT, 1);
  GUI::add(panel);
  panel->okButton = Button::Create("Ok", px + 40, py + PANEL_HEIGHT - BUTTONS_UP, 0);
  panel->cancelButton =
      Button::Create("Cancel", px + width - 140, py + PANEL_HEIGHT - BUTTONS_UP, 0);
  panel->activated = 0;
  platform::FlushKeys();
  return panel;
}

void Requester::show(const std::string& message, const std::string& okText,
                     const std::string& cancelText, const std::shared_ptr<Button>& waiting) {
  Editor::confirmReturnGUI = GUI::activeGUI;
  GUI::activate(Editor::confirmGUI);
  text = message;
  shownLines_ = breakIntoLines(message, w - 16, lineWidth);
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
