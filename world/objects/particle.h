// Particle: a short-lived world object that only shows an effect (chips and leaves of cut scenery,
// dust, sparkles of hits, healing and spells, drifting crosses, the cylinder around a casting
// creature). Its kind, one of a closed set of names, fixes its graphic, motion, life and blending.
//
// Particles are pooled by kind: a finished particle stays in Sprite::sprites (skipped by the
// walks) and in Particle::particles until make starts it again for the same kind; one that was
// neither made nor reused between two world resets is dropped at the second.
//
// Files: particle.cpp (pool, make, reset, destroy), particle_kinds.cpp (the set-up by kind),
// particle_update.cpp (motion, fading, trails, the cylinder, its glow). Main thread; particles are
// made during the update walk and reached by the same walk.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "world/objects/collidable_object.h"

class Particle : public CollidableObject {
 public:
  float xv = 0, yv = 0;  // horizontal velocity; an update moves the particle by 0.8 x it
  float vv = 0;          // vertical velocity, levels an update
  float rv = 0;          // roll speed, degrees an update
  float r = 0;           // roll angle, degrees; never reset (a reused particle goes on from it)
  float timer = 0;       // remaining life: 1 when it starts, 0 when it ends
  float lifetime = 1;    // timer falls by 0.02 / lifetime an update (about 50 x lifetime updates)
  int startFrame = 0, endFrame = 0;  // the frame range given to make
  int heavy = 1;                     // falls, and drags on the ground
  float friction = 0.96f;    // velocities are multiplied by it every update; 1 or more: no damping
  int shrink = 0;            // shrinks while it fades
  std::string particleKind;  // the particle kind (apart from the editor kind Sprite::kind)
  float alpha = 1;           // opacity before fading
  int blend = 1;             // entity blend: 1 alpha, 3 additive
  int fx = 0;                // entity effect bits
  int usedThisReset = 1;     // made or reused since the last world reset
  std::weak_ptr<Sprite> parent;  // the object it sits on: it takes its position every update

  // Every particle that exists, live or finished, in creation order (owning, like Sprite::sprites).
  static inline std::list<std::shared_ptr<Particle>> particles;

  // Makes count particles of kind at (x, y), height vertical, sitting on parent (nullptr: none),
  // and answers the last (nullptr when count < 1). Each is the first finished particle of the same
  // kind in Particle::particles not marked kill, or a new one; it starts at frame (lastFrame -1),
  // or at a random frame of frame .. lastFrame, and is mirrored with even odds. Callers may change
  // the answered particle right after (spell effects shorten its timer). O(particles) a particle.
  static std::shared_ptr<Particle> make(std::string_view kind, int count, float x, float y,
                                        int vertical, int frame, int lastFrame,
                                        const std::shared_ptr<Sprite>& parent);

  Particle();  // not solid (from the start: particles block nothing)

  // The set-up by kind: common values, graphic and look, motion, then entity alpha, blend and
  // effects. A kind of no row gets the sparkle graphic and no motion of its own.
  void init();
  // The collidable update (walls only: particles are not solid), then life, motion, friction,
  // gravity, roll, wall and ground bounces, the kind's own step, the parent's position and the
  // fade (entity alpha, and the shrink, in the last half of its life).
  void update() override;
  float restingRoll() const override { return r; }  // the spin update set holds through the draw
  // Three fainter copies behind the particle along its motion (half a step, one and two steps
  // back; alpha times k, k^2, k^3).
  void trail(float k);
  void draw2D() override;   // the editor's label; a live cylinder's blue glow
  void reset() override;    // finished; marked kill when it was not used since the last reset
  void destroy() override;  // frees the entity and leaves Particle::particles
  // Never solid, never damaged, no creature: no search for neighbours looks for particles, and the
  // neighbour grid leaves them out.
  bool inNeighbourGrid() const override { return false; }

 private:
  void updateCylinder();  // the "NegativeCylinder" step of update
  std::list<std::shared_ptr<Particle>>::iterator poolLink_;
  bool pooled_ = false;
};
