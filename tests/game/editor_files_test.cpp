// The editor's file page driven by real mouse, wheel and keyboard events through the frame loop,
// judged by the files written, the requester shown and the world's objects: saves that cannot be
// written, SAVE AS onto a file that exists, a world link refused, LOAD OBJECTS and the file list's
// scrolling.
#include <sys/fsuid.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "creatures/players/player.h"
#include "editor/gui/list_box.h"
#include "editor/gui/requester.h"
#include "engine/scene/entity.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "world/objects/object_file.h"
#include "world/objects/sprite.h"
#include "tests/game/editor_session.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kOneLayerRoom = 1024 + 16396 + 4;  // header, one 32 x 32 layer, 4 spare bytes

class EditorFiles : public EditorSession {
 protected:
  static void wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;  // positive: away from the user
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(e);
    frame();
  }

  // The game's own font, whose lines are as wide and as high as the author sees them (without
  // it the display's small built-in font stands in).
  static void copyGameFont() {
    fs::create_directories("gfx/gui");
    fs::copy_file(fs::path(GF_DATA_DIR) / "gfx/gui/Topaz.ttf", "gfx/gui/Topaz.ttf");
  }

  // Every line of the requester's text fits inside its panel, above Ok and Cancel, which lie
  // inside the panel.
  static void expectEveryLineWholeAboveTheButtons(const Requester& panel) {
    const std::vector<std::string>& lines = panel.shownLines();
    for (const std::string& line : lines)
      EXPECT_LE(platform::TextWidth(line) * 2 + 10, panel.w - 16) << line;
    const int textBottom = panel.y + 24 + int(lines.size()) * (platform::TextHeight("A") * 2 + 6);
    for (const Button* b : {panel.okButton.get(), panel.cancelButton.get()}) {
      EXPECT_GT(b->y, textBottom) << b->text << " covers the text";
      EXPECT_LE(b->y + b->h, panel.y + panel.h) << b->text << " lies outside the panel";
    }
  }
};

// ---- Saves that cannot be written ----

enum class Save { CTRL_S, SAVE, SAVE_AS, SAVE_OBJECTS };
enum class Fault { READ_ONLY_FOLDER, NAME_TOO_LONG, FOLDER_IN_THE_WAY };

struct SaveFailure {
  const char* what;
  Save save;
  Fault fault;
  const char* reason;  // the system's words the requester shows
};

void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.what; }

