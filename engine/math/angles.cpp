/*
 * Degree trigonometry computed in double and rounded to float once. Sin and Cos first ask
 * QuarterTurns whether the angle is a whole number of quarter turns and, if so, answer from a
 * four-entry table; the inverse functions convert their radian result to degrees.
 */
#include "engine/math/angles.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// Quadrant 0..3 of an angle that is a whole multiple of 90 degrees, or -1 for any other angle.
int QuarterTurns(double degrees) {
  const double turns = degrees / 90.0;
  if (!std::isfinite(turns) || turns != std::floor(turns)) return -1;
  const double q = std::fmod(turns, 4.0);
  // fmod keeps the sign, so -90 gives turns -1 and q -1, which becomes 3, and Sin answers -1.
  return static_cast<int>(q < 0 ? q + 4.0 : q);
}

}  // namespace

float Sin(float degrees) {
  static constexpr float kExact[4] = {0.0f, 1.0f, 0.0f, -1.0f};
  const int q = QuarterTurns(degrees);
  if (q >= 0) return kExact[q];
  return static_cast<float>(std::sin(degrees * kRadPerDeg));
}

float Cos(float degrees) {
  static constexpr float kExact[4] = {1.0f, 0.0f, -1.0f, 0.0f};
  const int q = QuarterTurns(degrees);
  if (q >= 0) return kExact[q];
  return static_cast<float>(std::cos(degrees * kRadPerDeg));
}

float ATan(float value) {
  return static_cast<float>(std::atan(static_cast<double>(value)) * kDegPerRad);
}

float ATan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)) *
                            kDegPerRad);
}

float ACos(float value) {
  return static_cast<float>(std::acos(static_cast<double>(value)) * kDegPerRad);
}
