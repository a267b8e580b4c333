// TVector: a 3-float vector with arithmetic and the two angle helpers.
//
// A plain value: operations that answer a vector answer a new one; only Normalize and
// SetLength change the vector in place. Angles are degrees, in the engine's public
// (left-handed) space: x right, y up, z forward.
#pragma once

class TVector {
 public:
  static constexpr int EPSILON = 0;  // tolerance of Compare

  float x = 0, y = 0, z = 0;

  TVector() = default;
  TVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static TVector Create(float x, float y, float z) { return TVector(x, y, z); }
  TVector Copy() const { return *this; }

  TVector Add(const TVector& v) const { return {x + v.x, y + v.y, z + v.z}; }
  TVector Subtract(const TVector& v) const { return {x - v.x, y - v.y, z - v.z}; }
  TVector Multiply(float s) const { return {x * s, y * s, z * s}; }
  TVector Divide(float s) const { return {x / s, y / s, z / s}; }
  float Dot(const TVector& v) const { return x * v.x + y * v.y + z * v.z; }
  TVector Cross(const TVector& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }

  void Normalize();  // in place: each component times 1 / length (a zero vector gives NaN)
  float Length() const;
  float SquaredLength() const { return x * x + y * y + z * z; }
  int SetLength(float len);  // Normalize, then times len; answers 0

  // 1 / -1 by the first of x, y, z that differs by more than EPSILON; 0 only when all are equal.
  int Compare(const TVector& other) const;

  static float VectorYaw(float x, float y, float z);  // ATan2(-x, z): (1, 0, 0) gives -90
  static float VectorPitch(float x, float y,
                           float z);  // up -90, down 90, level 0 (snapped within 1e-4)
};
