// The editor's pages, built once at start-up: the map page (with and without the palette strip),
// the tile page, the file page, the confirm page, the object page and the world page.

#include <string>

#include "editor/commands.h"
#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/gui.h"
#include "editor/gui/input_box.h"
#include "editor/gui/list_box.h"
#include "editor/gui/requester.h"
#include "editor/gui/tile_button.h"
#include "editor/gui/tool_box.h"
#include "editor/page_extras.h"
#include "editor/world_links.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/display.h"
#include "world/edit_state.h"
#include "world/game_tables.h"
#include "world/objects/object_file.h"
#include "world/rooms/map.h"

namespace {

// The four page buttons every page has in the top-left column, in the page's own order.
void pageButtons(const char* first, const char* second, const char* third, const char* fourth) {
  // The buttons are spaced 40 pixels apart down the column at x 40.
  Button::Create(first, 40, 40, 0);
  Button::Create(second, 40, 80, 0);
  Button::Create(third, 40, 120, 0);
  Button::Create(fourth, 40, 160, 0);
}

void buildMapPage(int W, int H) {
  // Widgets made by the Create and add calls that follow land on this new page.
  Editor::mainGUI = GUI::Create();
  pageButtons("SPRITES", "TILES", "FILE", "WORLD");
  Button::Create("^^", W - 144, 40, 48);
  Button::Create("vv", W - 96, 40, 48);
  Button::Create(">", W - 40, 40, 0);
  // The layer controls sit at fixed offsets from the right edge, next to the layer list at W -
  // 1104.
  Button::Create("ADD", W - 1104, 257, 0);
  Editor::removeButton = Button::Create("REMOVE", W - 1044, 257, 0);
  // Removing a layer asks for confirmation through the requester first.
  Editor::removeButton->setConfirm("Are you sure you want to delete this layer?");
  Button::Create("PAGE", W - 528, 40, 192);
  Button::Create("<<", W - 336, 40, 96);
  Button::Create(">>", W - 240, 40, 96);
  Button::Create("^", W - 899, 257, 0);
  Button::Create("v", W - 870, 257, 0);
  Editor::layerBox = ListBox::Create("LAYER", W - 1104, 40, 260, 6);
  // This is a one-row start; freshLayerRows resizes the list to the room's layer count after
  // adding or removing.
  Editor::layerBox->setText({"0"});
  // These starting texts are overwritten every frame by upkeepMapPage and upkeepEveryPage.
  Editor::heightBox = Button::Create("HEIGHT: 10", W - 320, H - 80, 0);
  Editor::zoomBox = Button::Create("999%", W - 120, H - 80, 0);
  Editor::posBox = Button::Create("100,100", 40, H - 120, 0);
  Editor::worldBox = Button::Create("ROOM x: 99 y:99", 40, H - 80, 0);
  Editor::flipButton = Button::Create("FLIP", W - 816, 40, 96);
  Editor::macroButton = Button::Create("MACRO", W - 720, 40, 192);
  Editor::modeButton = Button::Create("TILE MODE", W - 768, H - 80, 384);
  Button::Create("+", W - 912, H - 80, 48);
  // W - 17.5 * 48 equals W - 840, the same spot the paletteless page gives "-".
  Button::Create("-", int(float(W) - 17.5f * 48), H - 80, 48);
  ToolBox::Create(40, 240);
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 4; ++j) TileButton::Create(i, j, W - (17 - i) * 48, 80 + 48 * j);
  Editor::aboveBox = InputBox::Create("50,50", W / 2 - 270, H - 40, 260);
  // Entering text applies the typed link to the room above; upkeep refills the box when it is not
  // being typed into.
  Editor::aboveBox->onEntered = [](InputBox& box) { applyWorldLink(box, WorldLink::ABOVE); };
  Editor::belowBox = InputBox::Create("50,50", W / 2 + 10, H - 40, 260);
  Editor::belowBox->onEntered = [](InputBox& box) { applyWorldLink(box, WorldLink::BELOW); };
  Button::Create("WORLD ABOVE / BELOW", 40, H - 40, 0);
  // The label is empty when there are no environment names, and upkeepMapPage leaves it so.
  Editor::environmentButton =
      Button::Create(EditState::environmentNames.empty() ? "" : EditState::environmentNames[0],
                     W / 2 + 280, H - 40, 240);
}

void buildMapPageWithoutPalette(int W, int H) {
  Editor::altMainGUI = GUI::Create();
  pageButtons("SPRITES", "TILES", "FILE", "WORLD");
  // Through swapMapPages, "<" swaps this page with the palette page. Whichever page shows is held
  // in mainGUI.
  Button::Create("<", W - 40, 40, 0);
  ToolBox::Create(40, 240);
  // These widgets are the same objects the map page made, so buildMapPage must run first. One
  // upkeep then serves both pages.
  GUI::add(Editor::zoomBox);
  GUI::add(Editor::posBox);
  GUI::add(Editor::modeButton);
  GUI::add(Editor::heightBox);
  GUI::add(Editor::worldBox);
  Button::Create("+", W - 912, H - 80, 48);
  Button::Create("-", W - 840, H - 80, 48);
}

