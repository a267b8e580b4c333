// Swept collisions: once per UpdateWorld every entity of a collision type moves as an ellipsoid
// from where it stood after the last update (old_x, old_y, old_z) to where the program has put
// it since, and stops or slides against the spheres, boxes and mesh triangles of the types its
// rules name (TCollisionPair, set by Collisions). Each hit is recorded as a TCollisionImpact on
// the mover, in public space.
//
// Rules are looked up by the type list the mover is walked in, one way only: a rule (3, 1) lets
// the entities of list 3 collide with those of list 1, not the reverse. An entity stays in the
// list of the type it was first given when its type changes to another non-zero one
// (TEntity::EntityType), so an entity typed 3 and then 4 moves by the rules of type 3; one typed
// 3, 4, 0 and then 5 stands in lists 3 and 5 and is swept once in each. Each pass of a move
// tests every target of every rule with one collision object, so the nearest hit of the pass wins
// (at equal times the target tested later) and its rule's response is applied; the library ends a
// move after ten hits.
//
// Hidden movers keep their old position and are not moved; hidden targets are passed through;
// a mover that has not moved since the last update tests nothing. Types 0 .. 99 are updated.
//
// Cost: per mover one library call per target of its rules (none when it has not moved);
// mesh trees are built on a mesh's first polygon test and kept. The library objects other than
// each move's collision info are made on the first call and kept for the whole run. Main
// thread only, inside UpdateWorld; reaches the collision library only through its interface.
#pragma once

class TEntity;

// One update of every typed entity.
void UpdateCollisions();
// 1 when `ent`'s global position differs from its old position in any coordinate (exactly);
// `ent2` is not looked at.
int QuickCheck(const TEntity& ent, const TEntity& ent2);
