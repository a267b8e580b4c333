// The editor's pages and commands driven by real mouse and keyboard events through the frame loop,
// checked in the files they save: the world map's warp, layers added and removed through the
// requester, the world links typed into their boxes, load and save with names the room file
// refuses, Ctrl+S, and keys typed into a text box being text only.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "editor/gui/list_box.h"
#include "editor/gui/tile_button.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/draw2d.h"
#include "tests/game/editor_session.h"

namespace {

// What the keys of the frame loop and the map page change as commands.
struct CommandState {
  float targetZoom, pitch;
  int wX, wY, mode, paintMode, selHeight, hidePalette;
  bool operator==(const CommandState&) const = default;
};
std::ostream& operator<<(std::ostream& out, const CommandState& s) {
  return out << "zoom target " << s.targetZoom << ", pitch " << s.pitch << ", room " << s.wX << ","
             << s.wY << ", mode " << s.mode << ", paint mode " << s.paintMode << ", height "
             << s.selHeight << ", palette hidden " << s.hidePalette;
}
CommandState commandState() {
  return {targetZoom,        EntityPitch(cam),     World::wX,          World::wY, EditState::mode,
          Editor::paintMode, EditState::selHeight, Editor::hidePalette};
}

constexpr long long kOneLayerRoom = 1024 + 16396 + 4;  // header, one 32 x 32 layer, 4 spare bytes

class EditorPages : public EditorSession {
 protected:
  // Warps through the world page to room (x, y).
  void warp(int x, int y) {
    clickButton(Editor::mainGUI, "WORLD");
    ASSERT_EQ(EditState::page, Editor::WORLD_PAGE);
    const int x0 = W / 2 - 400, y0 = H / 2 - 400;
    click(x0 + 8 * x + 4, y0 + 8 * y + 4);
  }
  // One frame that the pause (P) or the boot menu (Escape) might hold up: when it has not ended
  // after five seconds, P and Enter are tapped until it does. True when it ended by itself.
  static bool frameEndsByItself() {
    std::mutex m;
    std::condition_variable ended;
    bool done = false;
    std::atomic<bool> heldUp{false};
    std::thread releaser([&] {
      std::unique_lock lock(m);
      if (ended.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) return;
      heldUp = true;
      while (!done) {
        lock.unlock();
        for (const bool down : {true, false})
          for (const SDL_Scancode sc : {SDL_SCANCODE_P, SDL_SCANCODE_RETURN}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = sc;
            SDL_PushEvent(&e);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        lock.lock();
      }
    });
    frame();
    {
      std::lock_guard lock(m);
      done = true;
    }
    ended.notify_one();
    releaser.join();
    return !heldUp;
  }

  // Saves the current room with Ctrl+S and the requester's Ok.
  void saveWithShortcut() {
    chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_S);
    ASSERT_EQ(Editor::confirmBox->text, "Sure you want to SAVE the SELECTED world?");
    answer("Ok");
  }
};

TEST_F(EditorPages, WarpOnTheWorldMapThenSaveWritesThatRoom) {
  warp(3, 4);
  EXPECT_EQ(World::wX, 3);
  EXPECT_EQ(World::wY, 4);
  EXPECT_EQ(EditState::page, Editor::MAP_PAGE);
  EXPECT_EQ(GUI::activeGUI, Editor::mainGUI);
  EXPECT_EQ(Editor::worldBox->text, "WORLD x:3 y:4");
  EXPECT_FALSE(std::filesystem::exists("map/x3y4.map"));

  saveWithShortcut();
  EXPECT_EQ(fileSize("map/x3y4.map"), kOneLayerRoom);
  EXPECT_EQ(Editor::fileNameBox->text, "x3y4.map");
  EXPECT_EQ(GUI::activeGUI, Editor::mainGUI);

  // Every Ctrl+S saves, not only the first after a visit to the file page.
  std::filesystem::remove("map/x3y4.map");
  saveWithShortcut();
  EXPECT_EQ(fileSize("map/x3y4.map"), kOneLayerRoom);
  std::filesystem::remove("map/x3y4.map");
  saveWithShortcut();
  EXPECT_EQ(fileSize("map/x3y4.map"), kOneLayerRoom);
}

TEST_F(EditorPages, RemovingALayerAsksFirst) {
  ASSERT_EQ(currentRoom->planes.size(), 1u);
  frame();
  EXPECT_FALSE(Editor::removeButton->visible) << "one layer cannot be removed";

  clickButton(Editor::mainGUI, "ADD");
  ASSERT_EQ(currentRoom->planes.size(), 2u);
  frame();
  EXPECT_TRUE(Editor::removeButton->visible);
  // The new layer already has its sheet: the palette can show it.
  EXPECT_GT(currentRoom->planes[1]->TPS(), 0);
  // Editing the new layer (a click on its row) draws its palette without fault.
  const auto& rows = *Editor::layerBox;
  ASSERT_EQ(rows.text.size(), 2u);
  EXPECT_EQ(rows.text[1], "1: 32x32");
  click(rows.x + 20, rows.y + 4 + (platform::TextHeight("A") + 1) * 2 + 6);
  EXPECT_EQ(currentRoom->aPlane, 1);

  clickButton(Editor::mainGUI, "REMOVE");
  ASSERT_EQ(GUI::activeGUI, Editor::confirmGUI);
  EXPECT_EQ(Editor::confirmBox->text, "Are you sure you want to delete this layer?");
  answer("Cancel");
  EXPECT_EQ(currentRoom->planes.size(), 2u);
  EXPECT_EQ(GUI::activeGUI, Editor::mainGUI);

  frames(10);  // the cancelled button ignores clicks for 10 of its frames
  clickButton(Editor::mainGUI, "REMOVE");
  answer("Ok");
  EXPECT_EQ(currentRoom->planes.size(), 1u);
  EXPECT_EQ(currentRoom->aPlane, 0);

  saveWithShortcut();
  const std::string file = "map/" + Map::fileName(World::wX, World::wY);
  EXPECT_EQ(fileSize(file), kOneLayerRoom);
  EXPECT_EQ(intAt(file, 0), 1);
}

TEST_F(EditorPages, ARoomOfThirtyTwoLayersSavesWhole) {
  for (int i = 0; i < 31; ++i) clickButton(Editor::mainGUI, "ADD");
  ASSERT_EQ(currentRoom->planes.size(), 32u);
  saveWithShortcut();
  const std::string file = "map/" + Map::fileName(World::wX, World::wY);
  EXPECT_EQ(fileSize(file), 1024 + 32 * 16396 + 4);
  EXPECT_EQ(intAt(file, 0), 32);
  auto room = std::make_shared<Map>();
  ASSERT_TRUE(room->loadFile(Map::fileName(World::wX, World::wY)));
  EXPECT_EQ(room->planes.size(), 32u);
}

TEST_F(EditorPages, WorldLinksTypedIntoTheirBoxesAreSaved) {
  click(*Editor::aboveBox);
  ASSERT_EQ(GUIElement::active(), Editor::aboveBox);
  EXPECT_TRUE(EditState::typingInInputBox);
  clearTyped();
  type("12,34");
  EXPECT_EQ(GUIElement::active(), nullptr);
  EXPECT_EQ(currentRoom->worldAboveX, 12);
  EXPECT_EQ(currentRoom->worldAboveY, 34);
  EXPECT_EQ(EditState::selHeight, 0) << "digits typed into a box are no heights";

  // "7" alone is room (0, 7); a room outside the grid is refused and the box shows the link again.
  frames(5);
  click(*Editor::belowBox);
  clearTyped();
  type("7");
  EXPECT_EQ(currentRoom->worldBelowX, 0);
  EXPECT_EQ(currentRoom->worldBelowY, 7);
  frames(5);
  testing::internal::CaptureStdout();
  click(*Editor::belowBox);
  clearTyped();
  type("100,5");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[100,5] is no room of the world"), std::string::npos) << out;
  EXPECT_EQ(currentRoom->worldBelowX, 0);
  EXPECT_EQ(currentRoom->worldBelowY, 7);
  answer("Ok");  // the refusal shows on screen too
  frame();
  EXPECT_EQ(Editor::belowBox->text, "0,7");

  saveWithShortcut();
  const std::string file = "map/" + Map::fileName(World::wX, World::wY);
  EXPECT_EQ(intAt(file, 8), 12);
  EXPECT_EQ(intAt(file, 12), 34);
  EXPECT_EQ(intAt(file, 16), 0);
  EXPECT_EQ(intAt(file, 20), 7);
}

TEST_F(EditorPages, FileNamesTheRoomFileRefusesReadAndWriteNothing) {
  clickButton(Editor::mainGUI, "FILE");
  ASSERT_EQ(EditState::page, Editor::FILE_PAGE);
  click(*Editor::fileNameBox);
  clearTyped();
  type("../outside.map");
  testing::internal::CaptureStdout();
  clickButton(Editor::fileGUI, "SAVE AS");
  answer("Ok");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("is not a file name inside map/"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists("outside.map"));
  ASSERT_EQ(GUI::activeGUI, Editor::confirmGUI) << "the requester says it too";
  EXPECT_NE(Editor::confirmBox->text.find("no file name inside map/"), std::string::npos);
  answer("Ok");
  EXPECT_EQ(GUI::activeGUI, Editor::fileGUI);

  const int layers = int(currentRoom->planes.size());
  frames(10);
  testing::internal::CaptureStdout();
  clickButton(Editor::fileGUI, "LOAD");
  answer("Ok");
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("is not a file name inside map/; nothing loaded"), std::string::npos) << out;
  EXPECT_EQ(int(currentRoom->planes.size()), layers);
  answer("Cancel");

