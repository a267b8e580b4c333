/*
 * Draws a wall torch that steps through four frames by the millisecond clock and, while lit and in
 * view, adds two tinted auras whose strength fades with camera distance and flickers. draw2D
 * gathers the clock, four random draws and the distance, and torchGlows turns them into the two
 * Glow values without calling the platform.
 */
#include "world/scenery/wall_torch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "world/program_state.h"

namespace {

float degSin(float degrees) { return std::sin(degrees * std::numbers::pi_v<float> / 180); }

}  // namespace

WallTorch::WallTorch() {
  texWidth = texHeight = 16;
  vertical = 2.4f;
  zshift = 0.36f;
  yshift = -0.02f;
  f = 0;
  frameOffset = 5;
  viewMode = 2;
  store = 1;
}

// The frame advances every 100 ms: at 1234 ms, 12 % 4 picks frame 0.
void WallTorch::update() { f = platform::MilliSecs() / 100 % 4; }

std::array<WallTorch::Glow, 2> WallTorch::torchGlows(float distance, int ms, float r1, float r2,
                                                     float r3, float r4) {
  const float d = std::max(0.0f, distance - 16);
  // Fade factor: distance 40 gives d 24 and k 0.75, while 16 or less gives 1.75, capped at 1.5.
  const float k = std::min((42 - d) / 24, 1.5f);
  const float a = (0.8f + 0.4f * std::fabs(degSin((float(ms) + 300 * r1) / 4))) * k;
  const float b = (0.7f + 0.3f * std::fabs(degSin((float(ms) + 500 * r3) / 3))) * k;
  return {{{255, 205, 60, std::clamp(0.2f + 0.1f * r2 + 0.4f * a, 0.0f, 1.0f),
            0.5f + 0.05f * r2 + 0.4f * a, 1.8f * a},
           {255, 105, 40, std::clamp(0.1f + 0.1f * r4 + 0.2f * b, 0.0f, 1.0f),
            0.5f + 1.5f * b + 0.05f * r4, b / 4}}};
}

void WallTorch::draw2D() {
  Sprite::draw2D();
  if (!lit || !isInView() || !ent || !cam) return;
  const int ms = platform::MilliSecs();
  const float r1 = platform::Rnd(), r2 = platform::Rnd(), r3 = platform::Rnd(),
              r4 = platform::Rnd();
  for (const Glow& glow : torchGlows(EntityDistance(ent, cam), ms, r1, r2, r3, r4))
    drawAura(glow.r, glow.g, glow.b, glow.alpha, glow.scale, glow.inner, 0, -32);
}
