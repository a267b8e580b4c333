/*
 * Exercises mesh entities: the built-in cube, sphere, cylinder and cone with their surface, vertex
 * and triangle counts, transforms that rewrite stored vertex arrays, merging by brush, copying,
 * painting, alpha marking, collapsing a hierarchy and loading a missing file. Each test starts
 * from a fresh engine state, so a size of TEntity::entity_list taken early can be compared with a
 * later one to show what was created or freed. Surfaces are numbered from 1 in GetSurface, while
 * vertex and triangle indices count from 0.
 */
#include "engine/resources/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/bone.h"
#include "engine/resources/brush.h"
#include "engine/commands.h"
#include "engine/collide/col_tree.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"
#include "engine/engine_state.h"
#include "tests/support/fresh_state.h"

namespace {

// Frees every entity a test made, so that tests do not see each other's entities.
using MeshTest = FreshState<resetEngineState>;

// The cube holds 24 vertices and 12 triangles in one surface. Its texture coordinates sit just
// outside the 0..1 range rather than on it, with the same U in layers 0 and 1.
TEST_F(MeshTest, CubeHasItsFacesAndNudgedTextureCoordinates) {
  auto cube = TMesh::CreateCube();
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->EntityClass(), "Mesh");
  EXPECT_EQ(cube->CountSurfaces(), 1);
  EXPECT_EQ(cube->CountVertices(), 24);
  EXPECT_EQ(cube->CountTriangles(), 12);
  auto s = cube->GetSurface(1);
  EXPECT_FLOAT_EQ(s->VertexU(0, 0), -0.00026041668f);
  EXPECT_FLOAT_EQ(s->VertexV(0, 0), 0.9997396f);
  EXPECT_FLOAT_EQ(s->VertexU(0, 1), -0.00026041668f);
  // A width of 2 means the cube spans -1..1. ScaleMesh(2, 2, 2) widens that to -2..2, so the far
  // corner (2, 2, 2) lies sqrt(4 + 4 + 4) = sqrt(12) from the centre, which is the expected cull
  // radius.
  EXPECT_FLOAT_EQ(cube->MeshWidth(), 2);
  cube->ScaleMesh(2, 2, 2);
  EXPECT_FLOAT_EQ(cube->MeshWidth(), 4);
  EXPECT_FLOAT_EQ(cube->MeshDepth(), 4);
  EXPECT_NEAR(cube->cull_radius, std::sqrt(12.0f), 1e-5);
  // Every face's triangles face outward: the face normal of each triangle points along its
  // vertices' stored normal.
  for (int t = 0; t < s->no_tris; ++t) {
    // A triangle's normal is compared with its first corner's normal; a positive dot product means
    // the two agree in direction.
    const int v = s->TriangleVertex(t, 0);
    const float dot = s->TriangleNX(t) * s->VertexNX(v) + s->TriangleNY(t) * s->VertexNY(v) +
                      s->TriangleNZ(t) * s->VertexNZ(v);
    EXPECT_GT(dot, 0) << "triangle " << t;
  }
}

