// What the program's main loop reads from and sets on a player, gathered in one place: the camera
// follows players, the end screens test them, the HUD slots take their maxima and start-up gives
// them pads.
//
// Stand-ins until the creatures are built: no Player exists before then, so World::players is
// empty and none of these is reached. Main thread.
#pragma once

#include "creatures/players/player_input.h"
#include "world/world.h"

struct PlayerStatus {
  float hp = 0, mhp = 0, msp = 0, mmp = 0;  // hit points and the three maxima
  float recoil = 0;
  float fallIn = 0;
  int index = -1;  // the player's warrior index; -1 when left out of the match
  int teleportPause = 0;
  float engineX = 0, engineZ = 0;  // the player's entity's engine position
};

struct PlayerLink {
  static constexpr int CONTROL_KEYBOARD = PlayerInput::CONTROL_KEYBOARD;
  static constexpr int CONTROL_XBOX360 = PlayerInput::CONTROL_XBOX360;  // every pad player's set

  static PlayerStatus status(const Player& player);
  static void setControl(Player& player, int controlSet,
                         int joyPad);   // Player.controlSet, and joyPad unless -1
  static void addWin(Player& player);   // Player.wins + 1
  static int chosenBuildOf(int index);  // World.chosenBuild[index], 0 outside the array
};
