#pragma once
// The world's edit interface: the edit state that the world reads (mode, view, page, the brush it
// previews, the cell under the pointer) and the one call it makes into the editor's widgets. The
// editor, above the world, sets these; the world never includes an editor header.

#include <memory>
#include <string>
#include <vector>

class Plane;
class Sprite;
class TMesh;

struct EditState {
  static constexpr int MODE_PLAY = 0, MODE_EDIT = 1;
  static constexpr int VIEW_TOPDOWN = 0, VIEW_3D = 1;
  static constexpr int MAP_PAGE = 0, TILE_PAGE = 1, SPRITE_PAGE = 4;

  static inline int mode = 0;                            // MODE_PLAY or MODE_EDIT. Main thread.
  static inline int viewMode = VIEW_3D;                  // VIEW_TOPDOWN or VIEW_3D. Main thread.
  static inline int page = MAP_PAGE;                     // the editor page shown. Main thread.
  static inline std::shared_ptr<Sprite> selectedSprite;  // the object selected; nullptr when none
  static inline int selHeight = 0;                       // the height the height modes paint
  static inline std::weak_ptr<TMesh> oldPick;            // the pick cube last under the mouse
  // The brush state the top-down view previews (brushMode, tile1, flipped, activeMacro), the cell
  // under the mouse (xM, yM) and the selection corner (sX, sY) on the active layer, and inGUI (1
  // while the pointer is over a widget of the page shown, set by GUI::update). Main thread.
  static inline int brushMode = 0;  // 0-3: square brushes of 1 to 4 cells; 4 fill; 5 stamp
  static inline int tile1 = 0;      // the tile painted
  static inline int flipped = 0;    // 1: stamps and tiles are painted mirrored
  static inline std::shared_ptr<Plane> activeMacro;  // the stamp; nullptr when none
  static inline int xM = -1, yM = -1;
  static inline int sX = -1, sY = -1;
  static inline int inGUI = 0;

  // Set by the editor once its layer list box exists: gives that box count empty rows. Called on
  // the main thread: by the editor's load command, and by the streaming once it has joined the
  // loader of the current room (loaders never call it).
  static inline void (*resetLayerList)(int count) = nullptr;
  // Set by the editor once it exists: its frame of editing on the current room (Editor::edit),
  // which the current room's update calls every edit-mode frame. Main thread.
  static inline void (*editFrame)() = nullptr;
  // Set by the editor once it exists: puts away what edit mode shows in the 3D view (the scale
  // figure and the highlight of the pointer's cell), called by whatever leaves edit mode, right
  // after the mode became play. Main thread.
  static inline void (*editModeLeft)() = nullptr;

  // The editor's name tables, given their values at start-up (the editor replaces the mode names
  // when it builds its pages). Main thread.
  static inline std::vector<std::string> typeNames;
  static inline std::vector<std::string> brushNames;
  static inline std::vector<std::string> modeNames;
  static inline std::vector<std::string> environmentNames;

  // The object under the mouse on the object page, set by the objects' labels (Sprite::draw2D);
  // nullptr when none. Main thread.
  static inline std::shared_ptr<Sprite> mouseOverSprite;

  // True while the GUI element being typed into (GUIElement::active()) is an input box, so that the
  // arrow keys edit text instead of panning. Set by the GUI. Main thread.
  static inline bool typingInInputBox = false;

  // Puts every field above back to its launch value (play mode, the 3D view, the map page, no
  // object, stamp or pick cube held, no cell under the pointer). The hooks and the name tables
  // stay as set: they are the program's wiring, given once at start-up by the editor and the
  // type tables, and a reset must not unplug an editor that is running. Main thread.
  static void reset();
};
