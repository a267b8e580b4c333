// SpellEffect: what a cast releases: a negative beam, a negative ball or an arrow, a collidable
// world object that flies straight or steers at a target, hurts what it touches through the
// contact damage of the collision test (its caster is the attacker and is never touched), fades
// out over the last 500 of its timer and leaves particles behind.
//
// Effects are pooled: a spent effect stays in Sprite::sprites as a dead object and the next cast
// takes the first such one again, so a warm pool casts without new objects or textures. A world
// reset drops them all. Never stored.
//
// Files: spell_effect.cpp (construction, the pool, reset, destroy, glow), spell_effect_update.cpp
// (flight, fading, homing, the arrow's strike, the ball's split). Main thread, inside the update
// and draw walks.
#pragma once

#include <memory>

#include "world/objects/collidable_object.h"

class Creature;

class SpellEffect : public CollidableObject {
 public:
  // The effect's timer falls by this much an update; below FADE it fades out.
  static constexpr float TIMER_STEP = 17, FADE = 500;

  float xv = 0, yv = 0;  // velocity, world pixels an update
  float vv = 0;          // set to 0 and not otherwise read
  // The caster: the attacker of its damage, never touched by it. Held until destroy, so an effect
  // whose caster has since left the world still splits and throws its sparks from it.
  std::shared_ptr<Creature> ownedBy;
  // The creature found at the cast, which a homing effect steers at; empty for none.
  std::weak_ptr<Creature> target;
  int spellType = 0;  // 0 beam, 1 ball, 2 arrow
  // Flying speed used when the effect steers; for an arrow that has struck, 0 and below counts the
  // updates since it struck (0.01 an update).
  float speed = 0;
  float timer = 0;       // remaining life; falls by 17 an update; the effect fades below 500
  int homing = 0;        // 1: the effect steers at target every update
  float alpha = 1;       // opacity before the fade
  float collideZ = 0;    // height at which an arrow struck
  float oNegDamage = 0;  // the negative damage the fade starts from

  // 16 x 16 frames, a 4 x 4 box, not solid, hurting on contact, with a motion; unstored.
  SpellEffect();

  // A ready effect of a spell type (0 to 2) cast by caster: the first dead effect of
  // Sprite::sprites made fresh, or a new one; heading along the caster's facing (or facing when
  // it is 0 to 3), the type's graphic, damage, size, speed, timer and homing.
  static std::shared_ptr<SpellEffect> make(Creature& caster, int type, int facing = -1);

  // Once an update while alive: the collision test with its contact damage and the motion; out of
  // view it dies. Then the flight, the timer and the fade (opacity and negative damage fall with
  // the timer below 500; at 0 it dies), the homing turn, and the type's own step.
  void update() override;
  // Turns the heading one degree toward the target while it lies less than 120 degrees off, then
  // sets the velocity from the heading at the effect's speed. Nothing without a target.
  void homeOnTarget();
  // A ball that struck something early in its life leaves two smaller balls cast by its caster,
  // turned 25 degrees to either side, which pass through the creature it struck.
  void split();
  // The editor's label; a living beam or ball in the camera's view glows blue, fading with it.
  void draw2D() override;
  void reset() override;    // dead, hidden, and marked kill: a world reset drops effects
  void destroy() override;  // forgets caster and target and frees the entity

  bool isSpellEffect() const override { return true; }
  Sprite* owner() const override;

 private:
  void die();  // dead, entity hidden
  void updateBeam();
  void updateBall();
  void updateArrow();
};
