#include "collision/geometry.h"

namespace collision {

namespace {
unsigned matrix_tmp_counter = 0;
unsigned transform_tmp_counter = 0;
}  // namespace

// Default construction makes every temporary the identity before the program starts.
Matrix Matrix::tmps[64];
Transform Transform::tmps[64];

Matrix& Matrix::alloc_tmp() { return tmps[matrix_tmp_counter++ % 64]; }

Transform& Transform::alloc_tmp() { return tmps[transform_tmp_counter++ % 64]; }

Matrix Matrix::inverse() const {
  // Rows of the inverse are the cofactor vectors j x k, k x i, i x j over the determinant.
  const float det = i.dot(j.cross(k));
  const Vector r0 = j.cross(k) / det;
  const Vector r1 = k.cross(i) / det;
  const Vector r2 = i.cross(j) / det;
  return Matrix(r0, r1, r2).transposed();
}

Transform Transform::inverse() const {
  const Matrix inv = mat.inverse();
  return {inv, -(inv * pos)};
}

Quat rotationQuat(float pitch, float yaw, float roll) {
  const Quat qx{std::cos(-pitch / 2.0f), std::sin(-pitch / 2.0f), 0.0f, 0.0f};
  const Quat qy{std::cos(yaw / 2.0f), 0.0f, std::sin(yaw / 2.0f), 0.0f};
  const Quat qz{std::cos(-roll / 2.0f), 0.0f, 0.0f, std::sin(-roll / 2.0f)};
  return qz * (qx * qy);
}

}  // namespace collision
