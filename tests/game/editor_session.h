// The game started in edit mode in a temporary data folder, driven by real SDL events through the
// platform layer, one frame of the frame loop at a time: for the editor's checks. Needs a display
// (run under xvfb-run).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/gui.h"
#include "editor/gui/input_box.h"
#include "editor/gui/list_box.h"
#include "editor/gui/requester.h"
#include "game/frame_loop.h"
#include "game/startup.h"
#include "platform/bank.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/text/text_input.h"
#include "world/world.h"
#include "tests/game/game_session.h"

class EditorSession : public gametest::GameSession {
 protected:
  static constexpr int W = 1280, H = 1024;

  void SetUp() override {
    GameSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::ofstream("setup.ini") << "width=" << windowWidth << "\nheight=" << windowHeight << "\n";
    std::filesystem::create_directory("map");
    // The tile sheets (made by the build's asset maker): the tile property tables are sized from
    // them, and the palette shows them.
    std::filesystem::create_directories("gfx/tiles");
    for (const auto& sheet :
         std::filesystem::directory_iterator(std::string(GF_DATA_DIR) + "/gfx/tiles"))
      std::filesystem::copy_file(sheet.path(), "gfx/tiles" / sheet.path().filename());
    ASSERT_TRUE(platform::SaveBank(*Map::Make()->encode(), "map/template.map"));
    writeDataFiles();
    if (HasFatalFailure()) return;

    startGame({0}, 1);
    ASSERT_EQ(platform::GraphicsWidth(), windowWidth);
    ASSERT_EQ(platform::GraphicsHeight(), windowHeight);
    EditState::viewMode = EditState::VIEW_3D;
    EditState::page = Editor::MAP_PAGE;
    frame();
    if (!startInEditMode) return;
    key(SDL_SCANCODE_BACKSPACE);  // into edit mode
    ASSERT_EQ(EditState::mode, EditState::MODE_EDIT);
  }

  // The window's size, W by H unless a fixture's constructor chooses another.
  int windowWidth = W, windowHeight = H;
  // Whether the test starts in edit mode, or in play after the match's first frame.
  bool startInEditMode = true;

  // What a test's world holds beyond the template room, written before the game starts.
  virtual void writeDataFiles() {}

  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  static void keyEvent(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    push(e);
  }
  // A key pressed for one frame and released in the next.
  static void key(SDL_Scancode sc) {
    keyEvent(sc, true);
    frame();
    keyEvent(sc, false);
    frame();
  }
  // A key pressed while `held` is held.
  static void chord(SDL_Scancode held, SDL_Scancode sc) {
    keyEvent(held, true);
    keyEvent(sc, true);
    frame();
    keyEvent(sc, false);
    keyEvent(held, false);
    frame();
  }

  static void moveMouse(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
  }
  static void button(int x, int y, bool down, int which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = Uint8(which);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  // The pointer goes to (x, y) for a frame, then the button is pressed for a frame and released.
  static void click(int x, int y, int which = SDL_BUTTON_LEFT) {
    moveMouse(x, y);
    frame();
    button(x, y, true, which);
    frame();
    button(x, y, false, which);
    frame();
  }
  // Clicks the middle of a widget.
  static void click(const GUIElement& widget) {
    click(widget.x + widget.w / 2, widget.y + widget.h / 2);
  }

  // The first button with this caption on a page.
  static std::shared_ptr<Button> find(const std::shared_ptr<GUI>& page,
                                      const std::string& caption) {
    for (const auto& widget : page->list)
      if (auto b = std::dynamic_pointer_cast<Button>(widget); b && b->text == caption) return b;
    ADD_FAILURE() << "no button " << caption;
    return nullptr;
  }
  static void clickButton(const std::shared_ptr<GUI>& page, const std::string& caption) {
    auto b = find(page, caption);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(GUI::activeGUI, page) << "the page of " << caption << " is not shown";
    click(*b);
  }
  static void answer(const std::string& caption) {
    ASSERT_EQ(GUI::activeGUI, Editor::confirmGUI) << "no requester shows";
    click(caption == "Ok" ? *Editor::confirmBox->okButton : *Editor::confirmBox->cancelButton);
  }

  // Empties the box being typed into as a person would: the cursor to the end with Right, then
  // Backspace until it reaches the start (the one text entry keeps its cursor between boxes).
  static void clearTyped() {
    const auto box = std::dynamic_pointer_cast<InputBox>(GUIElement::active());
    ASSERT_NE(box, nullptr) << "no box is typed into";
    for (size_t i = 0; i < box->text.size(); ++i) key(SDL_SCANCODE_RIGHT);
    for (int guard = 0; TInput::cursor > 0 && guard < 200; ++guard) key(SDL_SCANCODE_BACKSPACE);
    ASSERT_EQ(box->text, "");
  }
  // Types text into the box being typed into, one character a frame, without ending the entry.
  static void typeOnly(const std::string& text) {
    for (char c : text) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      e.text.text[0] = c;
      push(e);
      frame();
    }
  }
  // Types text into the box being typed into, then Enter.
  static void type(const std::string& text) {
    typeOnly(text);
    key(SDL_SCANCODE_RETURN);
  }

  // Types a name into the file name box.
  static void typeFileName(const std::string& name) {
    frames(5);
    click(*Editor::fileNameBox);
    ASSERT_EQ(GUIElement::active(), Editor::fileNameBox);
    clearTyped();
    type(name);
    ASSERT_EQ(Editor::fileNameBox->text, name);
  }
  // Clicks the row of a file in the FILE list, as an author chooses it.
  static void chooseFile(const std::string& name) {
    const ListBox& list = *Editor::fileBox;
    const auto row = std::find(list.text.begin(), list.text.end(), name);
    ASSERT_NE(row, list.text.end()) << name << " is not in the file list";
    const int index = int(row - list.text.begin()) - list.offset;
    ASSERT_TRUE(index >= 0 && index < list.lines) << name << " is not shown";
    const int rowHeight = (platform::TextHeight("A") + 1) * 2;
    frames(10);
    click(list.x + 20, list.y + 4 + index * rowHeight + rowHeight / 2);
    ASSERT_EQ(Editor::fileNameBox->text, name);
  }
  // What the requester shows, or "(no requester)".
  static std::string requesterText() {
    return GUI::activeGUI == Editor::confirmGUI ? Editor::confirmBox->text : "(no requester)";
  }

  static long long fileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(size);
  }
  static int intAt(const std::string& path, size_t offset) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(std::streamoff(offset));
    unsigned char b[4] = {};
    in.read(reinterpret_cast<char*>(b), 4);
    return int(unsigned(b[0]) | unsigned(b[1]) << 8 | unsigned(b[2]) << 16 | unsigned(b[3]) << 24);
  }
};
