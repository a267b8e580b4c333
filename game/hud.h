// The players' HUD: in play mode, a block in each corner for up to four players with three bars
// (hit points, stamina, magic) on dark backdrops, a dark trailing bar behind each that follows the
// value one unit a frame, the player's label (shaking while the player recoils) and, in a contest,
// the player's wins. Slots 1 and 3 sit on the left, 2 and 4 on the right; 3 and 4 at the bottom.
// Layout scales with the display width (o = DW / 1440) and the text with retina. Main thread.
#pragma once

#include "world/program_state.h"

class Player;

// Draws every slot in use (slot 2 with more than one warrior, and so on), reading the attachment
// authoring keys for player 1 after slot 1 (hud_authoring.cpp), then the notice over them all
// (hud_notice.h). Play mode, 2D layer taken over.
void drawPlayersHud();

// One slot: moves its trailing values one unit toward the player's, then draws its backdrops,
// trailing bars, bars, label and wins. slot is 1 to 4.
void drawHudSlot(int slot, const Player& player, HudTrail& trail);

// One trailing value: unless the whole part of value already equals it, one unit toward value.
void stepTrail(int& trail, float value);
