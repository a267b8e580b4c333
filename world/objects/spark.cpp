#include "world/objects/spark.h"

#include <algorithm>

#include "engine/handles.h"
#include "platform/text.h"
#include "world/objects/particle.h"
#include "world/program_state.h"

namespace {

constexpr float AGE_STEP = 0.06f;
constexpr float LIFE = 1.3f;

struct Glow {
  int startFrame;
  float r, g, b;
};
constexpr Glow kGlows[] = {{0, 255, 205, 0}, {8, 255, 0, 0}, {16, 0, 0, 255}, {24, 255, 255, 255}};

}  // namespace

Spark::Spark() {
  setGraphic("Impacts", 16, 16, 0, 2, 1);
  EntityFX(ent, 25);
  EntityAlpha(ent, 0.9f);
}

void Spark::update() {
  timer += AGE_STEP;
  if (timer > LIFE) {
    // The walks skip it from now on, so nothing else would take its last frame off the screen.
    dead = 1;
    if (ent) HideEntity(ent);
    return;
  }
  f = platform::ToInt(double(float(startFrame) + timer * 4));
}

void Spark::sparkEmit() {
  Particle::make("PhysicalSparkle", 6, x, y, platform::ToInt(double(vertical) + 0.5),
                 startFrame + 9, startFrame + 11, nullptr);
  emitted = 1;
}

float Spark::glowAlpha(float timer) {
  // Past a timer of 1 the fading line would go negative: the glow is out, not inverted.
  return std::clamp(0.4f * (1 - timer), 0.0f, 1.0f);
}

void Spark::draw2D() {
  Sprite::draw2D();
  if (dead == 1 || !emitted || !ent || !cam || !EntityInView(ent, cam)) return;
  for (const Glow& glow : kGlows)
    if (glow.startFrame == startFrame)
      drawAura(glow.r, glow.g, glow.b, glowAlpha(timer), 1.5f, 0, 0, 0);
}
