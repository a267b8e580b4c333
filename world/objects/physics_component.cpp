#include "world/objects/physics_component.h"

#include <algorithm>
#include <cmath>

#include "world/objects/collidable_object.h"
#include "world/objects/particle.h"

namespace {

constexpr float STOP_SPEED = 0.3f;    // below this |xv| + |yv| the object stops
constexpr float SINK = 0.1f;          // a resting object above the ground sinks this much a step
constexpr float DUST_SPEED = -0.15f;  // landing faster than this raises dust
constexpr float MIN_BOUNCE = 0.08f;   // a bounce slower than this is none

}  // namespace

std::shared_ptr<PhysicsComponent> PhysicsComponent::Create(CollidableObject& object) {
  object.physics = std::make_shared<PhysicsComponent>(object);
  return object.physics;
}

void PhysicsComponent::update() {
  CollidableObject& o = *parent;
  const float damping = friction - weight * 0.01f;
  if (xv != 0 || yv != 0) {
    xv *= damping;
    yv *= damping;
    if ((xv < 0 && o.collideL) || (xv > 0 && o.collideR)) xv = -xv * bounce;
    if ((yv < 0 && o.collideU) || (yv > 0 && o.collideD)) yv = -yv * bounce;
    if ((xv > 0 && !o.collideR) || (xv < 0 && !o.collideL)) o.x += xv;
    if ((yv > 0 && !o.collideD) || (yv < 0 && !o.collideU)) o.y += yv;
    if (std::fabs(xv) + std::fabs(yv) < STOP_SPEED) xv = yv = 0;
  }

  if (zv == 0) {
    if (o.vertical > 0) o.vertical = std::max(0.0f, o.vertical - SINK);
    return;
  }
  zv = zv * damping - heavy * (weight + 0.5f);
  o.vertical += zv;
  if (o.vertical < 0 && zv < 0) {
    if (zv < DUST_SPEED) Particle::make("Dust", 1, o.x, o.y, 0, 20, -1, nullptr);
    zv = -zv * bounce * 0.75f;
    if (zv < MIN_BOUNCE) zv = 0;
    o.vertical = 0;
  }
}
