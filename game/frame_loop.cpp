#include "game/frame_loop.h"

#include <algorithm>

#include "engine/handles.h"
#include "engine/commands.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/text.h"
#include "world/edit_state.h"
#include "editor/editor.h"
#include "game/hud.h"
#include "game/hud_notice.h"
#include "world/rooms/map.h"
#include "world/program_state.h"
#include "world/text/shadow_text.h"
#include "world/objects/sprite.h"
#include "world/objects/sprite_link.h"
#include "game/startup.h"
#include "world/world.h"

int frameCount = 0;

namespace {

using namespace platform;

bool keyHitAndHeld(int key) { return KeyHit(key) != 0 && KeyDown(key); }

// While a text box has the keyboard, the keys are text: none of them is a command. The hits taken
// meanwhile are forgotten when the typing ends.
bool typing() { return EditState::typingInInputBox; }

// A debugging aid: Left Shift with W, S, A or D moves the world one room, each within the grid.
void debugRoomShift() {
  if (typing() || !KeyDown(KEY_LSHIFT)) return;
  if (keyHitAndHeld(KEY_W) && World::wY > 0 && world->shift(World::NORTH))
    cameraTargetZ += kRoomDepth;
  if (keyHitAndHeld(KEY_S) && World::wY < World::GRID - 1 && world->shift(World::SOUTH))
    cameraTargetZ -= kRoomDepth;
  if (keyHitAndHeld(KEY_A) && World::wX > 0 && world->shift(World::WEST)) cameraTargetX += 512;
  if (keyHitAndHeld(KEY_D) && World::wX < World::GRID - 1 && world->shift(World::EAST))
    cameraTargetX -= 512;
}

// P stops everything until P is hit again; the last frame stays on the display.
void pauseIfAsked() {
  if (typing() || KeyHit(KEY_P) == 0) return;
  for (;;) {
    PollEvents();
    if (KeyHit(KEY_P) != 0) return;
    if (AppTerminate()) endProgram();
    Delay(10);
  }
}

// The arrow keys pan the editor's view.
void editorPanning() {
  if (EditState::mode != EditState::MODE_EDIT || typing() || KeyDown(KEY_LSHIFT)) return;
  const bool mapPage = EditState::page == EditState::MAP_PAGE;
  const bool freeSpritePage =
      EditState::page == EditState::SPRITE_PAGE && !EditState::selectedSprite;
  if (!mapPage && !freeSpritePage) return;
  const float step = 16 / viewZoom;
  if (KeyDown(KEY_LEFT)) cameraTargetX -= step;
  if (KeyDown(KEY_RIGHT)) cameraTargetX += step;
  if (KeyDown(KEY_UP)) cameraTargetZ -= step;
  if (KeyDown(KEY_DOWN)) cameraTargetZ += step;
}

// Where the camera target goes this frame: the selected object in the editor, else the players.
void moveCameraTarget() {
  if (EditState::mode == EditState::MODE_EDIT) {
    float x = 0, z = 0;
    if (EditState::page == EditState::SPRITE_PAGE && EditState::selectedSprite &&
        SpriteLink::enginePosition(*EditState::selectedSprite, x, z)) {
      cameraTargetX = x * 16;
      cameraTargetZ = (64 - z) * 16;
    }
    return;
  }
  std::vector<PlayerStatus> players;
  for (const auto& p : World::players)
    if (p) players.push_back(playerStatus(*p));
  float mx = 0, mz = 0;
  if (!followedMean(players, mx, mz)) {
    mx = EntityX(cam);
    mz = EntityZ(cam) + 30;
  }
  followCameraTarget(EntityX(cam), EntityZ(cam) + 30, mx, mz);
}

// The editor's zoom eases toward its target; Q and W change the target.
void editorZoom() {
  targetZoom = std::max(targetZoom, 1.0f);
  if (viewZoom != targetZoom) viewZoom += (targetZoom - viewZoom) * 0.05f;
  if (typing()) return;
  if (KeyHit(KEY_Q) != 0 && targetZoom > 1) targetZoom -= 1;
  if (KeyHit(KEY_W) != 0) targetZoom += 1;
}

// Escape left the editor for the boot menu: the match chosen there is played, so the editor's
// mode ends as Backspace would end it (the pointer hidden); the world's reset then reloads the
// rooms for play.
void leaveEditMode() {
  if (EditState::mode != EditState::MODE_EDIT) return;
  EditState::mode = EditState::MODE_PLAY;
  HidePointer();
  if (EditState::editModeLeft) EditState::editModeLeft();
}

// The camera over its target, at the height it has.
void placeCamera() {
  PositionEntity(cam, cameraTargetX / 16, EntityY(cam), 30 - cameraTargetZ / 16, 0);
}

// The target on the players as they stand now, or where the first start put it when no player is
// followed. Their places are taken from their world positions, not their entities, which still
// stand where the last frame drew them: a restart may have put the players back and moved the
// world since.
void targetThePlayers() {
  std::vector<PlayerStatus> players;
  for (const auto& p : World::players) {
    if (!p) continue;
    PlayerStatus status = playerStatus(*p);
    status.engineX = Sprite::x2DTo3D(p->x);
    status.engineZ = Sprite::y2DTo3D(p->y);
    players.push_back(status);
  }
  float mx = 0, mz = 0;
  if (followedMean(players, mx, mz)) {
    // The inverse of the camera's placement: engine x = target x / 16, engine z + 30 = mz.
    cameraTargetX = mx * 16;
    cameraTargetZ = (60 - mz) * 16;
  } else {
    cameraTargetX = kStartCameraTargetX;
    cameraTargetZ = kStartCameraTargetZ;
  }
}

// Play begins: the camera looks down at the rooms as at the world's start, whatever the editor's
// view switch or the debugging tilt made of it. Where play starts anew (a new match, or play after
// the top-down view, whose scroll position is no place for the 3D camera) the target goes onto the
// players, so the first frame frames them as a match's start does; play after the editor's 3D
// view keeps the target, and the camera pans back to the players from there.
void placePlayCamera(bool anew) {
  RotateEntity(cam, kPlayCameraPitch, 0, 0, 0);
  if (anew) targetThePlayers();
  placeCamera();
}

// 2D drawing from plain, opaque, masked white.
void plain2D() {
  SetScale(1, 1);
  SetAlpha(1);
  SetBlend(MASKBLEND);
  SetColor(255, 255, 255);
}

// Shows an end screen's image at the display's centre (and the victory line), then waits a second.
void showEndScreen(const char* imagePath, bool withLine, const std::string& line) {
  auto image = LoadImage(imagePath, MASKEDIMAGE);
  MidHandleImage(image);
  Cls();
  BeginTarv2D();
  // Whatever the HUD drew last (a gold win count, a faded bar) would tint the picture.
  plain2D();
  DrawImage(image, float(GraphicsWidth() / 2), float(GraphicsHeight() / 2));
  if (withLine) {
    SetScale(2, 2);
    drawShadowText(line, float(GraphicsWidth() / 2) - float(TextWidth(line)) * retina,
                   float(GraphicsHeight() / 2 - 128));
  }
  EndTarv2D();
  Flip();
  Delay(1000);
}

// The end screens: defeat in cooperation, victory in a contest.
void endScreens() {
  if (World::players.empty()) return;  // no match without players
  if (gameMode == 1) {
    if (player1 && cooperationLost(playerStatus(*player1))) {
      showEndScreen("gfx/gui/youdied.png", false, "");
      world->restartMatch();  // in the same rooms
    }
    return;
  }
  if (gameMode != 0) return;
  std::vector<PlayerStatus> players;
  for (const auto& p : World::players) players.push_back(p ? playerStatus(*p) : PlayerStatus{});
  const ContestResult result = contestResult(players);
  if (!result.over) return;
  if (result.winner >= 0) ++World::players[size_t(result.winner)]->wins;
  showEndScreen("gfx/gui/victory.png", true, result.line);
  world->restartMatch();
}

}  // namespace

