// PhysicsComponent: the motion of a collidable object that is thrown, knocked or falls: a
// horizontal velocity slowed by friction and reversed at the walls its object found blocked, and a
// vertical velocity pulled down by gravity that bounces on landing. Loot and spell effects carry
// one (CollidableObject::addPhysics). Main thread, inside the update walk.
#pragma once

#include <memory>

class CollidableObject;

class PhysicsComponent {
 public:
  float xv = 0, yv = 0;      // horizontal velocity, world pixels an update
  float zv = 0;              // vertical velocity, levels an update
  float bounce = 0.8f;       // part of the velocity kept, reversed, at a wall or a landing
  float heavy = 0.017f;      // gravity
  float friction = 0.975f;   // each update the velocities are multiplied by
  float weight = 0.5f;       //   friction - weight * 0.01 (0.97 with these values)
  CollidableObject* parent;  // the object it moves; it owns this component

  // A new component moving object, stored in object.physics (replacing any it had).
  static std::shared_ptr<PhysicsComponent> Create(CollidableObject& object);
  explicit PhysicsComponent(CollidableObject& object) : parent(&object) {}

  // One step of motion, read against the wall flags of the parent's last collision test:
  // horizontally friction, bounce off a blocked side, the move, and a stop below a speed of 0.3
  // (|xv| + |yv|); vertically the sink of a resting object towards the ground, or gravity and the
  // landing (a puff of "Dust" when it lands faster than 0.15, then a bounce of 0.75 x bounce of
  // the speed, none below 0.08).
  void update();
};
