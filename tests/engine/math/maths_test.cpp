// Vectors, matrices, quaternions, boxes and degree trigonometry.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angles.h"
#include "engine/math/box.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace {

// Room for single-precision rounding after rotations and products.
constexpr float kTol = 1e-5f;

// A new TMatrix is all zeros, so identity has to be loaded.
TMatrix Identity() {
  TMatrix m;
  m.LoadIdentity();
  return m;
}

void ExpectRow(const TMatrix& m, int row, float a, float b, float c, float d) {
  SCOPED_TRACE(testing::Message() << "row " << row);
  EXPECT_NEAR(m.grid[row][0], a, kTol);
  EXPECT_NEAR(m.grid[row][1], b, kTol);
  EXPECT_NEAR(m.grid[row][2], c, kTol);
  EXPECT_NEAR(m.grid[row][3], d, kTol);
}

TEST(Angles, ExactAtQuarterTurns) {
  struct Case {
    float deg, sin, cos;
  };
  // Angles past a full turn check wrapping: 450 acts as 90 and -720 as 0.
  const Case cases[] = {{0, 0, 1},    {90, 1, 0},    {180, 0, -1}, {270, -1, 0}, {360, 0, 1},
                        {-90, -1, 0}, {-180, 0, -1}, {450, 1, 0},  {-720, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deg);
    // Quarter turns give exact values with no rounding residue.
    EXPECT_EQ(Sin(c.deg), c.sin);  // exact, not near
    EXPECT_EQ(Cos(c.deg), c.cos);
  }
  EXPECT_NEAR(Sin(30), 0.5f, 1e-7f);
  EXPECT_NEAR(Cos(60), 0.5f, 1e-7f);
  EXPECT_FLOAT_EQ(ATan2(1, 0), 90);
  // A negative zero x still gives -90 here.
  EXPECT_FLOAT_EQ(ATan2(-5, -0.0f), -90);
  EXPECT_FLOAT_EQ(ATan(1), 45);
  EXPECT_FLOAT_EQ(ACos(0), 90);
}

TEST(Vector, ArithmeticAndCompare) {
  const TVector a(1, 2, 3), b(4, 5, 6);
  const TVector c = a.Cross(b);
  // (1, 2, 3) x (4, 5, 6) = (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3); the dot product is 4
  // + 10 + 18 = 32.
  EXPECT_EQ(c.Compare(TVector(-3, 6, -3)), 0);
  EXPECT_FLOAT_EQ(a.Dot(b), 32);
  EXPECT_EQ(a.Add(b).Compare(TVector(5, 7, 9)), 0);
  EXPECT_EQ(b.Subtract(a).Divide(3).Compare(TVector(1, 1, 1)), 0);
  TVector d(3, 0, 4);
  EXPECT_FLOAT_EQ(d.Length(), 5);
  // SetLength answers 0 and scales (3, 0, 4), of length 5, by 2 to (6, 0, 8).
  EXPECT_EQ(d.SetLength(10), 0);
  EXPECT_NEAR(d.x, 6, kTol);
  EXPECT_NEAR(d.z, 8, kTol);
  // Compare orders by x, then y, then z, and answers 0 only for equal vectors.
  struct Case {
    TVector p, q;
    int want;
  };
  const Case cases[] = {{{1, 0, 0}, {0, 9, 9}, 1}, {{0, 9, 9}, {1, 0, 0}, -1},
                        {{1, 2, 0}, {1, 1, 9}, 1}, {{1, 1, 2}, {1, 1, 3}, -1},
                        {{1, 1, 1}, {1, 1, 1}, 0}, {{1, 1, 1e-7f}, {1, 1, 0}, 1}};
  for (const Case& k : cases) EXPECT_EQ(k.p.Compare(k.q), k.want);
}

TEST(Vector, YawAndPitch) {
  struct Case {
    float x, y, z, yaw, pitch;
  };
  // The -z case gives -180 rather than 180 because ATan2 receives a negative zero.
  const Case cases[] = {{1, 0, 0, -90, 0}, {0, 1, 0, 0, -90},  {0, 0, 1, 0, 0}, {0, -1, 0, 0, 90},
                        {-1, 0, 0, 90, 0}, {0, 0, -1, -180, 0}};  // ATan2(-0, -1)
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    EXPECT_FLOAT_EQ(TVector::VectorYaw(c.x, c.y, c.z), c.yaw);
    EXPECT_FLOAT_EQ(TVector::VectorPitch(c.x, c.y, c.z), c.pitch);
  }
}

TEST(Matrix, NewIsZeroAndIdentityLoads) {
  TMatrix m;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.data()[i], 0.0f);
  m.LoadIdentity();
  ExpectRow(m, 0, 1, 0, 0, 0);
  ExpectRow(m, 3, 0, 0, 0, 1);
}

TEST(Matrix, RotationsAndTranslate) {
  TMatrix m = Identity();
  m.Rotate(0, 90, 0);
  // A 90-degree yaw turns the x row to (0, 0, -1) and the z row to (1, 0, 0).
  ExpectRow(m, 0, 0, 0, -1, 0);
  ExpectRow(m, 2, 1, 0, 0, 0);
  EXPECT_EQ(m.grid[0][0], 0.0f);  // exact, no 4e-8 residue
  m.Translate(0, 0, 1);
  // Translate moves along the rotated axes: local z 1 maps to world x 1, so row 3 becomes (1, 0,
  // 0, 1).
  ExpectRow(m, 3, 1, 0, 0, 1);

  TMatrix p = Identity();
  p.RotatePitch(90);  // Rx(90): y axis to z
  ExpectRow(p, 1, 0, 0, 1, 0);
  ExpectRow(p, 2, 0, -1, 0, 0);
  TMatrix r = Identity();
  r.RotateRoll(90);  // Rz(90): x axis to y
  ExpectRow(r, 0, 0, 1, 0, 0);
  ExpectRow(r, 1, -1, 0, 0, 0);
}

