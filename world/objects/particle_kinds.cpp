// Particle: the set-up by kind (graphic, look and motion).
#include <string_view>

#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/random.h"
#include "world/objects/particle.h"

namespace {

// A magnitude Rnd(lo, hi) with a random sign: plus when Rand(1, 2) answers 1.
float signedRnd(float lo, float hi) {
  const float magnitude = platform::Rnd(lo, hi);
  return platform::Rand(1, 2) == 1 ? magnitude : -magnitude;
}

// Additive blending one time in n, alpha blending otherwise.
int sometimesAdditive(int n) { return platform::Rand(1, n) == 1 ? 3 : 1; }

}  // namespace

void Particle::init() {
  collidable = 1;
  fixed = 0;
  solid = 0;  // particles block nothing, and nothing collides with them
  dead = 0;
  shrink = 1;
  xv = yv = vv = 0;
  timer = 1;
  alpha = 1;
  yshift = zshift = 0;
  blend = 1;
  fx = 17;

  const std::string_view k = particleKind;
  if (k == "SmallFoliage") {
    setGraphic("SmallDestructibleScenery", 16, 16, 0, 0, 1);
    yshift = -0.4f;
    zshift = 0.2f;
    xv = signedRnd(0.5f, 1.5f);
    yv = signedRnd(0.25f, 1);
    vv = platform::Rnd(0.1f, 0.3f);
    rv = platform::Rnd(-1, 1);
    heavy = 1;
    friction = 0.96f;
    lifetime = 3.5f + platform::Rnd(0, 1.5f);
  } else if (k == "NegativeCross") {
    setGraphic("NegativeBall", 16, 16, 0, 2, 1);
    blend = sometimesAdditive(4);
    alpha = platform::Rnd(0.07f, 0.17f);
    fx = 9;
    yshift = -0.4f;
    zshift = 0.2f;
    xs *= platform::Rnd(1.5f, 2.5f);
    ys *= platform::Rnd(1.5f, 2.5f);
    xv = signedRnd(0.5f, 0.65f);
    yv = signedRnd(0.5f, 0.65f);
    vv = platform::Rnd(-0.1f, 0.1f);
    rv = platform::Rnd(-10, 10);
    heavy = 0;
    friction = 0.99f;
    lifetime = 3.7f;
    width = height = 1;
  } else if (k == "NegativeSparkle") {
    setGraphic("Sparkles", 16, 16, 0, 2, 1);
    blend = sometimesAdditive(4);
    alpha = platform::Rnd(0.7f, 0.9f);
    fx = 9;
    xv = signedRnd(0.5f, 3.5f);
    yv = signedRnd(0.5f, 3.5f);
    vv = platform::Rnd(-0.1f, 0.1f);
    heavy = 0;
    friction = 0.9f;
    lifetime = 0.7f;
    width = height = 1;
  } else if (k == "PhysicalSparkle") {
    setGraphic("Sparkles", 16, 16, 0, 2, 1);
    blend = 3;
    alpha = 0.75f;
    fx = 9;
    xv = signedRnd(1.5f, 3);
    yv = signedRnd(1.5f, 3);
    vv = platform::Rnd(-0.1f, 0.1f);
    heavy = 0;
    friction = 0.97f;
    lifetime = platform::Rnd(0.3f, 0.35f);
    collidable = 0;
    width = height = 1;
  } else if (k == "Dust") {
    setGraphic("Sparkles", 16, 16, 0, 2, 1);
    alpha = 0.9f;
    yshift = -0.4f;
    zshift = -0.2f;
    xv = signedRnd(0.05f, 0.083f);
    yv = signedRnd(0.05f, 0.083f);
    vv = 0;
    heavy = 0;
    friction = 0.93f;
    lifetime = 0.55f;
    shrink = 0;
    collidable = 0;
    width = height = 1;
  } else if (k == "HealingSparkle") {
    setGraphic("Sparkles", 16, 16, 0, 2, 1);
    blend = sometimesAdditive(8);
    alpha = 0.7f;
    fx = 9;
    vv = platform::Rnd(0.16f, 0.245f) / 8;
    heavy = 0;
    friction = 0.9f;
    lifetime = 0.6f;
    width = height = 1;
  } else if (k == "SmallWideDestructibleScenery" || k == "SmallTallDestructibleScenery") {
    // The scenery's own sheet: the kind is the graphic's name.
    setGraphic(k, 32, 32, 0, 0, 1);
    xv = signedRnd(0.5f, 1.5f);
    yv = signedRnd(0.5f, 1.5f);
    vv = platform::Rnd(0.1f, 0.3f);
    rv = 0;
    heavy = 1;
    friction = 0.97f;
    lifetime = 5 + platform::Rnd(0, 4.5f);
  } else if (k == "NegativeCylinder") {
    if (!ent) {
      ent = CreateCylinder(12, 0);  // open, 12 segments
      setTexture("MagicCylinders", 16, 16, 0, 2);
      ScaleTexture(entTexture, 1.0f / 6, 1);  // the texture runs six times around
    }
    alpha = 0;
    fx = 25;
    yshift = -0.4f;
    lifetime = 10;
  } else {
    // No such kind: a sparkle that only fades, never a particle without an entity.
    setGraphic("Sparkles", 16, 16, 0, 2, 1);
  }

  EntityAlpha(ent, alpha);
  EntityBlend(ent, blend);
  EntityFX(ent, fx);
}
