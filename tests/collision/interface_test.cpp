#include "collision/interface.h"

#include <gtest/gtest.h>

#include "tests/collision/test_meshes.h"

namespace {

using collision_test::Owned;

TEST(Interface, PlainObjectsHoldCopiesOfTheirValues) {
  Owned<C_Vector> v(C_CreateVecObject(1, 2, 3));
  EXPECT_EQ(C_VecX(v.get()), 1.0f);
  EXPECT_EQ(C_VecY(v.get()), 2.0f);
  EXPECT_EQ(C_VecZ(v.get()), 3.0f);
  C_UpdateVecObject(v.get(), -4, 5, -6);
  EXPECT_EQ(C_VecX(v.get()), -4.0f);
  EXPECT_EQ(C_VecZ(v.get()), -6.0f);

  // A matrix and a transform copy the vectors: changing them later changes nothing.
  Owned<C_Vector> i(C_CreateVecObject(1, 0, 0)), j(C_CreateVecObject(0, 1, 0)),
      k(C_CreateVecObject(0, 0, 1));
  Owned<C_Matrix> m(C_CreateMatrixObject(i.get(), j.get(), k.get()));
  Owned<C_TForm> t(C_CreateTFormObject(m.get(), v.get()));
  C_UpdateVecObject(v.get(), 0, 0, 0);
  C_UpdateMatrixObject(m.get(), i.get(), j.get(), k.get());
  C_UpdateTFormObject(t.get(), m.get(), v.get());
  Owned<C_Line> line(C_CreateLineObject(0, 0, 0, 1, 1, 1));
  C_UpdateLineObject(line.get(), 1, 2, 3, 4, 5, 6);

  // Deleting null objects is harmless.
  C_DeleteMeshInfo(nullptr);
  C_DeleteColTree(nullptr);
  C_DeleteVecObject(nullptr);
  C_DeleteCollisionObject(nullptr);
  C_DeleteCollisionInfoObject(nullptr);
}

}  // namespace

namespace {

// A pick as the engine makes it: one line and one collision, tested against several targets.
class Picking : public ::testing::Test {
 protected:
  Owned<C_Vector> zero{C_CreateVecObject(0, 0, 0)};
  Owned<C_CollisionInfo> info{C_CreateCollisionInfoObject(zero.get(), zero.get(), zero.get())};
  Owned<C_Line> line{C_CreateLineObject(0, 0, 0, 0, 0, 0)};
  Owned<C_Vector> i{C_CreateVecObject(1, 0, 0)}, j{C_CreateVecObject(0, 1, 0)},
      k{C_CreateVecObject(0, 0, 1)}, pos{C_CreateVecObject(0, 0, 0)};
  Owned<C_Matrix> mat{C_CreateMatrixObject(i.get(), j.get(), k.get())};
  Owned<C_TForm> tform{C_CreateTFormObject(mat.get(), pos.get())};