class FailedSave : public EditorFiles, public testing::WithParamInterface<SaveFailure> {
 protected:
  // Runs `saving` (frames of the frame loop) with map/ read-only. Root writes into a read-only
  // folder all the same, so for root this thread's file-system user is "nobody" meanwhile: that
  // takes away root's way past file permissions, for this thread alone.
  static void withReadOnlyMap(const std::function<void()>& saving) {
    fs::permissions("map",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const bool root = ::geteuid() == 0;
    if (root) ::setfsuid(65534);
    const bool readOnly = !platform::SaveTextAtomic("map/probe", "");
    if (readOnly) saving();
    if (root) ::setfsuid(0);
    fs::permissions("map", fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(readOnly) << "map/ could not be made read-only here";
  }
};

TEST_P(FailedSave, ShowsTheFileAndTheReasonAndStaysOnThePage) {
  const SaveFailure& c = GetParam();
  std::string name = c.save == Save::SAVE_OBJECTS ? "objects.obj"
                     : c.save == Save::SAVE_AS    ? "mine.map"
                                                  : Map::fileName(World::wX, World::wY);
  if (c.fault == Fault::NAME_TOO_LONG) name = std::string(256 - 4, 'n') + ".map";
  const std::string path = "map/" + name;
  if (c.fault == Fault::FOLDER_IN_THE_WAY) fs::create_directory(path);

  // The page the command is given on, and the file name typed for SAVE AS.
  std::shared_ptr<GUI> page = Editor::mainGUI;
  if (c.save != Save::CTRL_S) {
    clickButton(Editor::mainGUI, "FILE");
    page = Editor::fileGUI;
  }
  if (c.save == Save::SAVE_AS) typeFileName(name);
  const int pageNumber = EditState::page;
  frames(10);

  // The command up to the question, then the frames that write.
  std::function<void()> write = [] { answer("Ok"); };
  if (c.save == Save::CTRL_S) {
    chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_S);
  } else if (c.save == Save::SAVE) {
    clickButton(page, "SAVE");
  } else if (c.save == Save::SAVE_AS) {
    clickButton(page, "SAVE AS");
  } else {
    write = [page] { clickButton(page, "SAVE OBJECTS"); };
  }
  testing::internal::CaptureStdout();
  if (c.fault == Fault::READ_ONLY_FOLDER)
    withReadOnlyMap(write);
  else
    write();
  const std::string out = testing::internal::GetCapturedStdout();
  if (HasFatalFailure()) return;

  const std::string shown = requesterText();
  EXPECT_NE(shown.find(path + " was NOT saved"), std::string::npos) << shown;
  EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
  EXPECT_NE(out.find(c.save == Save::SAVE_OBJECTS ? "could not be written (" + std::string(c.reason)
                                                  : "Couldn't save for some reason!"),
            std::string::npos)
      << out;
  std::error_code noFile;
  if (c.fault == Fault::FOLDER_IN_THE_WAY)
    EXPECT_TRUE(fs::is_directory(path)) << "the folder stays";
  else
    EXPECT_FALSE(fs::exists(path, noFile)) << "nothing is written";

  answer("Ok");
  EXPECT_EQ(GUI::activeGUI, page) << "the author stays on the page of the command";
  EXPECT_EQ(EditState::page, pageNumber);
}

INSTANTIATE_TEST_SUITE_P(
    EditorFiles, FailedSave,
    testing::Values(
        SaveFailure{"CtrlSIntoAReadOnlyFolder", Save::CTRL_S, Fault::READ_ONLY_FOLDER,
                    "Permission denied"},
        SaveFailure{"SaveOntoAFolder", Save::SAVE, Fault::FOLDER_IN_THE_WAY, "Is a directory"},
        SaveFailure{"SaveAsIntoAReadOnlyFolder", Save::SAVE_AS, Fault::READ_ONLY_FOLDER,
                    "Permission denied"},
        SaveFailure{"SaveAsANameTooLong", Save::SAVE_AS, Fault::NAME_TOO_LONG,
                    "File name too long"},
        SaveFailure{"SaveAsOntoAFolder", Save::SAVE_AS, Fault::FOLDER_IN_THE_WAY, "Is a directory"},
        SaveFailure{"SaveObjectsIntoAReadOnlyFolder", Save::SAVE_OBJECTS, Fault::READ_ONLY_FOLDER,
                    "Permission denied"},
        SaveFailure{"SaveObjectsOntoAFolder", Save::SAVE_OBJECTS, Fault::FOLDER_IN_THE_WAY,
                    "Is a directory"}),
    [](const testing::TestParamInfo<SaveFailure>& param) { return std::string(param.param.what); });

TEST_F(EditorFiles, AWorldLinkOutsideTheWorldIsRefusedOnScreen) {
  click(*Editor::belowBox);
  clearTyped();
  type("100,5");
  const std::string shown = requesterText();
  EXPECT_NE(shown.find("[100,5] is no room of the world"), std::string::npos) << shown;
  EXPECT_NE(shown.find("the world below stays at 0,0"), std::string::npos) << shown;
  answer("Ok");
  EXPECT_EQ(GUI::activeGUI, Editor::mainGUI);
  EXPECT_EQ(currentRoom->worldBelowX, 0);
  EXPECT_EQ(currentRoom->worldBelowY, 0);
  frame();
  EXPECT_EQ(Editor::belowBox->text, "0,0");
}

// ---- SAVE AS onto a file that exists ----

TEST_F(EditorFiles, SaveAsOntoAFileThatExistsAsksFirst) {
  const std::string neighbour = "map/x48y48.map";
  { std::ofstream(neighbour, std::ios::binary) << "the neighbouring room"; }
  clickButton(Editor::mainGUI, "FILE");
  typeFileName("x48y48.map");
  frames(10);

  clickButton(Editor::fileGUI, "SAVE AS");
  std::string shown = requesterText();
  EXPECT_NE(shown.find(neighbour + " exists"), std::string::npos) << shown;
  EXPECT_NE(shown.find("REPLACED"), std::string::npos) << shown;
  answer("Cancel");
  EXPECT_EQ(fileSize(neighbour), 21) << "Cancel leaves the file as it was";
  EXPECT_EQ(GUI::activeGUI, Editor::fileGUI);

  frames(10);
  clickButton(Editor::fileGUI, "SAVE AS");
  EXPECT_NE(requesterText().find(neighbour + " exists"), std::string::npos);
  answer("Ok");
  EXPECT_EQ(fileSize(neighbour), kOneLayerRoom) << "Ok replaces it";
  EXPECT_EQ(GUI::activeGUI, Editor::mainGUI);

  // A name that is no file yet gets the question of a new file.
  clickButton(Editor::mainGUI, "FILE");
  typeFileName("fresh.map");
  frames(10);
  clickButton(Editor::fileGUI, "SAVE AS");
  EXPECT_EQ(requesterText(), "Sure you want to SAVE this world as a NEW FILE?");
  answer("Cancel");
  EXPECT_FALSE(fs::exists("map/fresh.map"));
}

TEST_F(EditorFiles, SaveAsRefusesNamesOutsideTheMapFolderOnScreen) {
  clickButton(Editor::mainGUI, "FILE");
  // An absolute name, in the test's own folder beside map/.
  const std::string absolute = (fs::current_path() / "outside_by_path.map").string();
  for (const std::string& name :
       {std::string("../outside.map"), absolute, std::string("inner/room.map"), std::string(".."),
        std::string(".hidden.map")}) {
    SCOPED_TRACE(name);
    typeFileName(name);
    frames(10);
    clickButton(Editor::fileGUI, "SAVE AS");
    answer("Ok");
    EXPECT_NE(requesterText().find("is no file name inside map/"), std::string::npos)
        << requesterText();
    answer("Ok");
    EXPECT_EQ(GUI::activeGUI, Editor::fileGUI);
  }
  EXPECT_FALSE(fs::exists("outside.map"));
  EXPECT_FALSE(fs::exists(absolute));
  EXPECT_EQ(platform::ReadDir("map"), std::vector<std::string>{"template.map"});
}

// ---- LOAD OBJECTS ----

class EditorObjects : public EditorFiles {
 protected:
  // Three objects in the start room (50, 50): a tree, an armed monster in armour, loot.
  void writeDataFiles() override {
    const fs::path sprites = fs::path(GF_DATA_DIR) / "gfx" / "sprites";
    fs::create_directories("gfx/sprites");
    std::error_code ignored;
    fs::copy(sprites, "gfx/sprites", fs::copy_options::recursive, ignored);
    const std::vector<ObjectRecord> records = {
        {"Large Scenery", 25700, 25700, "TEXTURE=Trees,NAME=,FRAME=1"},
        {"Humanoid Enemy", 25800, 25750,
         "TEXTURE=BaseHumanMaleStone,RIGHT EQUIP=dagger,LEFT EQUIP=longbow,NAME=,"
         "ARMOUR=GreyLeatherArmour"},
        {"Loot", 25750, 25850, "LOOT=WoodenShield,FRAME=5,NAME=,TEXTURE=Loot"}};
    ASSERT_TRUE(saveObjectFile(OBJECT_FILE_PATH, records));
  }

