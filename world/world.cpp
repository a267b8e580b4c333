#include "world/world.h"

#include <algorithm>
#include <cmath>

#include "engine/handles.h"
#include "engine/commands.h"
#include "platform/degrees.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/image.h"
#include "world/edit_state.h"
#include "world/world_hooks.h"
#include "world/world_state.h"
#include "world/rooms/map.h"
#include "world/rooms/plane.h"
#include "world/program_state.h"
#include "world/objects/sprite_link.h"
#include "world/rooms/tile_props.h"
#include "world/rooms/tplane.h"

namespace {

// The camera zoom for a horizontal field of view in degrees.
float zoomForFov(float degrees) { return 1 / platform::degTan(degrees / 2); }

// Draws a 2D-only screen: the image at the display's centre on a cleared frame, then flips.
void showCentredImage(const std::shared_ptr<platform::TImage>& image) {
  platform::Cls();
  BeginTarv2D();
  platform::DrawImage(image, float(platform::GraphicsWidth() / 2),
                      float(platform::GraphicsHeight() / 2));
  EndTarv2D();
  platform::Flip();
}

}  // namespace

std::shared_ptr<World> World::init(int x, int y) {
  // The title screen stays up while the rest of start-up runs.
  auto title = platform::LoadImage("gfx/gui/titlescreen.png", platform::MASKEDIMAGE);
  platform::MidHandleImage(title);
  showCentredImage(title);

  auto w = makeEmptyWorld(x, y);
  // One listing of "map/" instead of a look for each of the grid's possible room files; a name
  // it holds is still checked to be a file (a folder of that name is no room).
  const std::vector<std::string> names = platform::ReadDir("map");
  for (int rx = 0; rx < GRID; ++rx)
    for (int ry = 0; ry < GRID; ++ry) {
      const std::string name = Map::fileName(rx, ry);
      w->exists(rx, ry) = std::binary_search(names.begin(), names.end(), name) &&
                                  platform::FileType("map/" + name) == platform::FILETYPE_FILE
                              ? 1
                              : 0;
    }

  Plane::loadTiles();
  TileProps::createAll();

  MoveEntity(cam, 16, 18, -24);
  CameraRange(cam, 15, 110);
  CameraZoom(cam, zoomForFov(fov));
  RotateEntity(cam, kPlayCameraPitch, 0, 0, 0);

  w->groundPlane = TPlane::CreatePlane();
  TPlane::UpdatePlanes(cam);
  EntityFX(w->groundPlane->mesh, 1);  // full bright

  w->loadVicinity(3);
  w->waitAllThreads();

  if (worldHooks().makeSpellTable) worldHooks().makeSpellTable();
  SpriteLink::loadAll();
  w->setupPlayers();

  if (gameMode == 0) {
    PlayMusic("sfx/battletheme.ogg", 0.8f);
  } else {
    StopMusic();
  }
  return w;
}

bool World::shift(int direction) {
  // The move is refused at the grid's border, so the current room always exists in the grid.
  int nx = wX, ny = wY;
  switch (direction) {
    case NORTH:
      ny -= 1;
      break;
    case EAST:
      nx += 1;
      break;
    case SOUTH:
      ny += 1;
      break;
    case WEST:
      nx -= 1;
      break;
    default:
      return false;
  }
  if (nx < 0 || nx >= GRID || ny < 0 || ny >= GRID) return false;

  forcePendingBuilds();

  // The row or column that leaves the three by three is hidden.
  const int x0 = wX, y0 = wY;
  auto hideColumn = [&](int x) {
    if (x < 0 || x >= GRID) return;
    for (int y = std::max(y0 - 1, 0); y <= std::min(y0 + 1, GRID - 1); ++y) hideRoom(x, y);
  };
  auto hideRow = [&](int y) {
    if (y < 0 || y >= GRID) return;
    for (int x = std::max(x0 - 1, 0); x <= std::min(x0 + 1, GRID - 1); ++x) hideRoom(x, y);
  };
  switch (direction) {
    case NORTH:
      hideRow(y0 + 1);
      break;
    case EAST:
      hideColumn(x0 - 1);
      break;
    case SOUTH:
      hideRow(y0 - 1);
      break;
    case WEST:
      hideColumn(x0 + 1);
      break;
  }
  wX = nx;
  wY = ny;

  Map::clearPickArray();
  loadVicinity(3);
  if (EditState::mode == EditState::MODE_EDIT && currentRoom) currentRoom->generatePickArray();
  return true;
}

void World::update() {
  if (players.size() > 1) fov = 40;
  CameraZoom(cam, zoomForFov(fov));
  updateRooms();
  updateGroundPlane();
  if (EditState::mode == EditState::MODE_PLAY) {
    updateCreaturesToMove();
    SpriteLink::updateAll();
  }
}

void World::draw() {
  SpriteLink::drawAll();
  // The camera's render clears the frame; the top-down view renders no scene, so it clears the
  // frame itself, or every frame would be drawn over what the last one left.
  if (EditState::viewMode == EditState::VIEW_3D)
    RenderWorld();
  else
    platform::Cls();
  BeginTarv2D();
  SpriteLink::drawAll2D();
}

void World::restartMatch() {
  hideVicinity();
  SpriteLink::resetAll();
  creaturesToMove = nullptr;
  creaturesFinishedMoving = nullptr;
}

void World::reset() {
  hideVicinity();
  wX = sX;
  wY = sY;
  StopAmbience();
  PlayMusic("sfx/themetune.ogg", 1.0f);

  const int warriorsBefore = numberOfPlayers;
  chooseGameType();
  setupPlayers();
  SpriteLink::resetAll();
  if (numberOfPlayers < warriorsBefore) {
    for (size_t i = size_t(std::max(numberOfPlayers, 0)); i < players.size(); ++i)
      if (players[i]) leaveMatch(*players[i]);
  }

  loadVicinity(3);
  creaturesToMove = nullptr;
  creaturesFinishedMoving = nullptr;

  if (gameMode == 0) {
    PlayMusic("sfx/battletheme.ogg", 0.8f);
  } else {
    StopMusic();
  }
  PlayAmbience("sfx/Ambience1.wav", 1.0f);
  SpriteLink::resetAll();
}
