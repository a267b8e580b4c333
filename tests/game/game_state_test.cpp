// The editor's and the program's resets, on the game as start-up makes it: the editor's pages,
// widgets, stamps and hooks, and the frames counted, are undone whole with everything below
// them; nothing of the old session stays alive, and the game started again edits and counts as
// the first did. Under AddressSanitizer a leak or a double free shows as a failure.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/editor_state.h"
#include "editor/gui/button.h"
#include "editor/gui/tile_button.h"
#include "engine/commands.h"
#include "game/game_state.h"
#include "tests/game/editor_session.h"
#include "tests/support/fresh_state.h"

namespace {

class SessionReset : public EditorSession {
 protected:
  // The old session, seen through weak links only, so that the reset alone decides whether
  // anything of it stays alive.
  struct Session {
    std::vector<std::weak_ptr<void>> alive;
    size_t pages = 0;
  };

  // The tile page shown, the palette scrolled to its next page, the last paint mode chosen on the
  // map page and the box of the world above being typed into.
  Session edit() {
    Session session;
    clickButton(Editor::mainGUI, "-");
    clickButton(Editor::mainGUI, "TILES");
    EXPECT_EQ(GUI::activeGUI, Editor::tileGUI);
    key(SDL_SCANCODE_Y);
    click(*Editor::aboveBox);
    EXPECT_EQ(GUIElement::active(), Editor::aboveBox);
    EXPECT_EQ(Editor::paintMode, Editor::PAINT_TILE_AND_HEIGHT);
    session.pages = GUI::GUIlist.size();
    session.alive = {Editor::mainGUI,
                     Editor::tileGUI,
                     Editor::aboveBox,
                     Editor::confirmBox,
                     Editor::guySprite,
                     world,
                     cam,
                     World::players.at(0),
                     GUI::GUIlist.back()};
    return session;
  }

  static void expectNoEditor() {
    EXPECT_TRUE(GUI::GUIlist.empty());
    EXPECT_EQ(GUI::activeGUI, nullptr);
    EXPECT_EQ(GUIElement::active(), nullptr);
    EXPECT_FALSE(EditState::typingInInputBox);
    EXPECT_EQ(Editor::mainGUI, nullptr);
    EXPECT_EQ(Editor::aboveBox, nullptr);
    EXPECT_EQ(Editor::confirmBox, nullptr);
    EXPECT_TRUE(Editor::typeButtons.empty());
    EXPECT_EQ(Editor::guySprite, nullptr);
    EXPECT_EQ(Editor::paintMode, Editor::PAINT_TILE);
    EXPECT_EQ(TileButton::page, 0);
    EXPECT_EQ(EditState::mode, EditState::MODE_PLAY);
    EXPECT_EQ(EditState::page, EditState::MAP_PAGE);
    // The hooks that reach into the pages are unplugged with them.
    EXPECT_EQ(EditState::editFrame, nullptr);
    EXPECT_EQ(EditState::editModeLeft, nullptr);
    EXPECT_EQ(EditState::resetLayerList, nullptr);
    EXPECT_FALSE(Button::command);
    // Below the editor: no world, camera, players or engine entities.
    EXPECT_EQ(world, nullptr);
    EXPECT_EQ(cam, nullptr);
    EXPECT_TRUE(World::players.empty());
    EXPECT_EQ(CountEntities(), 0);
  }

  // The game started again as the fixture started it, into edit mode.
  void startAgain() {
    startGame({0}, 1);
    frame();
    key(SDL_SCANCODE_BACKSPACE);
    ASSERT_EQ(EditState::mode, EditState::MODE_EDIT);
  }
};

TEST_F(SessionReset, TheEditorsResetForgetsEveryPageAndTheNextEditorWorksAsTheFirst) {
  const Session first = edit();
  ASSERT_FALSE(HasFailure());

  resetEditorState();
  expectNoEditor();
  EXPECT_FALSE(AnyAlive(first.alive)) << "something the program keeps still holds the old editor";

  startAgain();
  EXPECT_EQ(GUI::activeGUI, Editor::mainGUI);
  EXPECT_EQ(Editor::paintMode, Editor::PAINT_TILE);
  const Session second = edit();
  EXPECT_EQ(second.pages, first.pages);
}

TEST_F(SessionReset, TheProgramsResetForgetsTheFramesAndEverythingBelowThem) {
  frames(3);
  const int counted = frameCount;
  EXPECT_GE(counted, 3);
  const Session first = edit();
  ASSERT_FALSE(HasFailure());

  resetGameState();
  EXPECT_EQ(frameCount, 0);
  expectNoEditor();
  EXPECT_FALSE(AnyAlive(first.alive));

  startAgain();
  frames(3);
  EXPECT_EQ(frameCount, counted) << "the frames count from 0 again";
}

}  // namespace
