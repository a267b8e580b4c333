/*
 * Widgets share one rectangle model: position sets it, contains hit-tests it, and update turns
 * hover and a fresh left press into onClick calls for subclasses. A single static slot records
 * which element has the keyboard; setActive keeps EditState::typingInInputBox in step with it, so
 * keys count as text only while an InputBox holds that slot.
 */
#include "editor/gui/gui_element.h"

#include "editor/gui/input_box.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "world/edit_state.h"

void GUIElement::setActive(const std::shared_ptr<GUIElement>& element) {
  const bool wasTyping = EditState::typingInInputBox;
  active_ = element;
  // Any element that is not an InputBox, or nullptr, clears the typing flag.
  EditState::typingInInputBox = dynamic_cast<InputBox*>(element.get()) != nullptr;
  // The key hits taken while typing were text: none of them acts as a command afterwards.
  if (wasTyping && !EditState::typingInInputBox) platform::FlushKeys();
}

void GUIElement::position(int px, int py, int pw, int ph, int pbox) {
  x = px;
  y = py;
  w = pw;
  h = ph;
  box = pbox;
}

bool GUIElement::contains(int px, int py) const {
  return x <= px && px < x + w && y < py && py < y + h;
}

void GUIElement::update() {
  if (!activated || !visible) return;
  if (!contains(platform::MouseX(), platform::MouseY())) {
    on = 0;
    return;
  }
  on = 1;
  EditState::inGUI = 1;
  if (platform::MouseHit(1) && platform::MouseDown(1)) {
    // A press on another widget ends typing first, so its command sees the text as typed.
    if (active_ && active_.get() != this) setActive(nullptr);
    onClick();
  }
  if (platform::MouseDown(2)) onRightClick();
}

void GUIElement::draw() {
  if (visible && box) drawBox();
}

void GUIElement::drawPanel(int r, int g, int b) const {
  platform::SetScale(1, 1);
  platform::SetAlpha(0.7f);
  platform::SetBlend(platform::ALPHABLEND);
  platform::SetColor(r, g, b);
  platform::DrawRect(float(x), float(y), float(w), float(h));
  drawBox();
}

void GUIElement::drawBox() const {
  platform::SetScale(1, 1);
  platform::SetAlpha(1);
  platform::SetColor(255, 255, 255);
  // The right and bottom edges are the last pixels inside the rectangle: with x 0 and w 16 the
  // vertical lines run at columns 0 and 15.
  const float l = float(x), t = float(y), r = float(x + w - 1), b = float(y + h - 1);
  platform::DrawLine(l, t, r, t);
  platform::DrawLine(l, b, r, b);
  platform::DrawLine(l, t, l, b);
  platform::DrawLine(r, t, r, b);
}
