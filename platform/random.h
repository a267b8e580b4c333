// The program's one random generator: Park-Miller minimal standard (multiplier 48271,
// modulus 2^31 - 1). The state is 0x1234 at launch and never reseeded, so every run
// draws the same sequence. Main thread only.
//
// Each draw advances the state once: state = state * 48271 mod 2147483647 (the state stays
// in 1 .. 2147483646). The unit real u of a draw is state / 2147483647, so 0 < u < 1.
#pragma once

#include <cstdint>

namespace platform {

// ---- Draws ----
float Rnd(
    float a = 1,
    float b = 0);  // a real from the lower bound up to the upper one, bounds in either order: lo +
                   // u * (hi - lo) in double, then rounded to float (may reach hi); Rnd() is 0..1
int Rand(int a, int b = 1);  // an integer, both bounds included, either order: lo + floor(u * (hi -
                             // lo + 1)); Rand(n) is 1..n (Rand(0) is 0..1)

// ---- State ----
constexpr int32_t kRandomSeed = 0x1234;  // the state at launch
int32_t NextRandomState(int32_t state);  // one Park-Miller step, pure
int32_t RandomState();                   // the current state (test hook)
void ResetRandom();  // back to the launch state (test hook; the program never calls it)

}  // namespace platform
