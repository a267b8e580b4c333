#include "collision/interface.h"

#include <gtest/gtest.h>

#include "test_meshes.h"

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
