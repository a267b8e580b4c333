// DestructibleObject: a collidable object that can take damage. hurt is the one entry point of all
// damage in the game (weapon hits, spell effects, rolling creatures against small scenery,
// contact damage); creatures and scenery override it. Main thread.
#pragma once

#include "world/objects/collidable_object.h"

class DestructibleObject : public CollidableObject {
 public:
  int destructible = 1;  // it can still be damaged; broken scenery clears it

  // Damage from attacker (the creature behind the blow, as a world object; nullptr for none) in
  // the four channels physical, stun, positive and negative; unblockable set when the target does
  // not face the blow. Answers what the type makes of it; nothing happens here and it answers 0.
  virtual int hurt(Sprite* attacker, float physical, float stun, float positive, float negative,
                   int unblockable);

  void reset() override;  // the collidable reset, then destructible again
};
