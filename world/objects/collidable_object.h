// CollidableObject: a world object that takes up room: a collision box tested against the walls
// of the local height map and the boxes of other solid objects, an optional motion
// (PhysicsComponent), contact damage, and the path-grid cell it blocks while it stands in view.
// Scenery, creatures, loot, spell effects and particles derive from it.
//
// Files: collidable_object.cpp (update, reset, path-grid cell), collidable_collide.cpp (the
// collision test). Main thread, inside the update walk.
#pragma once

#include <memory>

#include "world/objects/physics_component.h"
#include "world/objects/sprite.h"

class CollidableObject : public Sprite {
 public:
  // During the update walk, code that changes another object's width or height loosens it first,
  // as a move does (Sprite::x).
  int width = 0, height = 0;  // half the collision box's width and height around (x, y), pixels
  int solid = 1;              // others collide with it, and it blocks its path-grid cell
  int fixed = 0;              // never tests collisions itself (scenery)
  int onlyLiving = 0;         // collides only with creatures
  int navHoleX = -1, navHoleY = -1;            // the path-grid cell it blocks; -1: none
  float navHoleShiftX = 0, navHoleShiftY = 0;  // from its position to that cell, pixels
  int collideU = 0, collideD = 0, collideL = 0, collideR = 0;  // sides blocked at the last test
  Sprite* collideSprite = nullptr;            // the object touched at the last test (not owned)
  int collidable = 1;                         // tests collisions at all
  std::shared_ptr<PhysicsComponent> physics;  // nullptr: it does not move by itself
  int tileHeightOffset = 0;                   // levels added to the walking level for the wall test
  int hurtOnCollide = 0;                      // touching a destructible object damages it
  float phyDamage = 0, stnDamage = 0, posDamage = 0, negDamage = 0;  // contact damage by channel
  CollidableObject* cantHurt = nullptr;  // one object it never collides with (a thrower; not owned)

  void addPhysics();  // gives it a PhysicsComponent
  void doPhysics();   // one step of its component, when it has one
  // Frees the path-grid cell it blocked (players block none), giving the cell back its terrain
  // value: open where the ground is at the walking level, blocked otherwise.
  virtual void removeNavGraphHole();
  // In view and solid: blocks the path-grid cell under its position plus (navHoleShiftX,
  // navHoleShiftY) (players block none; a cell outside the 96 x 96 grid is not written).
  virtual void placeNavGraphHole();
  virtual int localMapAt(int x, int y);  // 0
  // One cell of the path grid, by local-map cell: blocked, or given back the value its ground
  // alone gives it (open at the walking level, blocked otherwise). A cell outside the 96 x 96 grid,
  // or any cell while the grid is not built, is left alone.
  static void blockPathCell(int cx, int cy);
  static void freePathCell(int cx, int cy);
  // The collision test: clears the side flags and collideSprite, then (unless it is out of view,
  // not collidable or fixed) sets collideL/R/U/D for each side whose two probe points, 3 pixels in
  // from the box's corners, lie on local-map cells higher than the walking level plus
  // tileHeightOffset, and for each side where a solid object's position lies in the 6-pixel band
  // just outside the two boxes' touching edge. A side already blocked is not tested again; each
  // object contact sets collideSprite and, with hurtOnCollide, hurts a destructible object once.
  // Walks the objects of Sprite::sprites near its box, in list order (Sprite::neighbours).
  void collide();

  // removeNavGraphHole; in view also collide, doPhysics and placeNavGraphHole. Subtypes call it
  // first in their own update.
  void update() override;
  void reset() override;  // Sprite's reset, then collidable again
  // Frees the path-grid cell it blocks, then leaves the world as every object does.
  void leaveWorld() override;
  CollidableObject* asCollidable() override { return this; }
  bool inNeighbourGrid() const override { return true; }

  // ---- What collision asks of creatures (the creatures library's Creature overrides these) ----
  // Whether a spell effect owned by owner may touch this object now: for a creature, not in the
  // middle of a roll (roll below 0.15 or above 0.95), recoil below 0.75, and testHurtAble(owner).
  virtual bool touchableBySpellOf(const Sprite* /*owner*/) const { return true; }
  // Whether this object faces sprite (a creature's facingSprite(sprite, 1)); a hit on a creature
  // that does not face its source cannot be blocked.
  virtual bool facesSprite(const Sprite& /*sprite*/) const { return true; }
};
