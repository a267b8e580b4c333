/*
 * Puts the editor's program-wide statics back as at launch. forgetPages drops the GUI pages, the
 * kept widgets and the palette's scroll, and forgetBrush resets the wheel, brush, stamps and
 * figure. resetEditorState runs both, then unplugs the hooks createEditor set and resets the
 * creatures' state.
 */
#include "editor/editor_state.h"

#include "creatures/creatures_state.h"
#include "editor/editor.h"
#include "editor/gui/button.h"
#include "editor/gui/gui.h"
#include "editor/gui/gui_element.h"
#include "editor/gui/tile_button.h"
#include "editor/gui/tool_box.h"
#include "platform/input.h"
#include "world/edit_state.h"

namespace {

void forgetPages() {
  // The widget being typed into is let go before its pages are dropped, so no keys reach a widget
  // whose page is gone.
  GUIElement::setActive(nullptr);
  GUI::GUIlist.clear();
  GUI::activeGUI = nullptr;
  GUI::autotile = nullptr;
  ToolBox::image = nullptr;
  TileButton::shift = 0;
  TileButton::sM = 1;
  TileButton::page = 0;
  Editor::mainGUI = Editor::altMainGUI = Editor::tileGUI = Editor::fileGUI = Editor::spriteGUI =
      Editor::worldGUI = Editor::confirmGUI = Editor::confirmReturnGUI = nullptr;
  Editor::hidePalette = 0;
  Editor::layerBox = Editor::fileBox = Editor::spriteBox = Editor::parameterBox = Editor::valueBox =
      nullptr;
  Editor::fileNameBox = Editor::aboveBox = Editor::belowBox = nullptr;
  Editor::saveButton = Editor::removeButton = Editor::flipButton = Editor::macroButton =
      Editor::modeButton = Editor::autoButton = Editor::environmentButton = Editor::zoomBox =
          Editor::heightBox = Editor::posBox = Editor::worldBox = nullptr;
  Editor::typeButtons.clear();
  Editor::confirmBox = nullptr;
}

void forgetBrush() {
  // The wheel counts from where it stands (0 at launch): a turn before the reset is no notch after.
  Editor::zM = Editor::ozM = platform::MouseZ();
  Editor::mouseShift = 0;
  Editor::needMouseUp = 0;
  Editor::tile2 = 0;
  Editor::paintMode = Editor::PAINT_TILE;
  Editor::macros = nullptr;
  Editor::currentMacro = 0;
  Editor::guySprite = nullptr;
  Editor::guyTexture = nullptr;
  // Clears the cached layers, so the next activePlane or gamePlane call asks the room again
  // instead of returning a layer kept from before the reset.
  Editor::newFrame();
}

}  // namespace

void resetEditorState() {
  forgetPages();
  forgetBrush();
  EditState::editFrame = nullptr;
  EditState::editModeLeft = nullptr;
  EditState::resetLayerList = nullptr;
  Button::command = nullptr;
  GUI::drawExtras = nullptr;
  resetCreaturesState();
}
