// 32-bit triangle indices for meshes with more vertices than 16 bits can address, and the reset
// of a collision object reused from pick to pick.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "collision/interface.h"
#include "tests/collision/test_meshes.h"

namespace {

using collision_test::Owned;

// A ray straight down at (x, z) from y = top to y = -10 against `tree` at the origin.
int PickDown(C_MeshCollider* tree, C_Collision* coll, float x, float z, float top = 10) {
  Owned<C_Vector> zero(C_CreateVecObject(0, 0, 0)), i(C_CreateVecObject(1, 0, 0)),
      j(C_CreateVecObject(0, 1, 0)), k(C_CreateVecObject(0, 0, 1));
  Owned<C_CollisionInfo> info(C_CreateCollisionInfoObject(zero.get(), zero.get(), zero.get()));
  Owned<C_Matrix> mat(C_CreateMatrixObject(i.get(), j.get(), k.get()));
  Owned<C_TForm> tform(C_CreateTFormObject(mat.get(), zero.get()));
  Owned<C_Line> line(C_CreateLineObject(x, top, z, 0, -10 - top, 0));
  return C_Pick(info.get(), line.get(), 0, coll, tform.get(), tree, C_METHOD_POLYGON);
}

TEST(WideIndices, TrianglesAddressVerticesPastSixteenBits) {
  // 70,000 vertices, all far away but the last four: a unit floor quad at y = 0 facing up.
  constexpr uint32_t kVerts = 70000;
  std::vector<float> verts(kVerts * 3, 1000.0f);
  const float quad[4][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  for (int c = 0; c < 4; ++c)
    for (int a = 0; a < 3; ++a) verts[(kVerts - 4 + c) * 3 + a] = quad[c][a];
  const uint32_t q = kVerts - 4;
  // Triangle 0 points past the vertex list, triangle 1 past the int range: both are left out.
  const std::vector<uint32_t> tris = {0,     1,     kVerts, 0,     1,     0xffffffffu,
                                      q + 0, q + 1, q + 2,  q + 0, q + 2, q + 3};
  Owned<C_MeshInfo> info(C_NewMeshInfo());
  C_AddSurface32(info.get(), 4, kVerts, tris.data(), verts.data(), 7);
  Owned<C_MeshCollider> tree(C_CreateColTree(info.get()));

  Owned<C_Collision> coll(C_CreateCollisionObject());
  ASSERT_EQ(PickDown(tree.get(), coll.get(), 0.7f, 0.2f), 1);
  EXPECT_FLOAT_EQ(C_CollisionTime(), 0.5f);
  EXPECT_EQ(C_CollisionSurface(), 7);
  EXPECT_EQ(C_CollisionTriangle(), 3);  // (q, q + 2, q + 3) holds x > z
  EXPECT_FLOAT_EQ(C_CollisionNY(), 1.0f);

  // The same quad through 16-bit indices cannot be reached: the indices wrap to vertex 65532.
  Owned<C_MeshInfo> narrow(C_NewMeshInfo());
  const std::vector<uint16_t> wrapped = {uint16_t(q), uint16_t(q + 1), uint16_t(q + 2)};
  C_AddSurface(narrow.get(), 1, kVerts, wrapped.data(), verts.data(), 1);
  Owned<C_MeshCollider> narrow_tree(C_CreateColTree(narrow.get()));
  Owned<C_Collision> miss(C_CreateCollisionObject());
  EXPECT_EQ(PickDown(narrow_tree.get(), miss.get(), 0.2f, 0.7f), 0);
}

TEST(WideIndices, ResetCollisionObjectStartsAFreshPick) {
  const std::vector<uint32_t> tris = {0, 1, 2, 0, 2, 3};
  const std::vector<float> verts = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};
  Owned<C_MeshInfo> info(C_NewMeshInfo());
  C_AddSurface32(info.get(), 2, 4, tris.data(), verts.data(), 1);
  Owned<C_MeshCollider> tree(C_CreateColTree(info.get()));

  Owned<C_Collision> coll(C_CreateCollisionObject());
  ASSERT_EQ(PickDown(tree.get(), coll.get(), 0.2f, 0.7f), 1);
  EXPECT_FLOAT_EQ(C_CollisionTime(), 0.5f);
  // From y = 30 the floor lies at time 0.75, later than the kept hit: refused until the reset.
  EXPECT_EQ(PickDown(tree.get(), coll.get(), 0.7f, 0.2f, 30), 0);
  C_ResetCollisionObject(coll.get());
  C_ResetCollisionObject(nullptr);
  ASSERT_EQ(PickDown(tree.get(), coll.get(), 0.7f, 0.2f, 30), 1);
  EXPECT_FLOAT_EQ(C_CollisionTime(), 0.75f);
  EXPECT_EQ(C_CollisionTriangle(), 1);
}

}  // namespace