  // A good name saves, shows in the file list, and loads back.
  frames(5);
  click(*Editor::fileNameBox);
  clearTyped();
  type("mine.map");
  frames(10);
  clickButton(Editor::fileGUI, "SAVE AS");
  answer("Ok");
  EXPECT_EQ(fileSize("map/mine.map"), kOneLayerRoom);
  EXPECT_EQ(EditState::page, Editor::MAP_PAGE);
  const auto& files = Editor::fileBox->text;
  EXPECT_NE(std::find(files.begin(), files.end(), "mine.map"), files.end());
}

TEST_F(EditorPages, AClickBelowTheLastFileRowSelectsNothing) {
  clickButton(Editor::mainGUI, "FILE");
  const auto& list = *Editor::fileBox;
  ASSERT_EQ(list.text, std::vector<std::string>{"template.map"});
  const int rowHeight = (platform::TextHeight("A") + 1) * 2;
  click(list.x + 20, list.y + 4 + 3 * rowHeight);  // below the one row
  EXPECT_EQ(Editor::fileNameBox->text, ".map");
  frames(10);
  click(list.x + 20, list.y + 4 + rowHeight / 2);
  EXPECT_EQ(Editor::fileNameBox->text, "template.map");

  // An empty list: a click anywhere on it does nothing.
  Editor::fileBox->setText({});
  frames(10);
  click(list.x + 20, list.y + 4 + rowHeight / 2);
  EXPECT_EQ(Editor::fileNameBox->text, "template.map");
}

