// Particle: the pool, make, reset and destroy.
#include "world/objects/particle.h"

#include "engine/commands.h"
#include "platform/random.h"

Particle::Particle() {
  width = height = 4;
  solid = 0;
  // Drawn no lower than the walking level, whatever the ground under it.
  maxTileHeight = 4;
}

std::shared_ptr<Particle> Particle::make(std::string_view kind, int count, float x, float y,
                                         int vertical, int frame, int lastFrame,
                                         const std::shared_ptr<Sprite>& parent) {
  std::shared_ptr<Particle> answer;
  for (int n = 0; n < count; ++n) {
    // From the head every time, so one call never takes the same particle twice.
    std::shared_ptr<Particle> p;
    for (const auto& candidate : particles)
      // One taken out of the world object list would never be updated or drawn again.
      if (candidate->dead == 1 && candidate->kill == 0 && candidate->particleKind == kind &&
          candidate->link.linked()) {
        p = candidate;
        p->usedThisReset = 1;
        break;
      }
    if (!p) {
      p = Sprite::New<Particle>();
      p->poolLink_ = particles.insert(particles.end(), p);
      p->pooled_ = true;
    }
    p->x = x;
    p->y = y;
    p->vertical = float(vertical);
    p->f = frame;
    p->startFrame = frame;
    p->dead = 0;
    p->particleKind = std::string(kind);
    p->parent = parent;
    p->init();
    if (platform::Rnd(0, 1) > 0.5f) p->xs = -p->xs;
    if (lastFrame == -1) {
      p->endFrame = p->startFrame;
    } else {
      p->endFrame = lastFrame;
      p->f = platform::Rand(frame, lastFrame);
    }
    answer = p;
  }
  return answer;
}

void Particle::reset() {
  CollidableObject::reset();
  dead = 1;
  if (usedThisReset == 0) kill = 1;
  usedThisReset = 0;
  if (ent) HideEntity(ent);
}

void Particle::destroy() {
  Sprite::destroy();
  if (pooled_) {
    pooled_ = false;
    particles.erase(poolLink_);  // may drop the last reference: nothing of this is used after
  }
}
