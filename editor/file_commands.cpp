// The file page's commands: load and save rooms and the object file, and the requester's
// answers.

#include <algorithm>
#include <string>
#include <vector>

#include "editor/commands.h"
#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/input_box.h"
#include "editor/gui/list_box.h"
#include "editor/gui/requester.h"
#include "platform/files.h"
#include "world/edit_state.h"
#include "world/objects/object_file.h"
#include "world/objects/sprite.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/world.h"

namespace {

// A typed name as the requester shows it: a control character as its escape ("\n", "\x01"), so
// that the name stays on its line and shows what was typed.
std::string shownName(const std::string& name) {
  const char* const hex = "0123456789abcdef";
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (byte < 32 || byte == 127) {
      shown += "\\x";
      shown += hex[byte / 16];
      shown += hex[byte % 16];
    } else {
      shown += c;
    }
  }
  return shown;
}

// A name the room file refuses: the console line is the room's; the requester says it too, with
// why, and the file page stays so the name can be mended.
void refuseName(const std::string& name) {
  // Appended rather than "[" + shownName(name): g++ 12 at -O3 warns of an overlap that cannot
  // happen in the operator+ that inserts at the front of a temporary.
  std::string message = "[";
  message.append(shownName(name)).append("] is no file name inside map/\n");
  Editor::tell(message.append(Map::fileNameFault(name)));
}

// A file that could not be written: the requester names it and says why over the page the author
// is on, which stays (the console line is the writer's).
void notSaved(const std::string& path, const std::string& reason) {
  Editor::tell(path + " was NOT saved:\n" + reason);
}

// The files a room save could not write, the room file first when it failed: the first named
// with why, the others after it (with their reason when it differs), and the room file named as
// saved when only tile property files failed.
void roomNotSaved(const std::vector<UnsavedFile>& files, const std::string& roomPath) {
  const UnsavedFile& first = files.front();
  std::string message = first.reason;
  for (size_t i = 1; i < files.size(); ++i) {
    if (i == 1)
      message += files.size() == 2 ? "\nnor was " : "\nnor were ";
    else
      message += i + 1 == files.size() ? " and " : ", ";
    message += files[i].path;
    if (files[i].reason != first.reason) message += " (" + files[i].reason + ")";
  }
  if (std::none_of(files.begin(), files.end(),
                   [&roomPath](const UnsavedFile& file) { return file.path == roomPath; }))
    message += "\n" + roomPath + " was saved";
  notSaved(first.path, message);
}

std::string typedName() { return Editor::fileNameBox ? Editor::fileNameBox->text : ""; }

void endTypingOnMapPage() {
  GUIElement::setActive(nullptr);
  showPage(Editor::MAP_PAGE);
}

void load() {
  const std::string name = typedName();
  if (!Map::isPlainFileName(name)) {
    currentRoom->loadFile(name);  // prints the refusal
    refuseName(name);
    return;
  }
  // A file that is no room leaves the room, its mesh and its links as they were.
  std::string reason;
  if (!currentRoom->loadFile(name, &reason)) {
    Editor::tell("map/" + name + " was NOT loaded:\n" + reason + "; the room stays as it was");
    return;
  }
  // The room shows what was read: its mesh and pick cubes are rebuilt from the new layers.
  ensureSheet();
  currentRoom->regen(1, 0);
  endTypingOnMapPage();
}

// A room file written goes on to the map page as a save does; any file not written is then shown
// in the requester over the page the author is on.
void saveAs() {
  const std::string name = typedName();
  if (!Map::isPlainFileName(name)) {
    currentRoom->saveWorld(name);  // prints the refusal
    refuseName(name);
    return;
  }
  std::vector<UnsavedFile> unsaved;
  if (currentRoom->saveWorld(name, &unsaved)) {
    if (Editor::fileBox) Editor::fileBox->setText(Map::folderNames());
    endTypingOnMapPage();
  }
  if (!unsaved.empty()) roomNotSaved(unsaved, "map/" + name);
}

void save() {
  const std::string name = Map::fileName(World::wX, World::wY);
  std::vector<UnsavedFile> unsaved;
  if (currentRoom->saveWorld(name, &unsaved)) {
    if (Editor::fileNameBox) Editor::fileNameBox->text = name;
    if (Editor::fileBox) Editor::fileBox->setText(Map::folderNames());
    endTypingOnMapPage();
  }
  if (!unsaved.empty()) roomNotSaved(unsaved, "map/" + name);
}

void saveObjects() {
  std::string reason;
  if (!Sprite::saveAll(&reason)) notSaved(OBJECT_FILE_PATH, reason);
}

// The file's objects take the place of the world's stored ones; a selection that left the world
// with them is let go.
void loadObjects() {
  std::string reason;
  if (!Sprite::reloadAll(&reason)) {
    Editor::tell(std::string(OBJECT_FILE_PATH) + " was NOT read:\n" + reason +
                 "; the objects stay as they were");
    return;
  }
  for (auto* object : {&EditState::selectedSprite, &EditState::mouseOverSprite})
    if (*object && !(*object)->link.linked()) *object = nullptr;
}

}  // namespace

std::string saveAsQuestion(const Button& button) {
  const std::string name = typedName();
  if (Map::isPlainFileName(name) && platform::FileType("map/" + name) == platform::FILETYPE_FILE)
    return "map/" + name +
           " exists:\nit will be REPLACED by this world.\nSure you want to SAVE over it?";
  return button.confirmMessage;
}

bool fileCommand(Button& button) {
  const std::string& c = button.text;
  if (c == "SAVE OBJECTS") {
    saveObjects();
  } else if (c == "LOAD OBJECTS") {
    loadObjects();
  } else if (c == "LOAD") {
    if (currentRoom) load();
  } else if (c == "SAVE AS") {
    if (currentRoom) saveAs();
  } else if (c == "SAVE") {
    if (currentRoom) save();
  } else if (c == "Ok" && Editor::confirmBox && &button == Editor::confirmBox->okButton.get()) {
    Editor::confirmBox->accept();
  } else if (c == "Cancel" && Editor::confirmBox &&
             &button == Editor::confirmBox->cancelButton.get()) {
    Editor::confirmBox->trigger.reset();
    Editor::confirmBox->close();
  } else {
    return false;
  }
  return true;
}
