// A world with nothing in it yet, and the world's program-wide state put back as at launch.
// Main thread.
#pragma once

#include <memory>

class World;

// A world with empty room grids and (x, y) as start and current room; no room file looked at,
// nothing loaded. World::init starts from it.
std::shared_ptr<World> makeEmptyWorld(int x, int y);

// Puts the world's program-wide state back as at launch, once any room loader has ended: no
// world, camera, current room, ground planes, pick cubes, tile property sets, undo steps or
// players, empty local grids, start and current room (0, 0), the edit state as at launch
// (EditState::reset) and no layer-list hook, which room loads call. Every world test starts from
// it.
void resetWorldState();
