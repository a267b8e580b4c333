/*
 * Draws what each editor page adds after its widgets and handles warping from the world map.
 * drawPageExtras chooses what to draw from the page shown. drawWorldMap both draws the grid and,
 * on a fresh left press, calls warpTo. warpTo swaps the loaded vicinity, sets the world position,
 * returns to the map page and recentres the camera.
 */
#include "editor/page_extras.h"

#include "editor/editor.h"
#include "editor/gui/gui.h"
#include "editor/gui/tile_button.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/text.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/rooms/tile_props.h"
#include "world/text/shadow_text.h"
#include "world/world.h"

void drawPageExtras() {
  // The guide appears only for palette pages that TileProps reports as holding automatic tiles.
  if (EditState::page == Editor::TILE_PAGE && GUI::autotile &&
      TileProps::pageHasAutoTile(TileButton::page, 0)) {
    platform::SetScale(3, 3);
    platform::SetBlend(platform::ALPHABLEND);
    platform::SetAlpha(1);
    platform::SetColor(255, 255, 255);
    platform::DrawImage(GUI::autotile, float(platform::GraphicsWidth() / 2 - 384), 520, 0);
  }
  if (EditState::page == Editor::WORLD_PAGE) drawWorldMap();
}

void warpTo(int x, int y) {
  if (!world || !world->hasGrids()) return;
  // The vicinity is hidden while wX and wY still name the old room, before they change.
  world->hideVicinity();
  World::wX = x;
  World::wY = y;
  world->loadVicinity(3);
  EditState::page = Editor::MAP_PAGE;
  GUI::activate(Editor::mainGUI);
  cameraTargetX = 320;
  cameraTargetZ = 665.6f;
  // Pick cubes are made for the room that the load just made current.
  if (currentRoom) currentRoom->generatePickArray();
}

void drawWorldMap() {
  const float r = retina;
  const int W = platform::GraphicsWidth(), H = platform::GraphicsHeight();
  // With a 1920 by 1080 display and retina 1, the square's corner is (560, 140).
  const int x0 = int(float(W) / 2 - 400 * r), y0 = int(float(H) / 2 - 400 * r);
  platform::SetScale(1, 1);
  platform::SetAlpha(1);
  platform::SetColor(0, 0, 0);
  platform::DrawRect(float(x0), float(y0), 800 * r, 800 * r);
  const int mx = platform::MouseX(), my = platform::MouseY();
  int hoverX = -1, hoverY = -1;
  for (int i = 0; i < World::GRID; ++i) {
    for (int j = 0; j < World::GRID; ++j) {
      // Cell (i, j) sits 8r pixels per step from the corner, so 100 cells fill the 800r square.
      // Each square is drawn 7r wide, which leaves a 1r gap.
      const float left = float(x0) + 8 * r * float(i), top = float(y0) + 8 * r * float(j);
      // Half-open bounds put a pointer on an edge shared by two cells in only one of them.
      const bool over = float(mx) >= left && float(mx) < left + 8 * r && float(my) >= top &&
                        float(my) < top + 8 * r;
      if (over) {
        hoverX = i;
        hoverY = j;
        // A press now, not one left over from painting on the map page (nothing takes those).
        if (platform::MouseHit(1) && platform::MouseDown(1)) {
          warpTo(i, j);
          break;  // the rest of the column: the warp changed the rooms being drawn
        }
        platform::SetColor(255, 225, 70);
      } else {
        platform::SetColor(100, 170, 130);
      }
      // The hover colour is chosen for every cell, but a square is drawn only for rooms that
      // exist. An empty cell under the pointer still gets the warp label.
      if (world && world->hasGrids() && world->exists(i, j))
        platform::DrawRect(left, top, 7 * r, 7 * r);
    }
  }
  // hoverX stays -1 when the pointer is over no cell, so the label is shown only while a cell is
  // hovered.
  if (hoverX >= 0) {
    platform::SetColor(255, 225, 60);
    drawShadowText("WARP TO: " + platform::Str(hoverX) + "," + platform::Str(hoverY), float(x0),
                   float(y0) - 30 * r);
  }
}
