// TQuaternion: rotation quaternions for animation and model reading.
//
// Components (w, x, y, z); the operations are static and take the components as arguments.
// Matrices follow TMatrix's layout (rows are axes, right-handed space); angles are degrees.
#pragma once

#include "engine/math/matrix.h"

class TQuaternion {
 public:
  float w = 0, x = 0, y = 0, z = 0;

  // Writes the rotation into m's 3x3 part and [3][3] = 1, keeping m's other elements; then
  // every element within (-1e-4, 1e-4) becomes 0.
  static void QuatToMat(float w, float x, float y, float z, TMatrix& m);
  // Pitch, yaw and roll (degrees) of the rotation, read from the matrix QuatToMat builds.
  static void QuatToEuler(float w, float x, float y, float z, float& pitch, float& yaw,
                          float& roll);
  // Spherical interpolation from a to b at t into c. Answers 1 when a and b are within 0.001
  // in every component (c = a), else 0. Takes the short way round (b negated when a . b <= 0).
  static int Slerp(float a1, float a2, float a3, float a4, float b1, float b2, float b3, float b4,
                   float& c1, float& c2, float& c3, float& c4, float t);
};
