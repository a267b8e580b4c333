// Stand-ins for the player values the main loop reads and sets: no Player exists yet, so these
// are never reached with a real player.
#include "creatures/player_link.h"

PlayerStatus PlayerLink::status(const Player&) { return {}; }
void PlayerLink::setControl(Player&, int, int) {}
void PlayerLink::addWin(Player&) {}

int PlayerLink::chosenBuildOf(int index) {
  if (index < 0 || index >= int(World::chosenBuild.size())) return 0;
  return World::chosenBuild[size_t(index)];
}
