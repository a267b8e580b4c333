// Portal: its triggers, the trip through a room's link, its frame and its parameters.
#include "creatures/portals/portal.h"

#include <cmath>

#include "creatures/players/player.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/text.h"
#include "world/edit_state.h"
#include "world/program_state.h"
#include "world/rooms/map.h"
#include "world/world.h"
#include "world/world_hooks.h"

namespace {

constexpr const char* FACING_NAMES[4] = {"Up", "Right", "Down", "Left"};
// Links must leave a room's neighbours on the grid: rooms 1 to 98.
constexpr int FIRST_LINKED_ROOM = 1, LAST_LINKED_ROOM = World::GRID - 2;

}  // namespace

Portal::Portal() {
  store = 1;
  texWidth = texHeight = 32;
}

bool Portal::triggeredBy(float px, float py, bool pressingUp, bool pressingDown,
                         bool blockedLeft) const {
  const float across = std::fabs(px - x), along = std::fabs(py - y);
  switch (facing) {
    case 0:
      return across < float(width) && along < DEPTH && pressingUp;
    case 2:
      return across < float(width) && along < DEPTH && pressingDown;
    case 3:
      return along < float(width) && across < DEPTH && blockedLeft;
    default:
      return false;  // a right-facing portal never triggers
  }
}

void Portal::update() {
  if (World::players.empty() || gameMode != 1) return;
  const std::shared_ptr<Player> p1 = World::players.front();
  if (!p1 || p1->hp <= 0) return;
  // The direction queries are asked only for the facing that reads them, as a player's own update
  // would.
  const bool up = facing == 0 && p1->pressingUp();
  const bool down = facing == 2 && p1->pressingDown();
  if (!triggeredBy(p1->x, p1->y, up, down, p1->collideL != 0)) return;
  if (facing == 3) {
    if (worldHooks().endProgram) worldHooks().endProgram();
    return;
  }
  travel(*p1);
}

bool Portal::travel(Player& player) {
  if (!world || !world->hasGrids()) return false;
  const int roomX = platform::ToInt(double(player.x) / 512),
            roomY = platform::ToInt(double(player.y) / 512);
  if (roomX < 0 || roomY < 0 || roomX >= World::GRID || roomY >= World::GRID) return false;
  const std::shared_ptr<Map>& room = world->mapAt(roomX, roomY);
  if (!room) return false;
  const int linkX = facing == 0 ? room->worldBelowX : room->worldAboveX;
  const int linkY = facing == 0 ? room->worldBelowY : room->worldAboveY;
  // A link off the grid (or to its edge rows, whose neighbours are off it) would send player 1
  // where no rooms are: the portal stays shut.
  if (linkX < FIRST_LINKED_ROOM || linkX > LAST_LINKED_ROOM || linkY < FIRST_LINKED_ROOM ||
      linkY > LAST_LINKED_ROOM)
    return false;

  addLocalCreatures(player, 0);
  world->hideVicinity();
  World::wX = roomX;
  World::wY = roomY;
  player.teleport(player.x + float((linkX - World::wX) * 512 + portalShift),
                  player.y + float((linkY - World::wY) * 512));
  world->teleportX = player.x;
  world->teleportY = player.y;
  World::wX = linkX;
  World::wY = linkY;
  world->loadVicinity(3);

  // The camera jumps to player 1's new place at once.
  player.draw(0);
  if (player.ent) {
    cameraTargetX = EntityX(player.ent) * 16;
    cameraTargetZ = (64 - EntityZ(player.ent)) * 16;
    if (cam) PositionEntity(cam, cameraTargetX / 16, EntityY(cam), 30 - cameraTargetZ / 16);
  }
  return true;
}

void Portal::draw(int) {
  f = EditState::mode == EditState::MODE_PLAY ? 1 : 0;
  Sprite::draw(0);
}

void Portal::readParams() {
  Sprite::readParams();
  if (const std::string size = getValue("SIZE"); size != "NULL") width = platform::ToInt(size) / 2;
}

void Portal::writeParams() {
  Sprite::writeParams();
  if (facing >= 0 && facing <= 3) setValue("FACING", FACING_NAMES[facing]);
  setValue("SIZE", platform::Str(width * 2));
}
