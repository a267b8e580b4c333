#include "engine/math/matrix.h"

#include "engine/math/angles.h"

void TMatrix::LoadIdentity() {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) grid[i][j] = (i == j) ? 1.0f : 0.0f;
}

TMatrix TMatrix::Inverse() const {
  TMatrix inv;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) inv.grid[i][j] = grid[j][i];
  inv.grid[0][3] = inv.grid[1][3] = inv.grid[2][3] = 0.0f;
  inv.grid[3][3] = 1.0f;
  const float tx = grid[3][0], ty = grid[3][1], tz = grid[3][2];
  for (int j = 0; j < 3; ++j)
    inv.grid[3][j] = -(tx * grid[j][0] + ty * grid[j][1] + tz * grid[j][2]);
  return inv;
}

void TMatrix::Multiply(const TMatrix& m) {
  TMatrix r = *this;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      r.grid[i][j] = grid[0][j] * m.grid[i][0] + grid[1][j] * m.grid[i][1] +
                     grid[2][j] * m.grid[i][2] + grid[3][j] * m.grid[i][3];
  *this = r;
}

void TMatrix::Translate(float x, float y, float z) {
  for (int j = 0; j < 3; ++j) grid[3][j] += x * grid[0][j] + y * grid[1][j] + z * grid[2][j];
}

void TMatrix::Scale(float x, float y, float z) {
  for (int j = 0; j < 3; ++j) {
    grid[0][j] *= x;
    grid[1][j] *= y;
    grid[2][j] *= z;
  }
}

namespace {

// The one shape of the three rotations: with c = Cos(a), s = Sin(a), row a = c * a + s * b and
// row b = c * b - s * a, both from the old values (first three elements of each row).
void TurnRows(float (&grid)[4][4], int a, int b, float angle) {
  const float c = Cos(angle), s = Sin(angle);
  for (int j = 0; j < 3; ++j) {
    const float ra = grid[a][j], rb = grid[b][j];
    grid[a][j] = c * ra + s * rb;
    grid[b][j] = c * rb - s * ra;
  }
}

}  // namespace

// Pitch: R1 = c R1 + s R2, R2 = c R2 - s R1.
void TMatrix::RotatePitch(float a) { TurnRows(grid, 1, 2, a); }

// Yaw: R0 = c R0 - s R2, R2 = s R0 + c R2, i.e. rows (2, 0) in the shape above.
void TMatrix::RotateYaw(float a) { TurnRows(grid, 2, 0, a); }

// Roll: R0 = c R0 + s R1, R1 = c R1 - s R0.
void TMatrix::RotateRoll(float a) { TurnRows(grid, 0, 1, a); }

void TMatrix::Rotate(float rx, float ry, float rz) {
  RotateYaw(ry);
  RotatePitch(rx);
  RotateRoll(rz);
}