bool cooperationLost(const PlayerStatus& p) { return p.hp <= 0 && p.recoil <= 0 && p.fallIn <= 0; }

ContestResult contestResult(const std::vector<PlayerStatus>& players) {
  ContestResult result;
  int standing = 0;
  for (size_t i = 0; i < players.size(); ++i) {
    const PlayerStatus& p = players[i];
    if ((p.hp > 0 || p.recoil > 0) && p.index > -1) {
      ++standing;
      result.winner = int(i);
      const int build = chosenBuildOf(p.index);
      const std::string name = build >= 0 && build < int(World::buildnames.size())
                                   ? World::buildnames[size_t(build)]
                                   : "";
      result.line = "Player " + Str(p.index + 1) + " " + name;
    }
  }
  result.over = standing < 2;
  if (!result.over) {
    result.winner = -1;
    result.line.clear();
  }
  return result;
}

void wrapCameraTarget(World& w) {
  // At the grid's border the world cannot shift: the target stops at the room's edge.
  if (cameraTargetX > 512) {
    if (w.shift(World::EAST))
      cameraTargetX -= 512;
    else
      cameraTargetX = 512;
  }
  if (cameraTargetX < 0) {
    if (w.shift(World::WEST))
      cameraTargetX += 512;
    else
      cameraTargetX = 0;
  }
  if (cameraTargetZ > 925.6f) {
    if (w.shift(World::SOUTH))
      cameraTargetZ -= kRoomDepth;
    else
      cameraTargetZ = 925.6f;
  }
  if (cameraTargetZ < 260) {
    if (w.shift(World::NORTH))
      cameraTargetZ += kRoomDepth;
    else
      cameraTargetZ = 260;
  }
}

