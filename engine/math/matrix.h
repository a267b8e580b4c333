// TMatrix: the 4x4 float matrix every entity keeps as its global transform.
//
// grid[i][j] is element j of row i, stored at i * 4 + j: the 16 floats are OpenGL's
// column-major matrix, so grid[i] is the i-th COLUMN of the mathematical matrix that
// transforms column vectors. Rows 0..2 are the x, y and z axes, row 3 the translation.
// The space is right-handed (engine z negated); entity code converts on the way in and out.
//
// A new matrix is all zeros (not identity). Every operation works in place on the 16 floats
// and allocates nothing; Translate, Scale, the rotations and Multiply post-multiply
// (this = this x op), so a later operation acts along the axes the earlier ones set up.
// Angles are degrees.
#pragma once

class TMatrix {
 public:
  float grid[4][4] = {};

  void LoadIdentity();
  TMatrix Copy() const { return *this; }
  void Overwrite(const TMatrix& m) { *this = m; }
  const float* data() const { return &grid[0][0]; }  // 16 floats for glLoadMatrixf / glMultMatrixf

  // Inverse of a rigid transform: transposed 3x3 and the translation turned back. Only the
  // true inverse when the 3x3 part is a pure rotation (no scale, no shear).
  TMatrix Inverse() const;

  // this = this x m (m applied first). Element [i][3] of every row is left as it was.
  void Multiply(const TMatrix& m);

  void Translate(float x, float y, float z);  // move along the matrix's own axes
  void Scale(float x, float y, float z);      // rows 0, 1, 2 times x, y, z
  void RotatePitch(float a);                  // this x Rx(a)
  void RotateYaw(float a);                    // this x Ry(a)
  void RotateRoll(float a);                   // this x Rz(a)
  void Rotate(float rx, float ry, float rz);  // this x Ry(ry) x Rx(rx) x Rz(rz)
};
