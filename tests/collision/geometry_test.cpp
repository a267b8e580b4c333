/*
 * Checks the collision geometry types: transforms and their inverses, matrix products, inverse and
 * transpose, box corners, overlap and growth, the tolerant position ordering, the 64-slot
 * temporary pools, and rotation quaternions built from angles.
 */
#include "collision/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace collision {
namespace {

void expectNear(const Vector& a, const Vector& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Geometry, TransformInverseAndCompositionUndoEachOther) {
  const float c = std::cos(0.7f), s = std::sin(0.7f);
  // A rotation about y by 0.7 rad, scaled uniformly by 2.5 and moved, so the inverse must undo
  // scale, rotation and translation.
  const Transform t(Matrix(Vector(c, 0, -s) * 2.5f, Vector(0, 1, 0) * 2.5f, Vector(s, 0, c) * 2.5f),
                    Vector(3, -4, 5));
  const Transform inv = t.inverse();
  for (const Vector p : {Vector(0, 0, 0), Vector(1, 2, 3), Vector(-7, 0.5f, 11)}) {
    expectNear(inv * (t * p), p);
    expectNear((t * inv) * p, p);
    expectNear((inv * t) * p, p);
  }
  // Composition applies the right transform first.
  const Transform move(Matrix(), Vector(1, 0, 0));
  // `move` shifts the origin to (1,0,0) first, then t applies, giving t * (1,0,0).
  expectNear((t * move) * Vector(), t * Vector(1, 0, 0));
}

TEST(Geometry, MatrixProductsAndTranspose) {
  const Matrix m(Vector(1, 2, 3), Vector(0, 1, 4), Vector(5, 6, 0));
  expectNear(m * Vector(1, 0, 0), Vector(1, 2, 3));
  // m * v is v.x*i + v.y*j + v.z*k: (1,2,3) + (0,1,4) + (5,6,0) = (6,9,7).
  expectNear(m * Vector(1, 1, 1), Vector(6, 9, 7));
  const Matrix id = m * m.inverse();
  expectNear(id.i, Vector(1, 0, 0));
  expectNear(id.j, Vector(0, 1, 0));
  expectNear(id.k, Vector(0, 0, 1));
  // The transposed i gathers the x of each axis: 1, 0 and 5.
  EXPECT_EQ(m.transposed().i, Vector(1, 0, 5));
  // A singular matrix has no inverse: its axes come out non-finite.
  EXPECT_FALSE(Matrix(Vector(1, 0, 0), Vector(2, 0, 0), Vector(0, 0, 1)).inverse().i.finite());
}

TEST(Geometry, BoxCornersOverlapAndGrowth) {
  Box b(Vector(0, 0, 0));
  b.update(Vector(1, 2, 3));
  // Bit 0 of the corner number picks max x, bit 1 max y and bit 2 max z; for example, corner 4 is
  // (0,0,3).
  EXPECT_EQ(b.corner(0), Vector(0, 0, 0));
  EXPECT_EQ(b.corner(1), Vector(1, 0, 0));
  EXPECT_EQ(b.corner(2), Vector(0, 2, 0));
  EXPECT_EQ(b.corner(4), Vector(0, 0, 3));
  EXPECT_EQ(b.corner(7), Vector(1, 2, 3));
  // Touching counts as overlapping; a gap on any one axis does not.
  EXPECT_TRUE(b.overlaps(Box(Vector(1, 2, 3), Vector(4, 4, 4))));
  // A 0.001 gap on x alone is enough to separate the boxes.
  EXPECT_FALSE(b.overlaps(Box(Vector(1.001f, 0, 0), Vector(4, 4, 4))));
  // The empty box overlaps nothing, not even an infinite one.
  EXPECT_FALSE(Box().overlaps(b));
  EXPECT_FALSE(b.overlaps(Box()));
  // Each side grows by 0.5, so min moves down and max moves up by that amount.
  b.expand(0.5f);
  EXPECT_EQ(b.min, Vector(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(b.max, Vector(1.5f, 2.5f, 3.5f));
}

TEST(Geometry, PositionOrderingTreatsCloseCoordinatesAsEqual) {
  const PositionLess less;
  const Vector a(1, 2, 3);
  struct Case {
    Vector b;
    bool a_less_b;
    bool b_less_a;
  };
  // Differences of 0.0000005 count as equal and differences of 0.000002 do not; x is compared
  // before y, and y before z.
  const Case cases[] = {
      {Vector(1.0000005f, 2, 3), false, false},  // within 0.000001 on x
      {Vector(1.000002f, 2, 3), true, false},
      {Vector(0.5f, 9, 9), false, true},       // x decides first
      {Vector(1, 2.000002f, 0), true, false},  // then y
      {Vector(1, 2, 2.999998f), false, true},  // then z
  };
  for (const Case& c : cases) {
    // Checking both directions shows that a tie makes neither value less.
    EXPECT_EQ(less(a, c.b), c.a_less_b) << c.b.x << " " << c.b.y << " " << c.b.z;
    EXPECT_EQ(less(c.b, a), c.b_less_a) << c.b.x << " " << c.b.y << " " << c.b.z;
  }
}

TEST(Geometry, TemporaryPoolsHandOutSixtyFourSlotsRoundRobin) {
  Matrix& first = Matrix::alloc_tmp();
  // The 63 calls after the first give other slots; the 64th wraps back to the first.
  for (int n = 1; n < 64; ++n) EXPECT_NE(&Matrix::alloc_tmp(), &first);
  EXPECT_EQ(&Matrix::alloc_tmp(), &first);
  Transform& t = Transform::alloc_tmp();
  for (int n = 1; n < 64; ++n) Transform::alloc_tmp();
  EXPECT_EQ(&Transform::alloc_tmp(), &t);
}

TEST(Geometry, RotationQuaternionOfYawTurnsAboutY) {
  // A yaw of π/2 gives the half-angle π/4, so w = cos(π/4) and y = sin(π/4).
  const Quat q = rotationQuat(0.0f, HALFPI, 0.0f);
  EXPECT_NEAR(q.w, std::cos(QUARTERPI), 1e-6f);
  EXPECT_NEAR(q.y, std::sin(QUARTERPI), 1e-6f);
  const Quat p = rotationQuat(HALFPI, 0.0f, 0.0f);
  EXPECT_NEAR(p.x, -std::sin(QUARTERPI), 1e-6f);  // pitch is negated
  const Quat all = rotationQuat(0.3f, 0.5f, 0.7f);
  // Combining all three angles still gives a unit quaternion.
  EXPECT_NEAR(all.w * all.w + all.x * all.x + all.y * all.y + all.z * all.z, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace collision
