/*
 * Copies a player's values into a PlayerStatus, and reads a warrior's build with a bounds check.
 */
#include "game/player_status.h"

#include "engine/handles.h"
#include "engine/commands.h"
#include "world/world.h"

PlayerStatus playerStatus(const Player& p) {
  PlayerStatus s;
  s.hp = p.hp;
  s.mhp = p.mhp;
  s.msp = p.msp;
  s.mmp = p.mmp;
  s.recoil = p.recoil;
  s.fallIn = p.fallIn;
  s.index = p.index;
  s.teleportPause = p.teleportPause;
  if (p.ent) {
    s.engineX = EntityX(p.ent);
    s.engineZ = EntityZ(p.ent);
  }
  return s;
}

int chosenBuildOf(int index) {
  // A negative index, such as the -1 of a player left out of the match, gives 0.
  if (index < 0 || index >= int(World::chosenBuild.size())) return 0;
  return World::chosenBuild[size_t(index)];
}
