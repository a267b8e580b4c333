/*
 * Builds 4x4 transforms in place on grid. Rows 0-2 hold the x, y and z axes and row 3 the
 * translation. Translate, Scale and the rotations each change those rows in the matrix's own
 * frame, so the calls compose in the order they are made.
 */
#include "engine/matrix.h"

#include "engine/angles.h"

void TMatrix::LoadIdentity() {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) grid[i][j] = (i == j) ? 1.0f : 0.0f;
}

// Transposes the 3x3 part and sets the new translation to minus the old one dotted with each axis
// row. This undoes the matrix only while those rows are orthonormal: identity axes with
// translation (5, 0, 0) give (-5, 0, 0).
TMatrix TMatrix::Inverse() const {
  TMatrix inv;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) inv.grid[i][j] = grid[j][i];
  inv.grid[0][3] = inv.grid[1][3] = inv.grid[2][3] = 0.0f;
  inv.grid[3][3] = 1.0f;
  const float tx = grid[3][0], ty = grid[3][1], tz = grid[3][2];
  for (int j = 0; j < 3; ++j) inv.grid[3][j] = -(tx * grid[j][0] + ty * grid[j][1] + tz * grid[j][2]);
  return inv;
}

void TMatrix::Multiply(const TMatrix& m) {
  // Works on a copy because every entry reads the old grid. Column 3 keeps this matrix's values,
  // and each new row i is row i of m carried through this matrix.
  TMatrix r = *this;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      r.grid[i][j] = grid[0][j] * m.grid[i][0] + grid[1][j] * m.grid[i][1] + grid[2][j] * m.grid[i][2] +
                     grid[3][j] * m.grid[i][3];
  *this = r;
}

void TMatrix::Translate(float x, float y, float z) {
  // Moves the translation by (x, y, z) along the current axes, so after a Scale of 2 on x,
  // Translate(1, 0, 0) moves 2 units.
  for (int j = 0; j < 3; ++j) grid[3][j] += x * grid[0][j] + y * grid[1][j] + z * grid[2][j];
}

void TMatrix::Scale(float x, float y, float z) {
  for (int j = 0; j < 3; ++j) {
    grid[0][j] *= x;
    grid[1][j] *= y;
    grid[2][j] *= z;
  }
}

void TMatrix::RotatePitch(float a) {
  const float c = Cos(a), s = Sin(a);
  for (int j = 0; j < 3; ++j) {
    const float r1 = grid[1][j], r2 = grid[2][j];
    grid[1][j] = c * r1 + s * r2;
    grid[2][j] = c * r2 - s * r1;
  }
}

void TMatrix::RotateYaw(float a) {
  const float c = Cos(a), s = Sin(a);
  for (int j = 0; j < 3; ++j) {
    const float r0 = grid[0][j], r2 = grid[2][j];
    grid[0][j] = c * r0 - s * r2;
    grid[2][j] = s * r0 + c * r2;
  }
}

void TMatrix::RotateRoll(float a) {
  const float c = Cos(a), s = Sin(a);
  for (int j = 0; j < 3; ++j) {
    const float r0 = grid[0][j], r1 = grid[1][j];
    grid[0][j] = c * r0 + s * r1;
    grid[1][j] = c * r1 - s * r0;
  }
}

// Yaw goes first, then pitch about the yawed axes, then roll about the result.
void TMatrix::Rotate(float rx, float ry, float rz) {
  RotateYaw(ry);
  RotatePitch(rx);
  RotateRoll(rz);
}
