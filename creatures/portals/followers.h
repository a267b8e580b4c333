// Followers of a portal trip or a fall into the world below: the living creatures in view that may
// follow player 1 (aggressive monsters and the other players) are queued with a delay that grows
// with their distance, and arrive at the arrival point one at a time as soon as it is free. The
// queue lives in World::creaturesToMove; World::teleportX and teleportY hold the arrival point.
// Main thread.
#pragma once

class World;

// Portal::addLocalCreatures (portal.h) queues the followers of `leader`: followers of an earlier
// trip still waiting stay behind, and every living creature in view other than the leader that is
// aggressive or a player waits (its distance to the leader in whole pixels) / 16 before it may
// arrive, or one frame when that is 0 (so that it still arrives). Falling sets each
// follower's fallIn to 6 (it arrives falling). The caller sets the arrival point. O(objects).

// Once a frame in play mode: each waiting follower counts its delay down by 0.075; one whose delay
// has run out is moved to the arrival point, unless a creature stands within 12 pixels of it or
// its path-grid cell is blocked, in which case it waits 0.5 more and the walk ends for this frame.
// Arrived followers leave the queue. Nothing while no trip is under way.
void updateCreaturesToMove(World& world);

// Registers the kind "Portal" and updateCreaturesToMove as the world's hook. Start-up.
void registerPortals();