bool followedMean(const std::vector<PlayerStatus>& players, float& mx, float& mz) {
  float sx = 0, sz = 0;
  int n = 0;
  for (const PlayerStatus& p : players) {
    const bool follow = players.size() == 1 || (p.hp > 0 && p.index > -1 && p.teleportPause <= 0);
    if (!follow) continue;
    sx += p.engineX;
    sz += p.engineZ;
    ++n;
  }
  if (n == 0) return false;
  mx = sx / float(n);
  mz = sz / float(n);
  return true;
}

void followCameraTarget(float cx, float cz, float mx, float mz) {
  // Differences in engine units added to pixels: both tests fire inside the 4-unit band.
  if (cx < mx + 4) cameraTargetX += (mx - cx) * 0.5f;
  if (cx > mx - 4) cameraTargetX += (mx - cx) * 0.5f;
  if (cz < mz + 4) cameraTargetZ -= (mz - cz) * 0.5f;
  if (cz > mz - 4) cameraTargetZ -= (mz - cz) * 0.5f;
}

void runFrame() {
  // Left Alt with S or D tilts the camera (a debugging aid).
  if (!typing() && KeyDown(KEY_LALT))
    TurnEntity(cam, float(KeyDown(KEY_S)) - float(KeyDown(KEY_D)), 0, 0, 0);
  debugRoomShift();
  pauseIfAsked();
  editorPanning();
  // Play keeps the target inside the current room, shifting the world at its edges.
  if (EditState::mode == EditState::MODE_PLAY) wrapCameraTarget(*world);
  // The camera follows its target.
  moveCameraTarget();
  placeCamera();
  // The world updates and draws, and ends with the 2D layer taken over.
  const bool editing = EditState::mode == EditState::MODE_EDIT;
  const bool topDown = EditState::viewMode == EditState::VIEW_TOPDOWN;
  world->update();
  // Backspace left edit mode (and the editor turned the top-down view back to the 3D view).
  if (editing && EditState::mode == EditState::MODE_PLAY) placePlayCamera(topDown);
  world->draw();
  // Every frame's 2D drawing starts from plain, opaque, masked white.
  plain2D();
  editorZoom();
  // Over the view: the editor's GUI (with the top-down room) or the players' HUD.
  if (EditState::mode == EditState::MODE_EDIT) {
    updateGUI();
    if (EditState::viewMode != EditState::VIEW_3D && EditState::page != EditState::TILE_PAGE &&
        currentRoom)
      currentRoom->draw();
    drawGUI();
  } else {
    drawPlayersHud();
  }
  ageHudNotice();
  // A mouse press counts in the frame it arrives in: one that nothing took (a widget, the world
  // map, a stamp corner made with Left Ctrl held) is forgotten, so that a later frame never takes
  // a painting click for a press made with Ctrl.
  FlushMouse();
  // The 2D layer hands the display back to the engine, and the frame shows.
  EndTarv2D();
  Flip();
  endScreens();
  // The object and entity counts go to the console on frames 1, 101, 201 ...
  frameCount += 1;
  if (frameCount % 100 == 1) {
    Print("Sprites:" + Str(SpriteLink::count()));
    Print("Entities:" + Str(CountEntities()));
  }
  // Escape: back to the boot menu, and the match chosen there starts in play.
  if (!typing() && KeyHit(KEY_ESCAPE) != 0) {
    leaveEditMode();
    world->reset();
    takeHudSlots(false);
    clearHudNotice();
    placePlayCamera(true);
  }
  if (AppTerminate()) endProgram();
}

void runFrameLoop() {
  for (;;) runFrame();
}
