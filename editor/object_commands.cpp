// The object page's commands: create an object of the chosen kind, set a parameter.

#include "editor/commands.h"
#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/list_box.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/console.h"
#include "world/edit_state.h"
#include "world/game_tables.h"
#include "world/objects/sprite.h"
#include "world/program_state.h"

namespace {

// The text of a list's selected row; empty when it has none.
std::string selectedRow(const ListBox* list) {
  if (!list || list->selected < 0 || list->selected >= int(list->text.size())) return "";
  return list->text[size_t(list->selected)];
}

void create() {
  const std::string kind = selectedRow(Editor::spriteBox.get());
  platform::Print(kind);
  auto object = Sprite::Create(kind);
  if (!object) {
    platform::Print("kind of sprite not found!");
    EditState::selectedSprite = nullptr;
    return;
  }
  // In front of the camera.
  object->x = Sprite::x3DTo2D(EntityX(cam));
  object->y = Sprite::y3DTo2D(EntityZ(cam) + 35);
  object->startX = object->x;
  object->startY = object->y;
  EditState::selectedSprite = object;
}

void setValue() {
  const auto& object = EditState::selectedSprite;
  if (!object) return;
  object->writeParams();
  object->setValue(selectedRow(Editor::parameterBox.get()), selectedRow(Editor::valueBox.get()));
  object->readParams();
}

}  // namespace

bool objectCommand(Button& button) {
  if (button.text == "CREATE") {
    create();
  } else if (button.text == "SET VALUE") {
    setValue();
  } else {
    return false;
  }
  return true;
}
