/*
 * Buttons size themselves from their caption and join the active page on creation; each frame,
 * update counts clickPause down and draw picks a panel colour from toggled and hover, then shows
 * the caption with its live status. A confirmable click takes two passes through onClick: the
 * first shows the editor's requester with this button as the waiting trigger, and the requester's
 * Ok sets confirmed and calls onClick again, which runs the command and clears confirmed.
 */
#include "editor/gui/button.h"

#include "editor/editor.h"
#include "editor/gui/gui.h"
#include "editor/gui/requester.h"
#include "editor/gui/tile_button.h"
#include "platform/draw2d.h"
#include "platform/text.h"
#include "world/program_state.h"
#include "world/rooms/map.h"

std::shared_ptr<Button> Button::Create(const std::string& caption, int x, int y, int w) {
  auto button = std::make_shared<Button>();
  button->text = caption;
  button->position(x, y, w != 0 ? w : autoWidth(caption), platform::TextHeight(caption) * 2 + 6, 1);
  GUI::add(button);
  return button;
}

int Button::autoWidth(const std::string& caption) { return platform::TextWidth(caption) * 2 + 10; }

void Button::setConfirm(const std::string& message) {
  confirmMessage = message;
  needsConfirmation = 1;
  confirmed = 0;
}

void Button::update() {
  GUIElement::update();
  if (clickPause > 0) clickPause -= 1;
}

std::string Button::suffix() const {
  const auto layer = currentRoom ? currentRoom->activePlane() : nullptr;
  const int tps = layer ? layer->TPS() : 0;
  if (text == "TILESET") return ": " + platform::Str(layer ? layer->tileset + 1 : 0);
  if (text == "PAGE")
    return ": " + platform::Str(TileButton::page + 1) + "/" +
           platform::Str(TileButton::pageCount(tps));
  if (text == "MACRO")
    return Editor::macros ? ": " + platform::Str(Editor::currentMacro + 1) : ": none";
  return "";
}

void Button::draw() {
  if (!visible) return;
  if (toggled && on)
    drawPanel(100, 140, 160);
  else if (toggled)
    drawPanel(50, 80, 120);
  else if (on)
    drawPanel(50, 70, 80);
  else
    drawPanel(0, 20, 40);
  const std::string caption = text + suffix();
  platform::SetScale(2, 2);
  platform::SetColor(255, 255, 255);
  // Centres by the caption's auto width: with w 100 and a text 20 wide, autoWidth is 50, so the
  // text starts at x + 29 and its width of 40 at scale 2 ends near x + 69.
  platform::DrawText(caption, float(x + w / 2 - autoWidth(caption) / 2 + 4), float(y + 4));
}

void Button::onClick() {
  if (clickPause > 0 && !confirmed && needsConfirmation) return;
  // Every unconfirmed click starts the pause, but only a confirmable button honours it.
  if (!confirmed) clickPause = 10;
  if (needsConfirmation && !confirmed) {
    if (Editor::confirmBox)
      Editor::confirmBox->show(question ? question(*this) : confirmMessage, "Ok", "Cancel",
                               std::static_pointer_cast<Button>(shared_from_this()));
    return;
  }
  confirmed = 0;
  if (command) command(*this);
}