  void place(float x, float y, float z) {
    C_UpdateVecObject(pos.get(), x, y, z);
    C_UpdateTFormObject(tform.get(), mat.get(), pos.get());
  }
  int pick(C_Collision* coll, float radius, int method, C_MeshCollider* tree = nullptr) {
    return C_Pick(info.get(), line.get(), radius, coll, tform.get(), tree, method);
  }
};

TEST_F(Picking, NearestTargetWinsAndTheLaterOneOnEqualTimes) {
  // A ray from z = -10 to z = 10 through spheres of radius 1 at z = 5 and z = 0.
  C_UpdateLineObject(line.get(), 0, 0, -10, 0, 0, 20);
  C_UpdateCollisionInfoObject(info.get(), 1, 0, 0, 0, 0, 0, 0);
  Owned<C_Collision> coll(C_CreateCollisionObject());
  place(0, 0, 5);
  ASSERT_EQ(pick(coll.get(), 0, C_METHOD_SPHERE), 1);
  place(0, 0, 0);
  ASSERT_EQ(pick(coll.get(), 0, C_METHOD_SPHERE), 1);
  EXPECT_FLOAT_EQ(C_CollisionTime(), 0.45f);
  EXPECT_FLOAT_EQ(C_CollisionZ(), -1.0f);
  EXPECT_FLOAT_EQ(C_CollisionNZ(), -1.0f);
  // The farther sphere, tested after, does not replace it; an equally near box does.
  place(0, 0, 5);
  EXPECT_EQ(pick(coll.get(), 0, C_METHOD_SPHERE), 0);
  C_UpdateCollisionInfoObject(info.get(), 0, -1, -1, -1, 1, 1, 1);
  place(3, 0, 0);
  C_UpdateLineObject(line.get(), 3, 0, -10, 0, 0, 20);
  ASSERT_EQ(pick(coll.get(), 0, C_METHOD_BOX), 1);
  EXPECT_FLOAT_EQ(C_CollisionTime(), 0.45f);
  EXPECT_FLOAT_EQ(C_CollisionX(), 3.0f);
}

TEST_F(Picking, MissesAndUnknownMethodsLeaveTheLastResults) {
  Owned<C_MeshCollider> floor = collision_test::makeTree({collision_test::floorSurface()});
  C_UpdateLineObject(line.get(), 1, 4, 2, 0, -8, 0);
  Owned<C_Collision> coll(C_CreateCollisionObject());
  ASSERT_EQ(pick(coll.get(), 0.5f, C_METHOD_POLYGON, floor.get()), 1);
  // A sphere touching the floor: centre at y = 0.5, contact under it.
  EXPECT_FLOAT_EQ(C_CollisionTime(), 3.5f / 8.0f);
  EXPECT_FLOAT_EQ(C_CollisionY(), 0.0f);
  EXPECT_EQ(C_CollisionSurface(), 1);
  const int triangle = C_CollisionTriangle();

  Owned<C_Collision> fresh(C_CreateCollisionObject());
  C_UpdateLineObject(line.get(), 1, 4, 2, 0, 8, 0);  // away from the floor
  EXPECT_EQ(pick(fresh.get(), 0.5f, C_METHOD_POLYGON, floor.get()), 0);
  C_UpdateLineObject(line.get(), 1, 4, 2, 0, -8, 0);
  EXPECT_EQ(pick(fresh.get(), 0.5f, 0, floor.get()), 0);
  EXPECT_EQ(pick(fresh.get(), 0.5f, 4, floor.get()), 0);
  EXPECT_EQ(pick(fresh.get(), 0.5f, C_METHOD_POLYGON, nullptr), 0);
  EXPECT_FLOAT_EQ(C_CollisionTime(), 3.5f / 8.0f);
  EXPECT_FLOAT_EQ(C_CollisionX(), 1.0f);
  EXPECT_FLOAT_EQ(C_CollisionNY(), 1.0f);
  EXPECT_EQ(C_CollisionTriangle(), triangle);

  // A later sphere hit keeps the mesh hit's surface and triangle in the same collision.
  C_UpdateCollisionInfoObject(info.get(), 0.5f, 0, 0, 0, 0, 0, 0);
  place(1, 2, 2);
  ASSERT_EQ(pick(coll.get(), 0, C_METHOD_SPHERE), 1);
  EXPECT_FLOAT_EQ(C_CollisionY(), 2.5f);
  EXPECT_EQ(C_CollisionSurface(), 1);
  EXPECT_EQ(C_CollisionTriangle(), triangle);
}

TEST_F(Picking, MeshesArePlacedByTheirTransform) {
  // The floor turned to face -z (its +y axis mapped to -z), scaled by 2 and moved to z = 6.
  Owned<C_MeshCollider> floor = collision_test::makeTree({collision_test::floorSurface(0, 1)});
  C_UpdateVecObject(i.get(), 2, 0, 0);
  C_UpdateVecObject(j.get(), 0, 0, -2);
  C_UpdateVecObject(k.get(), 0, 2, 0);
  C_UpdateMatrixObject(mat.get(), i.get(), j.get(), k.get());
  place(0, 0, 6);
  C_UpdateLineObject(line.get(), 1.5f, -1.5f, 0, 0, 0, 12);
  Owned<C_Collision> coll(C_CreateCollisionObject());
  ASSERT_EQ(pick(coll.get(), 0, C_METHOD_POLYGON, floor.get()), 1);
  EXPECT_FLOAT_EQ(C_CollisionTime(), 0.5f);
  EXPECT_FLOAT_EQ(C_CollisionNZ(), -1.0f);
  // Outside the scaled quad (half size 2): a miss.
  Owned<C_Collision> again(C_CreateCollisionObject());
  C_UpdateLineObject(line.get(), 2.5f, 0, 0, 0, 0, 12);
  EXPECT_EQ(pick(again.get(), 0, C_METHOD_POLYGON, floor.get()), 0);
}

}  // namespace
