#include "editor/gui/gui.h"

#include <algorithm>

#include "editor/editor.h"
#include "editor/gui/gui_element.h"
#include "platform/image.h"
#include "platform/input.h"
#include "world/edit_state.h"
#include "world/text/shadow_text.h"

std::shared_ptr<GUI> GUI::Create() {
  if (GUIlist.empty()) autotile = platform::LoadImage("gfx/gui/auto.png", 0);
  auto page = std::make_shared<GUI>();
  activeGUI = page;
  GUIlist.push_back(page);
  return page;
}

void GUI::add(const std::shared_ptr<GUIElement>& element) {
  if (!activeGUI || !element) return;
  auto& widgets = activeGUI->list;
  if (std::find(widgets.begin(), widgets.end(), element) == widgets.end())
    widgets.push_back(element);
}

void GUI::activate(const std::shared_ptr<GUI>& page) {
  if (page != activeGUI) {
    // The box being typed into may not be on the new page: typing ends, its text stays.
    GUIElement::setActive(nullptr);
    // A press that changed the page (a page button, a room of the world map, a requester's
    // answer) paints nothing with the button still held.
    if (platform::MouseDown(1)) Editor::needMouseUp = 1;
  }
  activeGUI = page;
}

void GUI::update() {
  if (activeGUI) activeGUI->doUpdate();
}

void GUI::draw() {
  if (!activeGUI) return;
  activeGUI->doDraw();
  if (EditState::mode != EditState::MODE_PLAY && drawExtras) drawExtras();
}

void GUI::doUpdate() {
  EditState::inGUI = 0;
  if (list.empty() || EditState::mode == EditState::MODE_PLAY) return;
  // A widget's click may switch pages; the walk finishes this page's list as it stood.
  const auto widgets = list;
  for (const auto& widget : widgets)
    if (widget->visible) widget->update();
  // A press that no widget took lies outside the box being typed into: typing ends.
  if (GUIElement::active() && platform::MouseHit(1)) GUIElement::setActive(nullptr);
}

void GUI::doDraw() {
  if (list.empty() || EditState::mode == EditState::MODE_PLAY) return;
  const auto widgets = list;
  for (const auto& widget : widgets)
    if (widget->visible) widget->draw();
  if (EditState::page == EditState::SPRITE_PAGE && EditState::selectedSprite)
    drawShadowText("Edit mode...", 320, 40);
}
