// A world with nothing in it yet, and the world's program-wide state put back as at launch.
// Main thread.
#pragma once

#include <memory>

class World;

// A world with empty room grids and (x, y) as start and current room; no room file looked at,
// nothing loaded. World::init starts from it.
std::shared_ptr<World> makeEmptyWorld(int x, int y);

// Destroys every world object and forgets them, the particle pool and the object textures.
void forgetWorldObjects();

// Puts the world's program-wide state back as at launch, once any room loader has ended:
// - no world, camera, current room, ground planes, pick cubes (freed), room texture, tile sheets,
//   tile property sets or undo steps; empty local grids and no path search; start and current
//   room (0, 0);
// - no world objects (each destroyed), particles or object textures;
// - no match: no players or HUD slots, the boot menu's choices, game mode, field of view, walking
//   level, camera target and zoom as at launch; the display size DW x DH 0 x 0 and retina 1 until
//   start-up sets them again;
// - no music, ambience or cached songs, and none of the shared sounds and images (start-up loads
//   them again);
// - the text entry, the edit state (EditState::reset) and no layer-list hook, which room loads
//   call;
// then the engine's state (resetEngineState), where an open display survives. What the libraries
// above register at start-up (the world's hooks, the object kinds, the edit state's name tables and
// frame hook) stays as registered. Every world test starts from it.
void resetWorldState();
