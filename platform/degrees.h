// Degree trigonometry in float, for every library (the engine's Sin and Cos of engine/math/angles.h
// are its own: they compute in double and are exact at quarter turns). Each conversion multiplies
// by pi first and divides by 180 after, the order the game's headings and pulses were tuned with.
#pragma once

#include <cmath>
#include <numbers>

namespace platform {

inline float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
inline float degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }
inline float degSin(float degrees) { return std::sin(radians(degrees)); }
inline float degCos(float degrees) { return std::cos(radians(degrees)); }
inline float degTan(float degrees) { return std::tan(radians(degrees)); }

}  // namespace platform
