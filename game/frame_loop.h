// The frame loop: one pass a frame, endless, on the main thread. Debug and pause keys, the camera
// target (arrow keys in the editor, the players in play) and the camera, the world's update and
// draw, the editor's zoom, the GUI or the HUD, the flip, the end screens, the periodic counts and
// Escape.
#pragma once

#include <string>
#include <vector>

#include "game/player_status.h"
#include "world/world.h"

// Frames passed since the loop began; 0 before the first.
extern int frameCount;

// ---- Camera target (world pixels relative to the current room) ----

// One room along z in camera-target pixels (512 x 1.3, the rooms' depth scale).
constexpr float kRoomDepth = 665.6f;

// Play mode: keeps the target inside the current room by shifting the world one room at a time
// (x past 512 east, below 0 west; z past 925.6 south, below 260 north; strict comparisons). At
// the grid's border, where the world cannot shift, the target is held at the room's edge instead.
void wrapCameraTarget(World& world);

// The mean engine position (x, z) of the players the camera follows: those with hit points above 0,
// an index above -1 and no teleport pause, or the one player when there is exactly one. False when
// none is followed.
bool followedMean(const std::vector<PlayerStatus>& players, float& mx, float& mz);

// One frame's follow step toward (mx, mz) from the camera at engine (cx, cz + 30 already added):
// the target closes 1/32 of the gap a frame when 4 units or more away, 1/16 inside that band.
void followCameraTarget(float cx, float cz, float mx, float mz);

// ---- End of a match ----

// Cooperation is lost when player 1 has hit points, recoil and fall all at most 0.
bool cooperationLost(const PlayerStatus& player1);

// A contest's state: the players standing are those with (hit points above 0 or recoil above 0) and
// an index above -1; the match is over when fewer than two stand. `winner` is the list position of
// the last one standing (-1 when none) and `line` its "Player " + (index + 1) + " " + build name
// (empty when none).
struct ContestResult {
  bool over = false;
  int winner = -1;
  std::string line;
};
ContestResult contestResult(const std::vector<PlayerStatus>& players);

// ---- The loop ----
void runFrame();                   // one pass of the loop
[[noreturn]] void runFrameLoop();  // runFrame for ever