  static std::vector<std::string> storedKinds() {
    std::vector<std::string> kinds;
    for (const auto& s : Sprite::sprites.items())
      if (s->store != 0) kinds.push_back(s->kind);
    return kinds;
  }
};

TEST_F(EditorObjects, LoadObjectsReplacesTheWorldsObjectsAndTheNextSaveWritesEachOnce) {
  const std::vector<std::string> kinds = {"Large Scenery", "Humanoid Enemy", "Loot"};
  ASSERT_EQ(storedKinds(), kinds);
  ASSERT_FALSE(World::players.empty());
  clickButton(Editor::mainGUI, "FILE");
  frames(10);
  const int objects = Sprite::sprites.count();
  const size_t entities = TEntity::entity_list.size();
  for (int load = 0; load < 2; ++load) {
    frames(10);
    clickButton(Editor::fileGUI, "LOAD OBJECTS");
    answer("Ok");
    EXPECT_EQ(storedKinds(), kinds) << "load " << load + 1;
    // The monster's hand items, shadow and armour went with it: nothing is left over.
    EXPECT_EQ(Sprite::sprites.count(), objects);
    EXPECT_EQ(TEntity::entity_list.size(), entities);
    EXPECT_TRUE(World::players.front()->link.linked()) << "the players stay";
  }

  frames(10);
  clickButton(Editor::fileGUI, "SAVE OBJECTS");
  const auto saved = loadObjectFile(OBJECT_FILE_PATH);
  ASSERT_TRUE(saved);
  std::vector<std::string> savedKinds;
  for (const auto& record : *saved) savedKinds.push_back(record.kind);
  EXPECT_EQ(savedKinds, kinds);

  // Without the file nothing changes, and the requester says why.
  fs::remove(OBJECT_FILE_PATH);
  frames(10);
  clickButton(Editor::fileGUI, "LOAD OBJECTS");
  answer("Ok");
  EXPECT_NE(requesterText().find("map/objects.obj was NOT read"), std::string::npos)
      << requesterText();
  EXPECT_EQ(storedKinds(), kinds);
  answer("Ok");
  EXPECT_EQ(GUI::activeGUI, Editor::fileGUI);
}

// LOAD OBJECTS asks before it replaces the objects placed since the last SAVE OBJECTS.
TEST_F(EditorObjects, LoadObjectsAsksFirst) {
  clickButton(Editor::mainGUI, "FILE");
  frames(10);
  testing::internal::CaptureStdout();
  const auto placed = Sprite::Create("Large Scenery");
  testing::internal::GetCapturedStdout();
  ASSERT_NE(placed, nullptr);
  const std::vector<std::string> withThePlacedOne = storedKinds();
  ASSERT_EQ(withThePlacedOne.size(), 4u);

  clickButton(Editor::fileGUI, "LOAD OBJECTS");
  EXPECT_NE(requesterText().find("REPLACE every object"), std::string::npos) << requesterText();
  answer("Cancel");
  EXPECT_EQ(storedKinds(), withThePlacedOne) << "Cancel leaves the objects as they are";
  EXPECT_EQ(GUI::activeGUI, Editor::fileGUI);

  frames(10);
  clickButton(Editor::fileGUI, "LOAD OBJECTS");
  answer("Ok");
  EXPECT_EQ(storedKinds(), (std::vector<std::string>{"Large Scenery", "Humanoid Enemy", "Loot"}));
}

// ---- The requester's text ----

class EditorLongName : public EditorFiles {
 protected:
  // A room whose name is wider than the requester.
  void writeDataFiles() override {
    std::ofstream("map/" + name()) << "a room";
    copyGameFont();
  }