TEST(Matrix, MultiplyComposesAndKeepsFourthColumn) {
  // Translate then rotate by operations equals multiplying by the two matrices.
  TMatrix ops = Identity();
  // Operations compose in call order, as the products t, then rot, then s show.
  ops.Translate(1, 2, 3);
  ops.Rotate(30, 40, 50);
  ops.Scale(2, 3, 4);
  TMatrix t = Identity(), rot = Identity(), s = Identity();
  t.Translate(1, 2, 3);
  rot.Rotate(30, 40, 50);
  s.Scale(2, 3, 4);
  TMatrix prod = t;
  prod.Multiply(rot);
  prod.Multiply(s);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(prod.grid[i][j], ops.grid[i][j], kTol);

  TMatrix odd = Identity();
  // Values placed in the fourth column come through Multiply unchanged.
  odd.grid[0][3] = 7;
  odd.grid[2][3] = -3;
  odd.Multiply(rot);
  EXPECT_EQ(odd.grid[0][3], 7);
  EXPECT_EQ(odd.grid[2][3], -3);
  EXPECT_EQ(odd.grid[3][3], 1);
}

TEST(Matrix, InverseOfRigidAndOfScaled) {
  TMatrix m = Identity();
  m.Translate(3, -2, 5);
  m.Rotate(10, 20, 30);
  TMatrix prod = m;
  prod.Multiply(m.Inverse());
  const TMatrix id = Identity();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(prod.grid[i][j], id.grid[i][j], kTol);

  // Inverse treats the matrix as rigid: after a uniform scale of 2, the product's diagonal holds 2
  // x 2 = 4.
  m.Scale(2, 2, 2);  // not rigid any more: Inverse is not the inverse
  prod = m;
  prod.Multiply(m.Inverse());
  EXPECT_NEAR(prod.grid[0][0], 4, kTol);
}

TEST(Quaternion, ToMatEulerAndSlerp) {
  TMatrix m;
  // QuatToMat writes only the 3 x 3 rotation part and sets [3][3] to 1; the translation entries 5
  // and 6 stay.
  m.grid[3][0] = 5;
  m.grid[3][1] = 6;
  TQuaternion::QuatToMat(1, 0, 0, 0, m);
  ExpectRow(m, 0, 1, 0, 0, 0);
  ExpectRow(m, 1, 0, 1, 0, 0);
  ExpectRow(m, 2, 0, 0, 1, 0);
  EXPECT_EQ(m.grid[3][0], 5);
  EXPECT_EQ(m.grid[3][1], 6);
  EXPECT_EQ(m.grid[3][3], 1);

  const float h = std::sqrt(0.5f);  // 90 degrees about y
  float pitch, yaw, roll;
  TQuaternion::QuatToEuler(h, 0, h, 0, pitch, yaw, roll);
  EXPECT_NEAR(pitch, 0, 1e-3f);
  EXPECT_NEAR(std::fabs(yaw), 90, 1e-3f);
  EXPECT_NEAR(roll, 0, 1e-3f);

  float c1, c2, c3, c4;
  // For nearly equal quaternions Slerp answers 1 and the result is the first one (c1 = 1).
  EXPECT_EQ(TQuaternion::Slerp(1, 0, 0, 0, 1.0005f, 0, 0, 0, c1, c2, c3, c4, 0.7f), 1);
  EXPECT_EQ(c1, 1);
  // q and -q are the same rotation: the answer is q for every t.
  for (float t : {0.0f, 0.3f, 1.0f}) {
    EXPECT_EQ(TQuaternion::Slerp(h, 0, h, 0, -h, 0, -h, 0, c1, c2, c3, c4, t), 0);
    EXPECT_NEAR(c1, h, kTol);
    EXPECT_NEAR(c3, h, kTol);
  }
  // Half way between identity and 90 degrees about y: 45 degrees.
  TQuaternion::Slerp(1, 0, 0, 0, h, 0, h, 0, c1, c2, c3, c4, 0.5f);
  EXPECT_NEAR(c1, std::cos(3.14159265f / 8), 1e-4f);
  EXPECT_NEAR(c3, std::sin(3.14159265f / 8), 1e-4f);
}

TEST(Box, Functions) {
  float a, b, c, d, e, f;
  BoxFromPoints(3, -1, 2, 1, 4, -2, a, b, c, d, e, f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(c, -2);
  EXPECT_EQ(d, 3);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(f, 2);
  // The minimum starts at 1e6, so coordinates above it leave the minimum x at 1e6.
  BoxFromTri(2e6f, 0, 0, 3e6f, 1, 1, 4e6f, 2, 2, a, b, c, d, e, f);
  EXPECT_EQ(a, 1000000.0f);  // the start value wins
  EXPECT_EQ(d, 4e6f);
  // Boxes that share a face intersect; a gap of 0.01 separates them.
  EXPECT_EQ(BoxBoxIntersection(0, 0, 0, 1, 1, 1, 1, 0, 0, 2, 1, 1), 1);  // sharing a face
  EXPECT_EQ(BoxBoxIntersection(0, 0, 0, 1, 1, 1, 1.01f, 0, 0, 2, 1, 1), 0);
  // A sphere centred at z 2 with radius 1 just touches the face z = 1; radius 0.9 falls short.
  EXPECT_EQ(BoxSphereIntersection(0, 0, 0, 1, 1, 1, 0.5f, 0.5f, 2, 1), 1);
  EXPECT_EQ(BoxSphereIntersection(0, 0, 0, 1, 1, 1, 0.5f, 0.5f, 2, 0.9f), 0);
}

}  // namespace
