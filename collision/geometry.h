// The collision library's small geometry kit: vectors, lines, boxes, 3x3 matrices, affine
// transforms, a quaternion helper and the fixed pools of temporaries that let the collision
// tests run without allocating.
//
// Space: whatever space the caller hands in (the engine passes its public left-handed space).
// Every value is a 32-bit float and every operation is evaluated in the order written here; the
// library is built with -ffp-contract=off so that ties and tolerances come out the same on
// every machine. Nothing here guards against division by zero: callers check for non-finite
// results where it matters.
#pragma once

#include <cmath>
#include <limits>

namespace collision {

inline constexpr float PI = 3.1415927f;
inline constexpr float TWOPI = 6.2831855f;
inline constexpr float HALFPI = 1.5707964f;
inline constexpr float QUARTERPI = 0.7853982f;

struct Vector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector() = default;
  constexpr Vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vector operator+(const Vector& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr Vector operator-(const Vector& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr Vector operator-() const { return {-x, -y, -z}; }
  constexpr Vector operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector& operator+=(const Vector& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  constexpr bool operator==(const Vector& v) const = default;

  constexpr float dot(const Vector& v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr Vector cross(const Vector& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  float length() const { return std::sqrt(dot(*this)); }
  // Division by the length; a zero vector gives non-finite components.
  Vector normalized() const { return *this / length(); }
  bool finite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

// Position ordering with a 0.000001 tolerance per axis (the key order of the smooth-normal map):
// two positions whose coordinates all lie within 0.000001 of each other compare equal.
struct PositionLess {
  static constexpr float tolerance = 0.000001f;
  bool operator()(const Vector& a, const Vector& b) const {
    if (std::fabs(a.x - b.x) > tolerance) return a.x < b.x;
    if (std::fabs(a.y - b.y) > tolerance) return a.y < b.y;
    if (std::fabs(a.z - b.z) > tolerance) return a.z < b.z;
    return false;
  }
};

// A line through origin along dir: the point at t is origin + dir * t (t = 0 start, 1 end).
struct Line {
  Vector origin;
  Vector dir;

  constexpr Line() = default;
  constexpr Line(const Vector& o, const Vector& d) : origin(o), dir(d) {}
  constexpr Vector at(float t) const { return origin + dir * t; }
};

// Axis-aligned box. The empty box (min +inf, max -inf) overlaps nothing.
struct Box {
  Vector min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
             std::numeric_limits<float>::infinity()};
  Vector max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
             -std::numeric_limits<float>::infinity()};

  constexpr Box() = default;
  constexpr explicit Box(const Vector& p) : min(p), max(p) {}
  constexpr Box(const Vector& lo, const Vector& hi) : min(lo), max(hi) {}

  void update(const Vector& p) {
    if (p.x < min.x) min.x = p.x;
    if (p.y < min.y) min.y = p.y;
    if (p.z < min.z) min.z = p.z;
    if (p.x > max.x) max.x = p.x;
    if (p.y > max.y) max.y = p.y;
    if (p.z > max.z) max.z = p.z;
  }
  void expand(float r) {
    min = min - Vector(r, r, r);
    max = max + Vector(r, r, r);
  }
  // Corner n (0..7): bit 1 selects max.x, bit 2 max.y, bit 4 max.z.
  constexpr Vector corner(int n) const {
    return {(n & 1) ? max.x : min.x, (n & 2) ? max.y : min.y, (n & 4) ? max.z : min.z};
  }
  // Touching boxes overlap.
  constexpr bool overlaps(const Box& b) const {
    return (max.x < b.max.x ? max.x : b.max.x) >= (min.x > b.min.x ? min.x : b.min.x) &&
           (max.y < b.max.y ? max.y : b.max.y) >= (min.y > b.min.y ? min.y : b.min.y) &&
           (max.z < b.max.z ? max.z : b.max.z) >= (min.z > b.min.z ? min.z : b.min.z);
  }
};

// 3x3 matrix stored as its three axes (columns): M p = i p.x + j p.y + k p.z.
struct Matrix {
  Vector i{1.0f, 0.0f, 0.0f};
  Vector j{0.0f, 1.0f, 0.0f};
  Vector k{0.0f, 0.0f, 1.0f};

  constexpr Matrix() = default;
  constexpr Matrix(const Vector& i_, const Vector& j_, const Vector& k_) : i(i_), j(j_), k(k_) {}

  constexpr Vector operator*(const Vector& p) const { return i * p.x + j * p.y + k * p.z; }
  // Each axis of m mapped by this matrix.
  constexpr Matrix operator*(const Matrix& m) const {
    return {*this * m.i, *this * m.j, *this * m.k};
  }
  constexpr Matrix transposed() const {
    return {{i.x, j.x, k.x}, {i.y, j.y, k.y}, {i.z, j.z, k.z}};
  }
  // Cofactors divided by the determinant; a singular matrix gives non-finite axes.
  Matrix inverse() const;

  // 64 process-wide temporaries, handed out round-robin; one stays valid until 64 more have
  // been handed out. Main thread only.
  static Matrix tmps[64];
  static Matrix& alloc_tmp();
};

// Affine transform: T p = mat p + pos.
struct Transform {
  Matrix mat;
  Vector pos;

  constexpr Transform() = default;
  constexpr Transform(const Matrix& m, const Vector& p) : mat(m), pos(p) {}

  constexpr Vector operator*(const Vector& p) const { return mat * p + pos; }
  // Composition: (this * t) p = this (t p).
  constexpr Transform operator*(const Transform& t) const {
    return {mat * t.mat, mat * t.pos + pos};
  }
  Transform inverse() const;

  // 64 process-wide temporaries, as for Matrix::tmps. Main thread only.
  static Transform tmps[64];
  static Transform& alloc_tmp();
};

struct Quat {
  float w = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Quat operator*(const Quat& q) const {
    return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w};
  }
};

// Rotation quaternion for angles in radians: q_z(-roll) (q_x(-pitch) q_y(yaw)).
Quat rotationQuat(float pitch, float yaw, float roll);

}  // namespace collision
