#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int64_t kModulus = 2147483647;  // 2^31 - 1
constexpr int64_t kMultiplier = 48271;
int32_t state = kRandomSeed;

// Advances the state and answers the unit real of the draw, 0 < u < 1.
double nextUnit() {
  state = NextRandomState(state);
  return static_cast<double>(state) / static_cast<double>(kModulus);
}
}  // namespace

int32_t NextRandomState(int32_t s) {
  return static_cast<int32_t>(static_cast<int64_t>(s) * kMultiplier % kModulus);
}

int32_t RandomState() { return state; }

void ResetRandom() { state = kRandomSeed; }

float Rnd(float a, float b) {
  double lo = std::min(a, b), hi = std::max(a, b);
  return static_cast<float>(lo + nextUnit() * (hi - lo));
}

int Rand(int a, int b) {
  int64_t lo = std::min(a, b), hi = std::max(a, b);
  int64_t span = hi - lo + 1;
  // u < 1, so the floor stays below span even for the widest range.
  auto step = static_cast<int64_t>(std::floor(nextUnit() * static_cast<double>(span)));
  return static_cast<int>(lo + std::min(step, span - 1));
}

}  // namespace platform