TEST_F(EditorPages, PageButtonsAndKeysSwitchPages) {
  clickButton(Editor::mainGUI, "TILES");
  EXPECT_EQ(EditState::page, Editor::TILE_PAGE);
  clickButton(Editor::tileGUI, "SPRITES");
  EXPECT_EQ(EditState::page, Editor::SPRITE_PAGE);
  clickButton(Editor::spriteGUI, "WORLD");
  EXPECT_EQ(EditState::page, Editor::WORLD_PAGE);
  key(SDL_SCANCODE_Y);
  EXPECT_EQ(EditState::page, Editor::MAP_PAGE);
  EXPECT_EQ(GUI::activeGUI, Editor::mainGUI);
  key(SDL_SCANCODE_T);
  EXPECT_EQ(GUI::activeGUI, Editor::tileGUI);
  key(SDL_SCANCODE_U);
  EXPECT_EQ(GUI::activeGUI, Editor::spriteGUI);
  key(SDL_SCANCODE_I);
  EXPECT_EQ(GUI::activeGUI, Editor::worldGUI);
  key(SDL_SCANCODE_Y);

  // Tab hides the palette strip and shows it again.
  const auto withPalette = Editor::mainGUI;
  key(SDL_SCANCODE_TAB);
  EXPECT_EQ(Editor::hidePalette, 1);
  EXPECT_NE(GUI::activeGUI, withPalette);
  clickButton(Editor::mainGUI, "<");
  EXPECT_EQ(GUI::activeGUI, withPalette);

  // The paint mode buttons: "-" from 0 gives the last mode and prints it.
  testing::internal::CaptureStdout();
  clickButton(Editor::mainGUI, "-");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Editor::paintMode, 4);
  EXPECT_EQ(Editor::modeButton->text, "SURFACE+HEIGHT MODE");
  EXPECT_NE(out.find("SURFACE+HEIGHT MODE"), std::string::npos);
  clickButton(Editor::mainGUI, "+");
  EXPECT_EQ(Editor::paintMode, 0);
}