 public:
  static std::string name() { return std::string(120, 'n') + "_end.map"; }
};

// Every line of a question shows whole inside the panel and above its buttons: the long name keeps
// its start and its end, and the question's last line is not under Ok and Cancel.
TEST_F(EditorLongName, TheRequesterShowsEveryLineWholeAboveItsButtons) {
  clickButton(Editor::mainGUI, "FILE");
  chooseFile(name());
  frames(10);
  clickButton(Editor::fileGUI, "SAVE AS");
  ASSERT_NE(requesterText().find("REPLACED"), std::string::npos) << requesterText();

  const Requester& panel = *Editor::confirmBox;
  const std::vector<std::string>& lines = panel.shownLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front().rfind("map/nnn", 0), 0u) << lines.front();
  EXPECT_NE(lines.front().find("_end.map"), std::string::npos) << lines.front();
  EXPECT_NE(lines.front().find("..."), std::string::npos) << lines.front();
  EXPECT_EQ(lines.back(), "Sure you want to SAVE over it?");
  expectEveryLineWholeAboveTheButtons(panel);
  answer("Cancel");

  // A short message has the panel of its own size again.
  click(*Editor::fileNameBox);
  clearTyped();
  type("away.map");
  frames(10);
  clickButton(Editor::fileGUI, "SAVE AS");
  ASSERT_EQ(requesterText(), "Sure you want to SAVE this world as a NEW FILE?");
  EXPECT_EQ(panel.h, 200);
  EXPECT_EQ(panel.okButton->y, panel.y + 120);
  answer("Cancel");
}

// On a window narrower and lower than the panel, a message keeps to the window: every line inside
// it, above the buttons. Before, the panel stood where a wider window has it, and the window showed
// only its middle and its last line.
class EditorOnANarrowWindow : public EditorFiles {
 protected:
  EditorOnANarrowWindow() {
    windowWidth = 640;
    windowHeight = 480;
  }
  void writeDataFiles() override { copyGameFont(); }
};

