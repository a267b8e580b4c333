// The world's calls into the libraries above it, through the hooks they register, and the parts of
// the world whose work lies with the creatures (the portal followers).
#include "world/world_hooks.h"

#include "world/world.h"

WorldHooks& worldHooks() {
  static WorldHooks hooks;
  return hooks;
}

void World::chooseGameType() {
  if (worldHooks().chooseGameType) worldHooks().chooseGameType();
}
void World::setupPlayers() {
  if (worldHooks().setupPlayers) worldHooks().setupPlayers(*this);
}
void World::leaveMatch(Player& player) {
  if (worldHooks().leaveMatch) worldHooks().leaveMatch(player);
}

void World::updateCreaturesToMove() {
  if (worldHooks().updateCreaturesToMove) worldHooks().updateCreaturesToMove(*this);
}
