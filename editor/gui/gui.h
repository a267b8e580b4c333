#pragma once
// GUI: one page of the editor's immediate-mode widget toolkit, an ordered list of widgets. Exactly
// one page is active at a time; only it is updated and drawn, and every widget draws itself from
// its fields each frame (nothing is retained between frames). Main thread only.

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class TImage;
}
class GUIElement;

class GUI {
 public:
  std::vector<std::shared_ptr<GUIElement>> list;  // the page's widgets in the order added

  static inline std::vector<std::shared_ptr<GUI>> GUIlist;  // every page made; keeps them alive
  static inline std::shared_ptr<GUI> activeGUI;             // the page update, draw and add work on
  // The automatic-tiling guide shown on the tile page ("gfx/gui/auto.png"); nullptr when missing.
  static inline std::shared_ptr<platform::TImage> autotile;
  // What the editor draws after the active page's widgets (the tile page's guide, the world
  // page's room map); nothing when unset.
  static inline std::function<void()> drawExtras;

  // A new page, made active and kept in GUIlist; the first call loads `autotile`.
  static std::shared_ptr<GUI> Create();
  // Appends a widget to the active page unless that page already holds this very widget.
  static void add(const std::shared_ptr<GUIElement>& element);
  // Shows another page: typing into a text box ends, and with the left button held nothing is
  // painted until it is released (Editor::needMouseUp).
  static void activate(const std::shared_ptr<GUI>& page);
  // Hover and clicks of the active page (sets EditState::inGUI, the toolkit's "pointer over a
  // widget this frame"); nothing in play mode. A press outside the box being typed into ends the
  // typing.
  static void update();
  // Draws the active page's visible widgets, then drawExtras; nothing in play mode.
  static void draw();

  void doUpdate();
  void doDraw();
};
