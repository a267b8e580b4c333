// The creatures' program-wide state put back as at launch. Main thread.
#pragma once

// Puts the creatures' program-wide state back as at launch: no item, armour or spell definitions,
// no fist and no path units; then the world's (resetWorldState), which forgets every world object
// and player and the engine's state below it. What the creatures register at start-up (the
// object kinds, the players' and the spell table's hooks) stays as registered: it is the program's
// wiring, and the next match uses it as the first did. Every creature test starts from it.
void resetCreaturesState();
