/*
 * Out-of-line TVector operations: the length and normalising, a lexicographic comparison, and the
 * yaw and pitch of a direction, both angles going through the engine's ATan2.
 */
#include "engine/math/vector.h"

#include <cmath>

#include "engine/math/angles.h"

void TVector::Normalize() {
  const float inv = 1.0f / Length();
  x *= inv;
  y *= inv;
  z *= inv;
}

float TVector::Length() const { return std::sqrt(SquaredLength()); }

int TVector::SetLength(float len) {
  Normalize();
  x *= len;
  y *= len;
  z *= len;
  return 0;
}

int TVector::Compare(const TVector& other) const {
  // x decides first, then y, then z: (1, 5, 0) against (0, 9, 9) answers 1. With EPSILON 0, any
  // difference at all counts.
  if (x - other.x > EPSILON) return 1;
  if (other.x - x > EPSILON) return -1;
  if (y - other.y > EPSILON) return 1;
  if (other.y - y > EPSILON) return -1;
  if (z - other.z > EPSILON) return 1;
  if (other.z - z > EPSILON) return -1;
  return 0;
}

float TVector::VectorYaw(float x, float y, float z) { return ATan2(-x, z); }

float TVector::VectorPitch(float x, float y, float z) {
  const float pitch = ATan2(std::sqrt(x * x + z * z), y) - 90.0f;
  return (pitch > -0.0001f && pitch < 0.0001f) ? 0.0f : pitch;
}