TEST_F(EditorPages, CreatingAnUnknownKindPlacesNothing) {
  clickButton(Editor::mainGUI, "SPRITES");
  const auto& kinds = *Editor::spriteBox;
  const int rowHeight = (platform::TextHeight("A") + 1) * 2;
  // "Small Static Scenery" is the fourth row.
  click(kinds.x + 20, kinds.y + 4 + 3 * rowHeight + rowHeight / 2);
  ASSERT_EQ(kinds.selected, 3);
  testing::internal::CaptureStdout();
  clickButton(Editor::spriteGUI, "CREATE");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Small Static Scenery\nkind of sprite not found!"), std::string::npos) << out;
  EXPECT_EQ(EditState::selectedSprite, nullptr);
}

// Every key the frame loop or the editor reads as a command, typed into the file name box, is
// text only: not while typing (the pause, the zoom, the room shift, the camera tilt, the boot
// menu), nor once the typing has ended through a command (the map page's keys after SAVE).
TEST_F(EditorPages, KeysTypedIntoATextBoxAreNoCommands) {
  struct TypedKey {
    const char* name;
    SDL_Scancode held;  // SDL_SCANCODE_UNKNOWN: none
    SDL_Scancode key;
    char typed;  // 0: the key types nothing
  };
  const TypedKey keys[] = {
      {"P pauses", SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_P, 'p'},
      {"Q zooms out", SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_Q, 'q'},
      {"W zooms in", SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_W, 'w'},
      {"Left Shift+W goes north", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_W, 'W'},
      {"Left Shift+A goes west", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_A, 'A'},
      {"Left Shift+S goes south", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_S, 'S'},
      {"Left Shift+D goes east", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_D, 'D'},
      {"Left Alt+S tilts the camera", SDL_SCANCODE_LALT, SDL_SCANCODE_S, 's'},
      {"= steps the paint mode", SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_EQUALS, '='},
      {"3 sets the height", SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_3, '3'},
      {"Tab hides the palette", SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_TAB, 0},
  };
  targetZoom = 3;  // Q could lower it
  clickButton(Editor::mainGUI, "FILE");
  click(*Editor::fileNameBox);
  clearTyped();
  const CommandState before = commandState();
  std::string typed;
  for (const TypedKey& k : keys) {
    SCOPED_TRACE(k.name);
    if (k.held != SDL_SCANCODE_UNKNOWN) keyEvent(k.held, true);
    keyEvent(k.key, true);
    if (k.typed != 0) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      e.text.text[0] = k.typed;
      push(e);
      typed += k.typed;
    }
    EXPECT_TRUE(frameEndsByItself()) << "the game stopped";
    keyEvent(k.key, false);
    if (k.held != SDL_SCANCODE_UNKNOWN) keyEvent(k.held, false);
    EXPECT_TRUE(frameEndsByItself()) << "the game stopped";
    EXPECT_EQ(commandState(), before);
    EXPECT_EQ(EditState::page, Editor::FILE_PAGE);
    EXPECT_EQ(Editor::fileNameBox->text, typed);
  }

  // SAVE ends the typing and shows the map page, whose keys take none of the typed ones.
  const auto clickUnstopped = [](const GUIElement& widget) {
    const int x = widget.x + widget.w / 2, y = widget.y + widget.h / 2;
    moveMouse(x, y);
    EXPECT_TRUE(frameEndsByItself()) << "the game stopped";
    button(x, y, true);
    EXPECT_TRUE(frameEndsByItself()) << "the game stopped";
    button(x, y, false);
    EXPECT_TRUE(frameEndsByItself()) << "the game stopped";
  };
  clickUnstopped(*find(Editor::fileGUI, "SAVE"));
  ASSERT_EQ(GUI::activeGUI, Editor::confirmGUI);
  clickUnstopped(*Editor::confirmBox->okButton);
  ASSERT_EQ(GUIElement::active(), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frameEndsByItself()) << "the game stopped";
  EXPECT_EQ(EditState::page, Editor::MAP_PAGE);
  EXPECT_EQ(commandState(), before);
}

