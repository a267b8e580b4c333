#pragma once
// The level editor: its pages of widgets (editor/gui/), its commands, its frame of editing on the
// current room, flood fill, automatic tiling and undo. One editor is made at start-up
// (createEditor); its state is program-wide. The state the world reads (the mode, the view, the
// page shown, the brush the top-down view previews, the cell under the pointer, the selected
// object) lives in world/edit_state.h, which the editor sets; the rest lives here and in the
// widgets. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "world/edit_state.h"

class Button;
class GUI;
class InputBox;
class ListBox;
class Plane;
class Requester;
class TSprite;
class TTexture;
class EditBatch;

struct Editor {
  // Pages (EditState::page holds the one shown), views and modes: the world reads the page, view
  // and mode from the edit state, whose constants these are.
  static constexpr int MAP_PAGE = EditState::MAP_PAGE, TILE_PAGE = EditState::TILE_PAGE,
                       FILE_PAGE = 2, REQUESTER_PAGE = 3, SPRITE_PAGE = EditState::SPRITE_PAGE,
                       WORLD_PAGE = 5;
  static constexpr int VIEW_TOPDOWN = EditState::VIEW_TOPDOWN, VIEW_3D = EditState::VIEW_3D;
  static constexpr int MODE_PLAY = EditState::MODE_PLAY, MODE_EDIT = EditState::MODE_EDIT;
  // Brushes (EditState::brushMode): square brushes of 1 to 4 cells a side, fill, stamp.
  static constexpr int BRUSH_1X1 = 0, BRUSH_2X2 = 1, BRUSH_3X3 = 2, BRUSH_4x4 = 3,
                       BRUSH_FLOODFILL = 4, BRUSH_MACRO = 5;
  // Paint modes (paintMode): top tile, height, front face, side face, top tile and height.
  static constexpr int PAINT_TILE = 0, PAINT_HEIGHT = 1, PAINT_FRONT = 2, PAINT_SIDE = 3,
                       PAINT_TILE_AND_HEIGHT = 4, PAINT_MODES = 5;

  // ---- Pointer and brush ----
  static inline int zM = 0, ozM = 0;  // wheel position this frame and last frame
  static inline int mouseShift = 0;   // -1 wheel rose, 1 fell, 0 still (this frame)
  static inline int needMouseUp = 0;  // 1: nothing is painted until the left button is up
  static inline int tile2 = 0;        // a second highlighted palette tile (nothing changes it)
  static inline int paintMode = 0;    // PAINT_TILE ... PAINT_TILE_AND_HEIGHT
  // The captured stamps; nullptr until the first capture. currentMacro indexes it.
  static inline std::shared_ptr<std::vector<std::shared_ptr<Plane>>> macros;
  static inline int currentMacro = 0;

  // ---- Pages ----
  static inline std::shared_ptr<GUI> mainGUI, altMainGUI, tileGUI, fileGUI, spriteGUI, worldGUI,
      confirmGUI, confirmReturnGUI;
  static inline int hidePalette = 0;  // 1 while the map page without palette is in front

  // ---- Widgets kept for later use ----
  static inline std::shared_ptr<ListBox> layerBox, fileBox, spriteBox, parameterBox, valueBox;
  static inline std::shared_ptr<InputBox> fileNameBox, aboveBox, belowBox;
  static inline std::shared_ptr<Button> saveButton, removeButton, flipButton, macroButton,
      modeButton, autoButton, environmentButton, zoomBox, heightBox, posBox, worldBox;
  static inline std::vector<std::shared_ptr<Button>> typeButtons;
  static inline std::shared_ptr<Requester> confirmBox;

  // ---- The figure standing on the cell under the pointer in the 3D view, for scale ----
  static inline std::shared_ptr<TSprite> guySprite;
  static inline std::shared_ptr<TTexture> guyTexture;

  // ---- Operations ----
  // Builds every page and its widgets (display open, tables made) and shows the map page.
  static void setupGUI();
  // The frame of editing on the current room, called by the room's update every edit-mode frame
  // before the GUI's update: the cell under the pointer, painting, widget upkeep and shortcuts.
  static void edit();
  // The command of a button's caption (run once its confirmation has passed).
  static void command(Button& button);

  // The current room's edited (active) and game layer, asked once a frame (edit starts the
  // frame); nullptr without a room or layer.
  static std::shared_ptr<Plane> activePlane();
  static std::shared_ptr<Plane> gamePlane();
  // The edited layer's palette pages: its tiles per sheet / 256 (at least 1).
  static int tilePages();
  // The palette page that holds tile (mod tiles per sheet) on the active layer's sheet, or the game
  // layer's in play mode or when useGamePlane is set.
  static int getPageOfTile(int tile, int useGamePlane);
  // Whether tile is an automatic tile: its page is flagged for automatic tiling and it lies in
  // the page's rows 10 to 15, columns 0 to 8.
  static bool isAutoTile(int tile, int useGamePlane);
  // The stamp in use, or nullptr before the first capture.
  static std::shared_ptr<Plane> activeMacro();

  // Takes the newest undo step off the stack and puts its cells back (newest record first, so a
  // cell recorded twice ends as it was before the step), then rebuilds that step's room.
  static void undo();

  // Forgets the frame's layer caches (the start of edit).
  static void newFrame();

  // The 3D view again, as V brings it back from the top-down view: the camera tilted 35 degrees
  // down and the current room's mesh rebuilt at once with what was painted meanwhile. The camera
  // target is left to the caller.
  static void enter3DView();

  // Shows the author a message on the requester, over the page they are on (Ok or Cancel closes
  // it): a file not written or not read, a name or a link refused.
  static void tell(const std::string& message);

 private:
  static inline std::shared_ptr<Plane> ap_, gp_;
  static inline bool gotActivePlaneThisFrame_ = false, gotGamePlaneThisFrame_ = false;
};

// What the program calls: the one editor with all its pages (start-up, after the camera and the
// editor's tables), and the GUI's update and drawing of the page shown (each edit-mode frame).
void createEditor();
void updateGUI();
void drawGUI();
