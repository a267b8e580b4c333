#include "editor/gui/input_box.h"

#include "editor/gui/gui.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "world/text/text_input.h"

std::shared_ptr<InputBox> InputBox::Create(const std::string& content, int x, int y, int w) {
  auto box = std::make_shared<InputBox>();
  box->text = content;
  box->position(x, y, w != 0 ? w : autoWidth(content), platform::TextHeight(content) * 2 + 6, 1);
  GUI::add(box);
  platform::FlushKeys();
  return box;
}

void InputBox::update() {
  Button::update();
  if (clickPause > 0) clickPause -= 1;
}

void InputBox::onClick() {
  if (clickPause > 0) return;
  clickPause = 10;
  setActive(shared_from_this());
  platform::FlushKeys();
  // Typing goes on from the end of this box's text, not from where another box left the cursor.
  const bool keepEnding = !typedBefore.empty() && text.ends_with(typedBefore);
  TInput::cursor = int(text.size() - (keepEnding ? typedBefore.size() : 0));
}

void InputBox::draw() {
  const bool typing = active().get() == this;
  if (on)
    drawPanel(50, 70, 80);
  else if (typing)
    drawPanel(40, 50, 70);
  else
    drawPanel(0, 20, 40);
  platform::SetScale(2, 2);
  platform::SetColor(255, 255, 255);
  if (typing)
    text = InputText(text, x + 4, y + 4);
  else
    platform::DrawText(text, float(x + 4), float(y + 4));
  if (!text.empty() && text.back() == TInput::END_MARK) {
    text.pop_back();
    setActive(nullptr);
    // Kept alive for the callback: it may replace the text the box shows.
    const auto self = shared_from_this();
    if (onEntered) onEntered(*this);
  }
}
