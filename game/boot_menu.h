// The boot menu: how many warriors, contest or cooperation, and their builds. Main thread.
#pragma once

// Shows the menu until a match is chosen; sets World.numberOfPlayers, World.chosenBuild, World.
// MAX_PLAYERS and gameMode. Escape there ends the program. The world calls it through its
// chooseGameType hook, which start-up registers.
void chooseGameType();
