/*
 * Builds an empty world and puts the world's program-wide statics back to their launch values.
 * resetWorldState first joins every room loader, then clears, in order, the world objects, the
 * match, the rooms, the sounds and images, the text entry and edit state, the world and camera,
 * and last the engine's state.
 */
#include "world/world_state.h"

#include <memory>

#include "engine/commands.h"
#include "engine/handles.h"
#include "world/edit_state.h"
#include "world/path/tastar.h"
#include "world/program_state.h"
#include "world/objects/particle.h"
#include "world/objects/sprite.h"
#include "world/rooms/edit_batch.h"
#include "world/rooms/map.h"
#include "world/rooms/plane.h"
#include "world/rooms/tile_props.h"
#include "world/rooms/tplane.h"
#include "world/shared_assets.h"
#include "world/text/text_input.h"
#include "world/world.h"

std::shared_ptr<World> makeEmptyWorld(int x, int y) {
  auto w = std::make_shared<World>();
  w->maps.assign(size_t(World::GRID) * World::GRID, nullptr);
  w->thread.assign(size_t(World::GRID) * World::GRID, nullptr);
  // Each of the five room flag grids starts as a GRID by GRID IntGrid.
  w->loaded = w->built = w->exists = w->active = w->lastActive = IntGrid(World::GRID, World::GRID);
  // These are statics, so every world made here moves the program's one start and current room.
  World::wX = World::sX = x;
  World::wY = World::sY = y;
  return w;
}

void forgetWorldObjects() {
  // Each object is destroyed before the list is cleared, since clearing alone only drops the
  // entries.
  for (const auto& s : Sprite::sprites.items()) s->destroy();
  Sprite::sprites.clear();
  Particle::particles.clear();
  Sprite::textures.clear();
  Sprite::textureFrames.clear();
  Sprite::tTextures.clear();
  Sprite::textureCount = 0;
}

namespace {

void forgetMatch() {
  World::players.clear();
  // Four is the launch value; chooseGameType sets it again from the joystick count plus one.
  World::MAX_PLAYERS = 4;
  World::numberOfPlayers = 0;
  World::chosenBuild.clear();
  World::fov = 35;
  World::playHeight = 4;
  gameMode = 0;
  player1 = player2 = player3 = player4 = nullptr;
  hudTrails = {};
  cameraTargetX = kStartCameraTargetX;
  cameraTargetZ = kStartCameraTargetZ;
  viewZoom = targetZoom = 4;
  retina = 1;
  DW = DH = 0;
}

void forgetRooms() {
  World::wX = World::wY = World::sX = World::sY = 0;
  World::localmap.clear();
  World::astarmap.clear();
  World::aStar = nullptr;
  Tastar::onClosedlist = 0;
  TPlane::planeList.clear();
  Map::freePickArray();
  Map::tex = nullptr;
  Plane::tilesheet = {};
  TileProps::sets = {};
  EditBatch::undo.clear();
  setCurrentRoom(nullptr);
}

void forgetSoundsAndImages() {
  World::music = World::ambience = nullptr;
  World::musicChannel = World::ambienceChannel = nullptr;
  World::songs.clear();
  World::tSounds.clear();
  World::songCount = 0;
  // Only the nine sounds listed here are dropped; a shared sound added elsewhere must be added to
  // this list.
  for (auto* sound : {&sndHeavyAttack, &sndHeavyImpact, &sndHeavyImpactPlayer, &sndCutGrass,
                      &sndShieldImpact, &sndRoll, &sndCastNegativeBeam, &sndCutTree, &sndHeal})
    *sound = nullptr;
  auraImage = auraInnerImage = nullptr;
}

}  // namespace

void resetWorldState() {
  // A loader still decoding would write into a room that is about to be dropped.
  if (world) world->waitAllThreads();
  forgetWorldObjects();
  forgetMatch();
  forgetRooms();
  forgetSoundsAndImages();
  TInput::reset();
  EditState::reset();
  EditState::resetLayerList = nullptr;
  world = nullptr;
  // Setting cam to nullptr afterwards keeps a second reset from freeing the same entity again.
  if (cam) FreeEntity(cam);
  cam = nullptr;
  ResetEngineState();
}
