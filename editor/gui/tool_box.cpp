/*
 * Shows the brush strip and picks a brush from how far down the strip the pointer is. Each draw
 * shows the frame numbered by the current brush mode.
 */
#include "editor/gui/tool_box.h"

#include "editor/gui/gui.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/input.h"
#include "world/edit_state.h"

std::shared_ptr<ToolBox> ToolBox::Create(int px, int py) {
  image = platform::LoadAnimImage("gfx/gui/tools.png", 16, 96, 0, 6, 0);
  auto strip = std::make_shared<ToolBox>();
  strip->position(px, py, 48, 288, 1);
  GUI::add(strip);
  return strip;
}

void ToolBox::draw() {
  frame = EditState::brushMode;
  platform::SetScale(3, 3);
  platform::SetColor(255, 255, 255);
  platform::SetAlpha(1);
  platform::SetBlend(platform::ALPHABLEND);
  if (image) platform::DrawImage(image, float(x), float(y), frame);
}

// A pointer 100 pixels below the strip's top gives 100 / 48 = 2, the third brush.
void ToolBox::onClick() { EditState::brushMode = (platform::MouseY() - y) / 48; }

void ToolBox::onRightClick() { onClick(); }