TEST_F(EditorOnANarrowWindow, AMessageShowsWholeInsideTheWindow) {
  Editor::tell("map/" + std::string(60, 'n') +
               "_end.map was NOT saved: No space left on device. The room file was not written "
               "either.");
  frame();
  const Requester& panel = *Editor::confirmBox;
  EXPECT_GE(panel.x, 0);
  EXPECT_GE(panel.y, 0);
  EXPECT_LE(panel.x + panel.w, 640);
  EXPECT_LE(panel.y + panel.h, 480);
  EXPECT_NEAR(2 * panel.x + panel.w, 640, 1) << "centred across";
  const std::vector<std::string>& lines = panel.shownLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_TRUE(lines.back().ends_with("either.")) << lines.back();
  expectEveryLineWholeAboveTheButtons(panel);
  for (const Button* b : {panel.okButton.get(), panel.cancelButton.get()}) {
    EXPECT_GE(b->x, panel.x) << b->text;
    EXPECT_LE(b->x + b->w, panel.x + panel.w) << b->text << " lies outside the panel";
  }
  answer("Ok");
}

// ---- The file list ----

class EditorFileList : public EditorFiles {
 protected:
  // 34 files: room00.map to room32.map, then template.map.
  void writeDataFiles() override {
    for (int i = 0; i < 33; ++i) {
      const std::string n = std::to_string(i);
      std::ofstream("map/room" + std::string(n.size() < 2 ? "0" : "") + n + ".map");
    }
  }
};

TEST_F(EditorFileList, TheWheelAndUpDownOverTheListReachEveryFile) {
  clickButton(Editor::mainGUI, "FILE");
  ListBox& list = *Editor::fileBox;
  ASSERT_EQ(list.text.size(), 34u);
  ASSERT_EQ(list.lines, 20);
  const int rowHeight = (platform::TextHeight("A") + 1) * 2;
  const int lastRowY = list.y + 4 + 19 * rowHeight + rowHeight / 2;

  // The wheel beside the list scrolls nothing.
  moveMouse(list.x + list.w + 20, list.y + 40);
  frame();
  wheel(-1);
  EXPECT_EQ(list.offset, 0);

  // Toward the user: three rows a notch, and no further than the last file.
  moveMouse(list.x + 20, list.y + 40);
  frame();
  wheel(-1);
  EXPECT_EQ(list.offset, 3);
  for (int i = 0; i < 6; ++i) wheel(-1);
  EXPECT_EQ(list.offset, 14);
  click(list.x + 20, lastRowY);
  EXPECT_EQ(Editor::fileNameBox->text, "template.map");

  // Up and Down with the pointer over the list: a row each.
  key(SDL_SCANCODE_UP);
  EXPECT_EQ(list.offset, 13);
  frames(10);
  click(list.x + 20, lastRowY);
  EXPECT_EQ(Editor::fileNameBox->text, "room32.map");
  key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(list.offset, 14);

  // Away from the user, back to the first file and no further.
  wheel(2);
  EXPECT_EQ(list.offset, 8);
  wheel(5);
  EXPECT_EQ(list.offset, 0);
  key(SDL_SCANCODE_UP);
  EXPECT_EQ(list.offset, 0);
}

// On a window 720 pixels high the list shows the rows that fit above the window's bottom edge, and
// scrolling reaches the last file.
class EditorFileListOnALowWindow : public EditorFileList {
 protected:
  EditorFileListOnALowWindow() { windowHeight = 720; }
  void writeDataFiles() override {
    EditorFileList::writeDataFiles();
    copyGameFont();
  }
};

TEST_F(EditorFileListOnALowWindow, ShowsTheRowsThatFitAndReachesTheLastFile) {
  clickButton(Editor::mainGUI, "FILE");
  ListBox& list = *Editor::fileBox;
  ASSERT_EQ(list.text.size(), 34u);
  EXPECT_LT(list.lines, 20);
  EXPECT_LE(list.y + list.h, 720);
  const int rowHeight = (platform::TextHeight("A") + 1) * 2;
  EXPECT_GT(list.y + list.h + rowHeight, 720) << "a row more would still fit";

  moveMouse(list.x + 20, list.y + 40);
  frame();
  for (int i = 0; i < 12; ++i) wheel(-1);
  EXPECT_EQ(list.offset, 34 - list.lines);
  click(list.x + 20, list.y + 4 + (list.lines - 1) * rowHeight + rowHeight / 2);
  EXPECT_EQ(Editor::fileNameBox->text, "template.map");
}

}  // namespace