void buildTilePage(int W, int H) {
  Editor::tileGUI = GUI::Create();
  pageButtons("MAP", "SPRITES", "FILE", "WORLD");
  Button::Create("TILESET", 40, H - 60, 200);
  Button::Create("PAGE", W - 288, 80, 192);
  Editor::autoButton = Button::Create("AUTOTILE", W - 288, 120, 192);
  Button::Create("<<", W - 288, 40, 96);
  Button::Create(">>", W - 192, 40, 96);
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j) TileButton::Create(i, j, W / 2 - (8 - i) * 48, 40 + 48 * j);
  // They lie over the page buttons' column; the page buttons come first and take a press there.
  Editor::typeButtons.clear();
  // Button i stands for tile type i; upkeepTilePage toggles it by that index.
  for (size_t i = 0; i < EditState::typeNames.size(); ++i)
    Editor::typeButtons.push_back(
        Button::Create(EditState::typeNames[i], 40, 60 + 40 * int(i), 192));
}

void buildFilePage(int W, int H) {
  Editor::fileGUI = GUI::Create();
  // The file page lays its page buttons out by hand, ordered MAP, SPRITES, TILES, WORLD from the
  // top.
  Button::Create("TILES", 40, 120, 0);
  Button::Create("SPRITES", 40, 80, 0);
  Button::Create("MAP", 40, 40, 0);
  Button::Create("WORLD", 40, 160, 0);
  Button::Create("LOAD", W / 2 - 370, 40, 0)->setConfirm("Sure you want to LOAD this world?");
  const auto saveAs = Button::Create("SAVE AS", W / 2 + 380, 40, 0);
  saveAs->setConfirm("Sure you want to SAVE this world as a NEW FILE?");
  // Save As takes its question from saveAsQuestion instead of a fixed text.
  saveAs->question = saveAsQuestion;
  Editor::saveButton = Button::Create("SAVE", W / 2 + 290, 40, 0);
  Editor::saveButton->setConfirm("Sure you want to SAVE the SELECTED world?");
  Button::Create("SAVE OBJECTS", W / 2 + 430, 60, 0);
  Button::Create("LOAD OBJECTS", W / 2 - 430, 60, 0)
      ->setConfirm(std::string("Sure you want to LOAD OBJECTS? The objects of ") +
                   OBJECT_FILE_PATH + " will REPLACE every object of the world.");
  Editor::fileNameBox = InputBox::Create(".map", W / 2 - 270, 40, 540);
  Editor::fileNameBox->typedBefore = ".map";
  // Twenty rows, or as many as fit above the window's bottom edge, so that scrolling reaches every
  // file on a low window.
  Editor::fileBox = ListBox::Create("FILE", W / 2 - 270, 80, 540, ListBox::rowsWithin(H - 80, 20));
  Editor::fileBox->setText(Map::folderNames());
  // The room label is shared with the map page and is only added here.
  GUI::add(Editor::worldBox);
}

void buildSpritePage(int W, int H) {
  Editor::spriteGUI = GUI::Create();
  pageButtons("MAP", "TILES", "FILE", "WORLD");
  Button::Create("CREATE", 40, 200, 0);
  Button::Create("SET VALUE", W - 580, 200, 0);
  // Eighteen rows, or as many as fit above the room label at the bottom left.
  const int rows = ListBox::rowsWithin(H - 80 - 8 - 240, 18);
  Editor::spriteBox = ListBox::Create("KIND", 40, 240, 320, rows);
  Editor::spriteBox->setText(spriteKindNames);
  Editor::parameterBox = ListBox::Create("PARAMETER", W - 580, 240, 240, rows);
  Editor::parameterBox->setText(spriteParameterNames);
  Editor::valueBox = ListBox::Create("VALUE", W - 340, 240, 360, rows);
  // The value list starts on the first parameter's values, matching upkeepObjectPage while row 0
  // is selected.
  if (!parameterValueLists.empty()) Editor::valueBox->setText(parameterValueLists[0]);
  GUI::add(Editor::worldBox);
}

}  // namespace

// The order of building matters. The map page makes the zoom, position, mode, height and room
// widgets that the later pages add, and the requester lands on the confirm page made just before
// it.
void Editor::setupGUI() {
  guySprite = CreateSprite();
  guyTexture = LoadAnimTexture("gfx/sprites/BaseHumanMaleWestern.png", 5, 32, 32, 0, 256);
  if (guyTexture) EntityTexture(guySprite, guyTexture, 0, 0);
  EntityFX(guySprite, 1);

  EditState::modeNames = {"SURFACE MODE", "HEIGHT MODE", "FRONT MODE", "SIDE MODE",
                          "SURFACE+HEIGHT MODE"};
  const int W = platform::GraphicsWidth(), H = platform::GraphicsHeight();
  buildMapPage(W, H);
  buildMapPageWithoutPalette(W, H);
  buildTilePage(W, H);
  buildFilePage(W, H);
  // The requester created next belongs to this page, so showing the page shows the confirmation.
  confirmGUI = GUI::Create();
  confirmBox = Requester::Create();
  buildSpritePage(W, H);
  // The world page holds only the room label and page buttons; drawPageExtras draws its map.
  worldGUI = GUI::Create();
  GUI::add(worldBox);
  pageButtons("MAP", "TILES", "FILE", "SPRITES");

  // Editing starts on the map page with the palette.
  GUI::activate(mainGUI);
  // The sprite is made and textured now but kept hidden.
  HideEntity(guySprite);
}
