// The editor's pages and commands driven by real mouse and keyboard events through the frame loop,
// checked in the files they save: the world map's warp, layers added and removed through the
// requester, the world links typed into their boxes, load and save with names the room file
// refuses, and Ctrl+S.
#include <filesystem>
#include <string>
#include <vector>

#include "editor/gui/list_box.h"
#include "platform/draw2d.h"
#include "editor/gui/tile_button.h"
#include "tests/game/editor_session.h"

namespace {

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

}  // namespace
