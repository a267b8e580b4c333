// What the program's main loop reads from a player: the camera follows players, the end screens
// test them and the HUD slots take their maxima. A plain copy, so the loop's decisions can be
// tested on made-up values. Main thread.
#pragma once

#include "creatures/players/player.h"

struct PlayerStatus {
  float hp = 0, mhp = 0, msp = 0, mmp = 0;  // hit points and the three maxima
  float recoil = 0;
  float fallIn = 0;
  int index = -1;  // the player's warrior index; -1 when left out of the match
  float teleportPause = 0;
  float engineX = 0, engineZ = 0;  // the player's entity's engine position; 0 without an entity
};

// The values of `player` now.
PlayerStatus playerStatus(const Player& player);

// World::chosenBuild[index]: the build of warrior `index`; 0 outside the array.
int chosenBuildOf(int index);
