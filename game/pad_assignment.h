// Game pads given to players at start-up, by the number of pads present.
#pragma once

#include <optional>

// A player's input: control set (0 keyboard, 1 the pad layout) and the pad's port.
struct PadControl {
  int controlSet = 0;
  int port = -1;  // the pad's port; -1 for the keyboard, whose players keep the port they had
};

// What slot (0 for player1 .. 3 for player4) gets with `pads` pads present; nothing when the slot
// is left unchanged. One pad: player 1 takes it, player 2 the keyboard. More: players take pads 0
// to 3 in order while pads last and the others the keyboard. None: no one is touched. Pure.
std::optional<PadControl> padAssignment(int pads, int slot);

// Gives every HUD slot that holds a player its pad or the keyboard by padAssignment. Main thread.
void assignPads(int pads);
