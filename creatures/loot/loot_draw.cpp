// Loot: the offer to the nearest player and the glow, in the 2D pass.
#include <algorithm>
#include <cmath>

#include "creatures/loot/loot.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/clock.h"

namespace {

// The sine of an angle in degrees, reduced first: the glow's phase grows with the position into
// the millions of degrees, where a float angle would lose the twinkle.
float degSin(double degrees) {
  return float(std::sin(std::fmod(degrees, 360.0) * 3.14159265358979323846 / 180));
}

}  // namespace

void Loot::draw2D() {
  // The editor's label first, so that a loot can be pointed at and chosen on the object page.
  Sprite::draw2D();
  if (!isInView() || item() == ParameterSlots::NONE) return;

  // It hurts what it touches only while it flies fast.
  hurtOnCollide = std::fabs(physics->xv) + std::fabs(physics->yv) >= 0.5f ? 1 : 0;

  // Lying still it glows, each item twinkling in its own phase.
  if (physics->xv == 0 && physics->yv == 0 && dead == 0 && ent) {
    MoveEntity(ent, 0, -0.3f, 0);
    const double phase = 200.0 * x + 200.0 * y + double(platform::MilliSecs() / 10);
    drawAura(255, 225, 100, 0.5f * std::max(0.5f, degSin(phase)), 0.8f, 1, 0, 0);
    MoveEntity(ent, 0, 0.3f, 0);
  }
}
