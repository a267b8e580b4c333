// The creatures' program-wide state: what they register in the world at start-up, and the reset
// that puts the rest back as at launch. Main thread.
#pragma once

// Registers in the world everything the creatures supply at start-up: the object kinds of their
// types ("Humanoid Enemy", "Loot", "Small Interactive Scenery", "Mud Patch", "Portal"), the
// players' hooks, the spell table's, the sparks' and the followers'. The program's start-up calls
// it once; a test or tool that makes these kinds by name calls it the same way. Calling it again
// registers the same again.
void registerCreatures();

// Puts the creatures' program-wide state back as at launch: no item, armour or spell definitions,
// no fist, no path units and no attachment table reported as clamped; then the world's
// (resetWorldState), which forgets every world object and player and the engine's state below it.
// What the creatures register at start-up (the object kinds, the players' and the spell table's
// hooks) stays as registered: it is the program's wiring, and the next match uses it as the first
// did. Every creature test starts from it.
void resetCreaturesState();
