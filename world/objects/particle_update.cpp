// Particle: the update (life, motion, bounces, fading), trails, the casting cylinder and its glow.
#include <algorithm>
#include <cmath>

#include "engine/handles.h"
#include "platform/clock.h"
#include "platform/degrees.h"
#include "platform/random.h"
#include "platform/text.h"
#include "world/objects/particle.h"
#include "world/program_state.h"

namespace {

constexpr float MOVE = 0.8f;          // part of the velocity moved each update
constexpr float GROUND_DRAG = 0.05f;  // extra friction of a heavy particle on the ground
constexpr float GRAVITY = 0.02f;

bool isEngineSprite(const std::shared_ptr<TEntity>& entity) {
  return entity && EntityClass(entity) == "Sprite";
}

}  // namespace

void Particle::update() {
  CollidableObject::update();
  if (dead == 1) {
    collidable = 0;
    if (ent) HideEntity(ent);
    return;
  }
  if (ent) ShowEntity(ent);

  timer = std::max(0.0f, timer - 0.02f / lifetime);
  if (timer <= 0) {
    dead = 1;
    if (ent) HideEntity(ent);
    return;
  }

  x += xv * MOVE;
  y += yv * MOVE;
  vertical += vv;
  const float drag = heavy && vertical <= 0.1f ? GROUND_DRAG : 0;
  if (friction < 1) {
    xv *= friction - drag;
    yv *= friction - drag;
    vv *= friction - 0.03f;
  }
  if (heavy) vv -= GRAVITY;
  r += rv;
  if (isEngineSprite(ent)) RotateSprite(ent, r);

  // A blocked side throws the particle back by twice its step, and it bounces off.
  if ((xv > 0 && collideR) || (xv < 0 && collideL)) {
    x -= 2 * xv;
    xv *= -0.95f;
  }
  if ((yv < 0 && collideU) || (yv > 0 && collideD)) {
    y -= 2 * yv;
    yv *= -0.95f;
  }
  if (vertical < 0) {
    vertical = 0;
    vv *= -0.3f;
    if (vv < 0.1f) vv = 0;
  }

  if (particleKind == "HealingSparkle") {
    f = platform::ToInt(4 + std::min(3.0f, 4 * (1 - timer)));
  } else if (particleKind == "NegativeCross") {
    if (timer < 0.5f) parent.reset();
  } else if (particleKind == "Dust") {
    f = platform::ToInt(float(startFrame) + std::min(3.0f, 4 * (1 - timer)));
  } else if (particleKind == "PhysicalSparkle") {
    if (timer > 0.85f) trail(0.8f);
  } else if (particleKind == "NegativeCylinder") {
    updateCylinder();
  }

  if (const auto p = parent.lock()) {
    x = p->x;
    y = p->y;
    vertical = p->vertical;
  }

  if (timer < 0.5f) {
    if (ent) EntityAlpha(ent, 2 * timer * alpha);
    if (shrink) {
      // Compounds every update, so the sprite shrinks fast towards its end.
      xs *= 2 * timer;
      ys *= 2 * timer;
    }
  } else if (ent) {
    EntityAlpha(ent, alpha);
  }
}

void Particle::updateCylinder() {
  const auto caster = parent.lock();
  // Without a creature to sit on, or once the cast is over, it turns invisible and ends at the
  // next update.
  if (!caster || !caster->isCreature() || caster->moveTimer() < 0.5f) {
    timer = 0.001f;
    alpha = 0;
    return;
  }
  const float v = (caster->moveTimer() - 0.5f) * 2;
  if (v > 0.5f && v < 0.75f) {
    for (int k = 0; k < 3; ++k) {
      const float angle = (v + 0.2f * float(k)) * 1080;
      const auto q = make("NegativeSparkle", 1, x + platform::degSin(angle) * 16,
                          y + platform::degCos(angle) * 16, platform::ToInt(double(vertical)),
                          platform::Rand(0, 3), platform::Rand(0, 3), nullptr);
      q->heavy = 0;
      q->vv = 0.07f;
      q->xv = q->yv = 0;
      q->friction = 0.99f;
      q->lifetime = 1;
      q->alpha *= 0.7f;
      q->timer = 0.6f;
    }
  }
  if (ent) {
    TurnEntity(ent, 0, 12 * v, 0, 0);
    const float s = 0.8f * std::max(1.2f, 0.8f + v);
    ScaleEntity(ent, s, 0.5f, s, 0);
  }
  // The cast counts down, so v falls: above 0.8 the cylinder fades in, reaching 0.8 at v = 0.8,
  // then fades out with v towards the end of the cast.
  alpha = v <= 0.8f ? v : std::max(0.0f, 4 * (1 - v));
  f = (platform::MilliSecs() / 70 % 4 + 4) % 4;  // 70 ms a frame, four frames
}

void Particle::trail(float k) {
  const float steps[] = {0.5f, 1, 2};
  float factor = k;
  for (const float s : steps) {
    const auto q = make(particleKind, 1, x, y, platform::ToInt(double(vertical)), f, f, nullptr);
    q->xv = xv;
    q->yv = yv;
    q->vv = vv;
    q->rv = rv;
    q->r = r;
    q->x -= q->xv * s;
    q->y -= q->yv * s;
    q->vertical -= q->vv * s;
    q->timer = timer;
    q->lifetime = lifetime;
    q->alpha = alpha * factor;
    if (q->ent) EntityBlend(q->ent, 1);  // its blend field keeps the kind's value
    factor *= k;
  }
}

void Particle::draw2D() {
  Sprite::draw2D();
  if (!isInView()) return;
  if (particleKind == "NegativeCylinder" && dead == 0 && ent && cam && EntityInView(ent, cam))
    drawAura(0, 50, 255, alpha * 0.5f, 3, 0, 0, 0);
}
