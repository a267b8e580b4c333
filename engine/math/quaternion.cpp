/*
 * Converts rotation quaternions (w, x, y, z) into TMatrix rotation parts and Euler angles, and
 * interpolates between two of them. QuatToEuler builds the matrix with QuatToMat and reads pitch,
 * yaw and roll back with ATan2, so it inherits the snapping of tiny elements to zero.
 */
#include "engine/math/quaternion.h"

#include <cmath>

#include "engine/math/angles.h"

void TQuaternion::QuatToMat(float w, float x, float y, float z, TMatrix& m) {
  auto& g = m.grid;
  g[0][0] = 1 - 2 * (y * y + z * z);
  g[0][1] = 2 * (x * y - w * z);
  g[0][2] = 2 * (x * z + w * y);
  g[1][0] = 2 * (x * y + w * z);
  g[1][1] = 1 - 2 * (x * x + z * z);
  g[1][2] = 2 * (y * z - w * x);
  g[2][0] = 2 * (x * z - w * y);
  g[2][1] = 2 * (y * z + w * x);
  g[2][2] = 1 - 2 * (x * x + y * y);
  g[3][3] = 1;
  // The snap covers all 16 elements, so tiny translation values already in m become 0 too.
  for (auto& row : g)
    for (float& v : row)
      if (v > -0.0001f && v < 0.0001f) v = 0;
}

void TQuaternion::QuatToEuler(float w, float x, float y, float z, float& pitch, float& yaw,
                              float& roll) {
  TMatrix m;
  QuatToMat(w, x, y, z, m);
  const auto& g = m.grid;
  pitch = ATan2(g[2][1], std::sqrt(g[2][0] * g[2][0] + g[2][2] * g[2][2]));
  yaw = ATan2(g[2][0], g[2][2]);
  roll = ATan2(g[0][1], g[1][1]);
}

int TQuaternion::Slerp(float a1, float a2, float a3, float a4, float b1, float b2, float b3,
                       float b4, float& c1, float& c2, float& c3, float& c4, float t) {
  if (std::fabs(a1 - b1) < 0.001f && std::fabs(a2 - b2) < 0.001f && std::fabs(a3 - b3) < 0.001f &&
      std::fabs(a4 - b4) < 0.001f) {
    c1 = a1;
    c2 = a2;
    c3 = a3;
    c4 = a4;
    return 1;
  }
  float cosom = a1 * b1 + a2 * b2 + a3 * b3 + a4 * b4;
  // q and -q give the same rotation; negating b makes the dot product non-negative, so the
  // interpolation follows the shorter arc.
  if (cosom <= 0) {
    cosom = -cosom;
    b1 = -b1;
    b2 = -b2;
    b3 = -b3;
    b4 = -b4;
  }
  float scale0, scale1;
  // For nearly equal quaternions sinom is close to zero, so linear weights are used instead of
  // dividing by it.
  if (1 - cosom > 0.0001f) {
    const float omega = ACos(cosom);
    const float sinom = Sin(omega);
    scale0 = Sin((1 - t) * omega) / sinom;
    scale1 = Sin(t * omega) / sinom;
  } else {
    scale0 = 1 - t;
    scale1 = t;
  }
  c1 = scale0 * a1 + scale1 * b1;
  c2 = scale0 * a2 + scale1 * b2;
  c3 = scale0 * a3 + scale1 * b3;
  c4 = scale0 * a4 + scale1 * b4;
  return 0;
}