TEST_F(MeshTest, PrimitiveCountsAndSegmentLimits) {
  struct Case {
    const char* name;
    std::shared_ptr<TMesh> mesh;
    std::vector<std::pair<int, int>> surfaces;  // vertices, triangles per surface
  };
  // Each pair lists vertices, then triangles, for surfaces 1, 2 and so on. The solid cylinder and
  // solid cone gain a second surface that the hollow ones lack, while their first surface matches
  // the hollow counts.
  const Case cases[] = {
      {"sphere 2", TMesh::CreateSphere(2), {{16, 8}}},
      {"sphere 8", TMesh::CreateSphere(8), {{480, 224}}},
      {"cylinder 12 hollow", TMesh::CreateCylinder(12, 0), {{26, 24}}},
      {"cylinder 12 solid", TMesh::CreateCylinder(12, 1), {{26, 24}, {24, 20}}},
      {"cone 3 solid", TMesh::CreateCone(3, 1), {{7, 3}, {4, 2}}},
      {"cone 5 hollow", TMesh::CreateCone(5, 0), {{11, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.mesh, nullptr);
    ASSERT_EQ(c.mesh->CountSurfaces(), static_cast<int>(c.surfaces.size()));
    for (size_t i = 0; i < c.surfaces.size(); ++i) {
      EXPECT_EQ(c.mesh->GetSurface(int(i) + 1)->no_verts, c.surfaces[i].first);
      EXPECT_EQ(c.mesh->GetSurface(int(i) + 1)->no_tris, c.surfaces[i].second);
    }
  }
  // The segment counts below are out of range and answer null. The unchanged list size shows that
  // a refused request leaves no entity registered.
  const size_t entities = TEntity::entity_list.size();
  EXPECT_EQ(TMesh::CreateSphere(1), nullptr);
  EXPECT_EQ(TMesh::CreateSphere(101), nullptr);
  EXPECT_EQ(TMesh::CreateCylinder(2, 1), nullptr);
  EXPECT_EQ(TMesh::CreateCylinder(101, 0), nullptr);
  EXPECT_EQ(TMesh::CreateCone(2, 1), nullptr);
  EXPECT_EQ(TEntity::entity_list.size(), entities);  // nothing was created
}

TEST_F(MeshTest, SmoothNormalsOfRoundPrimitivesPointOutward) {
  // A vertex count of 480 singles out the sphere, whose normals are checked along all three axes.
  // For the cylinder the y term is dropped, so only the horizontal direction counts.
  for (auto mesh : {TMesh::CreateSphere(8), TMesh::CreateCylinder(12, 0)}) {
    auto s = mesh->GetSurface(1);
    for (int v = 0; v < s->no_verts; ++v) {
      const float nx = s->VertexNX(v), ny = s->VertexNY(v), nz = s->VertexNZ(v);
      EXPECT_NEAR(std::sqrt(nx * nx + ny * ny + nz * nz), 1.0f, 1e-3) << v;
      // Radially outward in the horizontal plane (spheres: along the position).
      EXPECT_GT(nx * s->VertexX(v) + nz * s->VertexZ(v) +
                    (mesh->CountVertices() == 480 ? ny * s->VertexY(v) : 0),
                0.0f)
          << v;
    }
  }
}

TEST_F(MeshTest, AddMeshAppendsToTheSurfaceWithAnEqualBrush) {
  auto target = TMesh::CreateMesh();
  auto existing = target->CreateSurface();
  existing->AddVertex(0, 0, 0);
  existing->AddVertex(1, 0, 0);
  existing->AddVertex(1, 1, 0);
  existing->AddTriangle(0, 1, 2);

  auto quad = TMesh::CreateMesh();
  auto s = quad->CreateSurface();
  s->AddVertex(0, 0, 5, 0.25f, 0.5f);
  s->AddVertex(1, 0, 5);
  s->AddVertex(1, 1, 5);
  s->AddVertex(0, 1, 5);
  s->VertexColor(3, 255, 0, 0, 0.5f);
  s->VertexTexCoords(0, 0.75f, 0.125f, 0, 1);
  s->AddTriangle(0, 1, 2);
  s->AddTriangle(0, 2, 3);
  // quad is the source and target the destination. Both surfaces keep default brushes, so quad's
  // four vertices follow target's three and its corners shift by 3: (0,1,2) becomes (3,4,5), and
  // (0,2,3) becomes (3,5,6).
  quad->AddMesh(*target);

  ASSERT_EQ(target->CountSurfaces(), 1);
  EXPECT_EQ(existing->no_verts, 7);
  EXPECT_EQ(existing->no_tris, 3);
  EXPECT_EQ(existing->TriangleVertex(1, 0), 3);
  EXPECT_EQ(existing->TriangleVertex(2, 2), 6);
  // Target vertex 3 is quad vertex 0, keeping z 5, U 0.25 in layer 0 and 0.75 in layer 1. Target
  // vertex 6 is quad vertex 3 with its alpha of 0.5.
  EXPECT_FLOAT_EQ(existing->VertexZ(3), 5);
  EXPECT_FLOAT_EQ(existing->VertexU(3, 0), 0.25f);
  EXPECT_FLOAT_EQ(existing->VertexU(3, 1), 0.75f);
  EXPECT_FLOAT_EQ(existing->VertexAlpha(6), 0.5f);
  // Appending marks every vertex buffer of the surface for upload and the mesh for a bounds
  // recompute.
  EXPECT_EQ(existing->reset_vbo, VBO_ALL);
  EXPECT_EQ(target->reset_bounds, 1);

  // A different brush makes a new surface with a copy of it; empty surfaces are skipped.
  s->brush->red = 0.5f;
  // quad now holds the red-0.5 surface with 4 vertices plus an empty one. The red surface no
  // longer matches target's default brush, so it becomes a second surface, and the empty one adds
  // nothing.
  quad->CreateSurface();
  quad->AddMesh(*target);
  ASSERT_EQ(target->CountSurfaces(), 2);
  EXPECT_EQ(target->GetSurface(2)->no_verts, 4);
  EXPECT_FLOAT_EQ(target->GetSurface(2)->brush->red, 0.5f);
  EXPECT_NE(target->GetSurface(2)->brush, s->brush);

  // The copy holds 7 vertices in the merged surface plus 4 in the new one, 11 in all.
  auto copy = target->CopyMesh();
  EXPECT_EQ(copy->CountVertices(), 11);
  EXPECT_EQ(copy->CountSurfaces(), 2);
}

TEST_F(MeshTest, CopyEntitySharesTheSurfaceList) {
  auto cube = TMesh::CreateCube();
  cube->EntityColor(255, 0, 0);
  cube->PositionEntity(1, 2, 3);
  // CopyEntity hands back a base pointer, so a failed cast to TMesh gives null and stops the test.
  auto copy = std::dynamic_pointer_cast<TMesh>(cube->CopyEntity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->surf_list, cube->surf_list);
  EXPECT_EQ(copy->col_tree, cube->col_tree);
  EXPECT_FLOAT_EQ(copy->brush.green, 0);
  EXPECT_FLOAT_EQ(copy->EntityZ(1), 3);
  // The new surface lands in the shared list, so the cube can reach it as number 2. Yet the cube
  // still counts 1 surface and the copy 2.
  copy->CreateSurface();
  EXPECT_NE(cube->GetSurface(2), nullptr);
  EXPECT_EQ(cube->CountSurfaces(), 1);
  EXPECT_EQ(copy->CountSurfaces(), 2);
  // Editing the shared geometry through one changes both.
  copy->GetSurface(1)->VertexCoords(0, 7, 7, 7);
  EXPECT_FLOAT_EQ(cube->GetSurface(1)->VertexX(0), 7);
}

TEST_F(MeshTest, FitMeshTiesTakeTheDepthBranch) {
  auto cube = TMesh::CreateCube();
  // With uniform fitting, the 2-wide cube is scaled down to the tightest box side, 1. On the
  // 10-wide x axis it is centred at 5 ± 0.5, giving 4.5..5.5, while y and z fill 0..1. Height and
  // depth tie at 1, so either branch gives the same scale.
  cube->FitMesh(0, 0, 0, 10, 1, 1, 1);
  EXPECT_FLOAT_EQ(cube->MeshWidth(), 1);
  EXPECT_FLOAT_EQ(cube->min_x, 4.5f);
  EXPECT_FLOAT_EQ(cube->max_x, 5.5f);
  EXPECT_FLOAT_EQ(cube->min_y, 0);
  EXPECT_FLOAT_EQ(cube->max_z, 1);
}

TEST_F(MeshTest, PositionRotateAndFlipWorkOnTheStoredArrays) {
  auto cube = TMesh::CreateCube();
  // PositionMesh moves the stored vertices themselves: the -1..1 cube becomes x 0..2, y 1..3 and z
  // 2..4.
  cube->PositionMesh(1, 2, 3);
  cube->GetBounds();
  EXPECT_FLOAT_EQ(cube->min_x, 0);
  EXPECT_FLOAT_EQ(cube->max_y, 3);
  EXPECT_FLOAT_EQ(cube->max_z, 4);
  auto s = cube->GetSurface(1);
  // The flags are cleared first, so the check below sees only what the move and rotation set.
  s->reset_vbo = 0;
  cube->PositionMesh(-1, -2, -3);
  cube->RotateMesh(0, 90, 0);
  EXPECT_EQ(s->reset_vbo, VBO_COORDS | VBO_NORMALS);
  // Vertex 0 was (-1, -1, -1) with normal (0, 0, -1).
  const float x0 = s->VertexX(0), z0 = s->VertexZ(0);
  // Only magnitudes are checked, so either turning direction of the 90-degree y rotation passes: x
  // and z swap roles, and the normal moves onto the x axis.
  EXPECT_NEAR(std::abs(x0), 1, 1e-5);
  EXPECT_NEAR(std::abs(z0), 1, 1e-5);
  EXPECT_NEAR(std::abs(s->VertexNX(0)), 1, 1e-5);
  EXPECT_NEAR(s->VertexNZ(0), 0, 1e-5);
  const int a = s->TriangleVertex(0, 0);
  const int c = s->TriangleVertex(0, 2);
  const float nx = s->VertexNX(0);
  // Flipping swaps a triangle's first and third corners, which reverses its winding, and negates
  // the vertex normals.
  cube->FlipMesh();
  EXPECT_EQ(s->TriangleVertex(0, 0), c);
  EXPECT_EQ(s->TriangleVertex(0, 2), a);
  EXPECT_FLOAT_EQ(s->VertexNX(0), -nx);
}

TEST_F(MeshTest, PaintMeshKeepsSurfaceFramesAndFindSurfaceMatchesBrushes) {
  auto cube = TMesh::CreateCube();
  cube->GetSurface(1)->brush->tex_frame = 3;
  TBrush paint;
  paint.red = 0.25f;
  paint.tex_frame = 1;
  // The brush is painted in place, but the surface keeps its own frame 3 instead of the paint's 1.
  cube->PaintMesh(paint);
  EXPECT_FLOAT_EQ(cube->GetSurface(1)->brush->red, 0.25f);
  EXPECT_EQ(cube->GetSurface(1)->brush->tex_frame, 3);
  // FindSurface matches by brush comparison, which ignores tex_frame. A red of 1 no longer equals
  // the surface's 0.25, so nothing is found.
  EXPECT_EQ(cube->FindSurface(paint), cube->GetSurface(1));
  paint.red = 1;
  EXPECT_EQ(cube->FindSurface(paint), nullptr);
  EXPECT_EQ(cube->GetSurface(0), nullptr);
  EXPECT_EQ(cube->GetSurface(2), nullptr);
}

TEST_F(MeshTest, EmptyMeshBoundsAndFixedCullRadius) {
  auto mesh = TMesh::CreateMesh();
  // With no vertices to narrow it, min_x stays at 1e9, and the computed cull radius comes out near
  // 1e9 × sqrt(3).
  mesh->GetBounds();
  EXPECT_FLOAT_EQ(mesh->min_x, 1e9f);
  EXPECT_NEAR(mesh->cull_radius, 1e9f * std::sqrt(3.0f), 1e3);
  auto cube = TMesh::CreateCube();
  // A radius fixed by MeshCullRadius reads back as -5 and survives both ScaleMesh and GetBounds.
  // The computed radius above stays positive.
  cube->MeshCullRadius(5);
  cube->ScaleMesh(3, 3, 3);
  cube->GetBounds();
  EXPECT_FLOAT_EQ(cube->cull_radius, -5);
}

TEST_F(MeshTest, CreatingAndFreeingLeavesNoTrace) {
  const size_t before = TEntity::entity_list.size();
  auto parent = TMesh::CreateMesh();
  std::weak_ptr<TMesh> weak_child;
  {
    // The child's local pointer dies with this scope, but the list still counts both entities.
    // Freeing the parent then takes the child with it, and the expired weak pointer shows nothing
    // else still owns it.
    auto child = TMesh::CreateCube(parent);
    weak_child = child;
    EXPECT_EQ(parent->CountChildren(), 1);
  }
  EXPECT_EQ(TEntity::entity_list.size(), before + 2);
  parent->FreeEntity();
  EXPECT_EQ(TEntity::entity_list.size(), before);
  EXPECT_TRUE(weak_child.expired());
}

TEST_F(MeshTest, EntityBlendReachesEverySurface) {
  // A solid 8-segment cylinder has two surfaces. EntityBlend reaches the entity brush and both
  // surface brushes.
  auto mesh = TMesh::CreateCylinder(8, 1);
  mesh->EntityBlend(3);
  EXPECT_EQ(mesh->brush.blend, 3);
  EXPECT_EQ(mesh->GetSurface(1)->brush->blend, 3);
  EXPECT_EQ(mesh->GetSurface(2)->brush->blend, 3);
}

TEST_F(MeshTest, AlphaMarksSurfacesFromTheFirstTransparentOneOn) {
  auto mesh = TMesh::CreateMesh();
  for (int i = 0; i < 3; ++i) mesh->CreateSurface();
  EXPECT_EQ(mesh->Alpha(), 0);
  // Alpha marks surfaces from the first transparent one onward: setting surface 2 enables 2 and 3
  // but leaves 1 off. An entity alpha of 0.5 turns on every surface from 1.
  mesh->GetSurface(2)->brush->fx = FX_FORCE_ALPHA;
  EXPECT_EQ(mesh->Alpha(), 1);
  EXPECT_EQ(mesh->GetSurface(1)->alpha_enable, 0);
  EXPECT_EQ(mesh->GetSurface(2)->alpha_enable, 1);
  EXPECT_EQ(mesh->GetSurface(3)->alpha_enable, 1);
  mesh->GetSurface(2)->brush->fx = 0;
  mesh->EntityAlpha(0.5f);
  EXPECT_EQ(mesh->Alpha(), 1);
  EXPECT_EQ(mesh->GetSurface(1)->alpha_enable, 1);
  // A layer-0 texture with the alpha flag makes the brush transparent.
  mesh->EntityAlpha(1);
  auto tex = TTexture::CreateTexture(4, 4, TEX_ALPHA);
  mesh->GetSurface(3)->brush->BrushTexture(tex);
  EXPECT_EQ(mesh->Alpha(), 1);
  EXPECT_EQ(mesh->GetSurface(2)->alpha_enable, 0);
}

TEST_F(MeshTest, CollapsingGathersEveryMeshInWorldSpace) {
  auto root = TMesh::CreateCube();
  // The root cube sits at x 10 and the child cube at y 5 under a bone pivot at the root's origin.
  // In world space the child spans x 9..11, y 4..6 and z -1..1. Two 24-vertex cubes with equal
  // brushes give one surface of 48 vertices.
  root->PositionEntity(10, 0, 0);
  auto pivot = std::make_shared<TBone>();
  pivot->Register(root);
  auto child = TMesh::CreateCube(pivot);
  child->PositionEntity(0, 5, 0);
  auto collapsed = root->CollapseAnimMesh();
  EXPECT_EQ(collapsed->CountSurfaces(), 1);  // equal brushes merge
  EXPECT_EQ(collapsed->CountVertices(), 48);
  collapsed->GetBounds();
  EXPECT_FLOAT_EQ(collapsed->min_x, 9);
  EXPECT_FLOAT_EQ(collapsed->max_x, 11);
  EXPECT_FLOAT_EQ(collapsed->max_y, 6);
  EXPECT_FLOAT_EQ(collapsed->min_z, -1);

  std::vector<std::shared_ptr<TBone>> bones;
  int count = 0;
  // Walking the root's hierarchy finds only the pivot bone, so count ends at 1.
  TMesh::CopyBonesList(*root, bones, count);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(bones.size(), 1u);
  EXPECT_EQ(bones[0], pivot);
}

TEST_F(MeshTest, LoadMeshOfAMissingFileIsACube) {
  const size_t before = TEntity::entity_list.size();
  // A path that does not exist still yields a mesh: a 2-wide cube of 24 vertices that adds one
  // entity to the list.
  auto mesh = LoadMesh("no/such/model.b3d");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->EntityClass(), "Mesh");
  EXPECT_EQ(mesh->CountVertices(), 24);
  EXPECT_FLOAT_EQ(mesh->MeshWidth(), 2);
  EXPECT_EQ(TEntity::entity_list.size(), before + 1);
}

}  // namespace
