#include "editor/gui/requester.h"

#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/gui.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "world/edit_state.h"

std::shared_ptr<Requester> Requester::Create() {
  auto panel = std::make_shared<Requester>();
  const int px = platform::GraphicsWidth() / 2 - 390, py = platform::GraphicsHeight() / 2 - 300;
  panel->position(px, py, 780, 200, 1);
  GUI::add(panel);
  panel->okButton = Button::Create("Ok", px + 40, py + 200 - 80, 0);
  panel->cancelButton = Button::Create("Cancel", px + 780 - 140, py + 200 - 80, 0);
  panel->activated = 0;
  platform::FlushKeys();
  return panel;
}

void Requester::show(const std::string& message, const std::string& okText,
                     const std::string& cancelText, const std::shared_ptr<Button>& waiting) {
  Editor::confirmReturnGUI = GUI::activeGUI;
  GUI::activate(Editor::confirmGUI);
  text = message;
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
  platform::DrawText(text, float(x + w / 2 - (platform::TextWidth(text) * 2 + 10) / 2 + 4),
                     float(y + 24));
}