// A text box takes the keyboard with the cursor at the end of its own text, wherever the last box
// left it: one Backspace per character empties it.
TEST_F(EditorPages, ATextBoxTypesFromTheEndOfItsOwnText) {
  clickButton(Editor::mainGUI, "FILE");
  click(*Editor::fileNameBox);
  type("a_room_with_a_long_name");
  clickButton(Editor::fileGUI, "MAP");
  click(*Editor::aboveBox);
  const size_t length = Editor::aboveBox->text.size();
  ASSERT_GT(length, 0u);
  for (size_t i = 0; i < length; ++i) key(SDL_SCANCODE_BACKSPACE);
  type("12,34");
  EXPECT_EQ(currentRoom->worldAboveX, 12);
  EXPECT_EQ(currentRoom->worldAboveY, 34);
}

}  // namespace

namespace {

// Typing into a text box ends when the author moves on: a click outside the box, another page,
// Escape. The name box keeps what was typed, in front of its ".map", and the command keys work at
// once; a world link box applies nothing without Enter and shows the room's link again.
TEST_F(EditorPages, TypingEndsWhenTheAuthorMovesOn) {
  // A name typed into the box as it stands, and SAVE AS at once: the room is saved under it.
  clickButton(Editor::mainGUI, "FILE");
  click(*Editor::fileNameBox);
  typeOnly("trip");
  EXPECT_EQ(Editor::fileNameBox->text, "trip.map");
  clickButton(Editor::fileGUI, "SAVE AS");
  EXPECT_EQ(GUIElement::active(), nullptr);
  answer("Ok");
  EXPECT_EQ(fileSize("map/trip.map"), kOneLayerRoom);
  ASSERT_EQ(EditState::page, Editor::MAP_PAGE);

  struct WayOut {
    const char* name;
    std::function<void()> moveOn;
    int page;  // the page shown afterwards
  };
  const WayOut ways[] = {
      {"a click on MAP", [] { clickButton(Editor::fileGUI, "MAP"); }, Editor::MAP_PAGE},
      {"a click beside the box", [] { click(W / 2, H - 150); }, Editor::FILE_PAGE},
      {"Escape", [] { key(SDL_SCANCODE_ESCAPE); }, Editor::FILE_PAGE},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    key(SDL_SCANCODE_Y);
    clickButton(Editor::mainGUI, "FILE");
    frames(10);
    click(*Editor::fileNameBox);
    clearTyped();
    typeOnly("cave");
    way.moveOn();
    EXPECT_EQ(GUIElement::active(), nullptr);
    EXPECT_EQ(EditState::mode, EditState::MODE_EDIT);
    EXPECT_EQ(EditState::page, way.page);
    EXPECT_EQ(Editor::fileNameBox->text, "cave");
    key(SDL_SCANCODE_I);
    EXPECT_EQ(EditState::page, Editor::WORLD_PAGE) << "the keys are commands again";
  }

  key(SDL_SCANCODE_Y);
  click(*Editor::aboveBox);
  clearTyped();
  typeOnly("7,7");
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(GUIElement::active(), nullptr);
  frame();
  EXPECT_EQ(currentRoom->worldAboveX, 0);
  EXPECT_EQ(currentRoom->worldAboveY, 0);
  EXPECT_EQ(Editor::aboveBox->text, "0,0");
  targetZoom = 3;  // Q lowers it
  key(SDL_SCANCODE_Q);
  EXPECT_LT(targetZoom, 3) << "Q zooms again";
}

}  // namespace
