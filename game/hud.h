// The players' HUD: each player's corner with its bars. Main thread.
#pragma once

// Draws the HUD of every player slot (play mode, with the 2D layer taken over). Stand-in that draws
// nothing until the HUD is built.
void drawPlayersHud();
