// Picking: lines, entity picks and visibility against spheres, boxes and mesh trees, checked at
// exact contact points; the trees follow the meshes' edits; camera picks through real renders.
#include "engine/collide/pick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/scene/camera.h"
#include "engine/collide/col_tree.h"
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/scene/entity_tform.h"
#include "engine/render/global.h"
#include "engine/resources/mesh.h"
#include "engine/scene/pivot.h"
#include "engine/resources/surface.h"
#include "tests/engine/gl_fixture.h"
#include "tests/support/fresh_state.h"

namespace {

class PickTest : public FreshState<resetEngineState> {
 protected:
  // A 2 x 2 x 2 cube centred at (x, y, z) with the given pick mode.
  static std::shared_ptr<TMesh> Cube(float x, float y, float z, int mode = 2) {
    auto cube = TMesh::CreateCube();
    cube->PositionEntity(x, y, z);
    EntityPickMode(cube, mode);
    return cube;
  }
  // A ray along +z from (x, y, 0) to (x, y, 10).
  static std::shared_ptr<TEntity> Ray(float x = 0, float y = 0) {
    return LinePick(x, y, 0, 0, 0, 10, 0);
  }
};

TEST_F(PickTest, LinePickHitsTheCubeFaceAndAHiddenCubeIsMissed) {
  auto cube = Cube(0, 0, 5);
  EXPECT_EQ(LinePick(0.5f, -0.5f, 0, 0, 0, 10, 0), cube);
  EXPECT_EQ(PickedEntity(), cube);
  EXPECT_NEAR(PickedX(), 0.5f, 1e-5);
  EXPECT_NEAR(PickedY(), -0.5f, 1e-5);
  EXPECT_NEAR(PickedZ(), 4.0f, 1e-5);
  EXPECT_NEAR(PickedNX(), 0.0f, 1e-6);
  EXPECT_NEAR(PickedNY(), 0.0f, 1e-6);
  EXPECT_NEAR(PickedNZ(), -1.0f, 1e-6);
  EXPECT_NEAR(PickedTime(), 0.4f, 1e-6);
  EXPECT_EQ(PickedSurface(), cube->GetSurface(1));
  // The -z face is the cube's first two triangles, split along its diagonal from (-1, -1) to
  // (1, 1); (0.5, -0.5) lies below it, in triangle 1.
  EXPECT_EQ(PickedTriangle(), 1);
  const auto s = cube->GetSurface(1);
  for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(s->VertexZ(s->TriangleVertex(1, c)), -1.0f);

  cube->HideEntity();
  EXPECT_EQ(LinePick(0.5f, -0.5f, 0, 0, 0, 10, 0), nullptr);
  EXPECT_EQ(PickedEntity(), nullptr);
  EXPECT_EQ(PickedTime(), 1.0f);
  EXPECT_NEAR(PickedX(), 0.5f, 1e-5);  // the other results stay at the last hit's values
  EXPECT_NEAR(PickedZ(), 4.0f, 1e-5);

  // A shown cube under a hidden parent is hidden too.
  cube->ShowEntity();
  auto parent = TPivot::CreatePivot();
  cube->EntityParent(parent);
  parent->HideEntity();
  EXPECT_EQ(Ray(), nullptr);
  parent->ShowEntity();
  EXPECT_EQ(Ray(), cube);
  EntityPickMode(cube, 0);
  EXPECT_EQ(Ray(), nullptr);
  EXPECT_TRUE(TPick::ent_list.empty());
}

// Every pick mode against an entity that is moved, turned and scaled: the library must see the
// entity's global transform converted to public space. The cube stretched to half-widths
// (2, 1, 1) and turned by 90 degrees of yaw reaches from z = 3 to 7; the library places a box
// by the entity's position and rotation only, so the box reaches from z = 4 to 6.
TEST_F(PickTest, ModesFollowTheEntityTransform) {
  struct Case {
    int mode;
    float x, y;  // ray offset
    float z;     // expected contact z, 10 for no hit
  };
  const Case cases[] = {
      {2, 0.3f, 0.2f, 3},   // polygon: the turned, stretched cube's near face
      {3, 0.3f, -0.2f, 4},  // box -1..1 in the entity's frame
      {2, 1.2f, 0.0f, 10},  // outside the turned cube (|x| > 1): no hit
      {3, -1.2f, 0.0f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.x);
    auto parent = TPivot::CreatePivot();
    parent->PositionEntity(0, 0, 2);
    auto cube = TMesh::CreateCube(parent);
    cube->PositionEntity(0, 0, 3);
    cube->ScaleEntity(2, 1, 1);
    cube->TurnEntity(0, 90, 0);
    EntityPickMode(cube, c.mode);
    const auto hit = Ray(c.x, c.y);
    EXPECT_EQ(hit, c.z < 10 ? cube : nullptr);
    EXPECT_NEAR(PickedTime(), c.z / 10, 1e-5);
    if (hit) {
      EXPECT_NEAR(PickedX(), c.x, 1e-5);
      EXPECT_NEAR(PickedY(), c.y, 1e-5);
      EXPECT_NEAR(PickedZ(), c.z, 1e-4);
      EXPECT_NEAR(PickedNX(), 0, 1e-5);
      EXPECT_NEAR(PickedNZ(), -1, 1e-5);
      EXPECT_EQ(PickedSurface() != nullptr, c.mode == 2);
    }
    TGlobal::ClearWorld(1, 0, 0);
  }

  // Sphere mode: radius_x around the position; a ray through the centre meets it radius early.
  auto ball = Cube(0, 0, 6, 1);
  ball->EntityRadius(1.5f);
  EXPECT_EQ(Ray(), ball);
  EXPECT_NEAR(PickedTime(), 0.45f, 1e-5);
  EXPECT_NEAR(PickedNZ(), -1.0f, 1e-5);
  EXPECT_EQ(PickedSurface(), nullptr);  // a mesh picked by sphere reports no surface
  EXPECT_EQ(PickedTriangle(), 0);
  EXPECT_EQ(ball->col_tree->c_col_tree, nullptr);  // and never builds a tree
}

TEST_F(PickTest, NearestWinsInAnyOrderAndTheLaterOneOnATie) {
  for (const bool near_first : {true, false}) {
    std::shared_ptr<TMesh> near_cube, far_cube;
    if (near_first)
      near_cube = Cube(0, 0, 4), far_cube = Cube(0, 0, 7);
    else
      far_cube = Cube(0, 0, 7), near_cube = Cube(0, 0, 4);
    EXPECT_EQ(Ray(), near_cube);
    EXPECT_NEAR(PickedTime(), 0.3f, 1e-5);
    TGlobal::ClearWorld(1, 0, 0);
  }
  auto first = Cube(0, 0, 5), second = Cube(0, 0, 5, 3);
  EXPECT_EQ(Ray(), second);
  EntityPickMode(first, 0);
  EntityPickMode(first, 2);  // re-entering the list puts it last
  EXPECT_EQ(Ray(), first);
}

TEST_F(PickTest, TreeIsRebuiltAfterMeshEditsButNotAfterVertexEdits) {
  auto cube = Cube(0, 0, 5);
  ASSERT_EQ(Ray(), cube);
  EXPECT_NEAR(PickedTime(), 0.4f, 1e-5);
  C_MeshCollider* built = cube->col_tree->c_col_tree;
  ASSERT_NE(built, nullptr);
  Ray();
  EXPECT_EQ(cube->col_tree->c_col_tree, built);  // kept between picks

  // Moving every vertex by hand leaves the tree as it was built.
  auto s = cube->GetSurface(1);
  for (int v = 0; v < s->CountVertices(); ++v)
    s->VertexCoords(v, s->VertexX(v), s->VertexY(v), s->VertexZ(v) * 0.5f);
  EXPECT_EQ(Ray(), cube);
  EXPECT_NEAR(PickedTime(), 0.4f, 1e-5);

  struct Edit {
    const char* name;
    void (*apply)(TMesh&);
    float time;  // of the near face at z = 5 + front
  };
  const Edit edits[] = {
      {"ScaleMesh", [](TMesh& m) { m.ScaleMesh(1, 1, 4); }, 0.3f},         // half-depth 0.5 x 4
      {"PositionMesh", [](TMesh& m) { m.PositionMesh(0, 0, -1); }, 0.2f},  // 1 nearer
      {"FitMesh", [](TMesh& m) { m.FitMesh(-1, -1, -3, 2, 2, 1); }, 0.2f},
      {"RotateMesh", [](TMesh& m) { m.RotateMesh(0, 180, 0); }, 0.7f},  // z -3..-2 to 2..3
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    e.apply(*cube);
    EXPECT_EQ(cube->col_tree->reset_col_tree, 1);
    EXPECT_EQ(Ray(), cube);
    EXPECT_NEAR(PickedTime(), e.time, 1e-5);
    EXPECT_EQ(cube->col_tree->reset_col_tree, 0);
  }

  // AddMesh grows the receiving mesh: a second cube merged in 2 nearer is hit first.
  auto extra = TMesh::CreateCube();
  extra->PositionMesh(0, 0, -3);
  extra->AddMesh(*cube);
  EXPECT_EQ(Ray(), cube);
  EXPECT_NEAR(PickedTime(), 0.1f, 1e-5);
}

TEST_F(PickTest, CopiesShareTheTreeOfTheirMesh) {
  auto cube = Cube(0, 0, 5);
  auto copy = std::dynamic_pointer_cast<TMesh>(cube->CopyEntity());
  ASSERT_NE(copy, nullptr);
  copy->PositionEntity(0, 0, 3);
  EXPECT_EQ(Ray(), copy);  // listed with the original's pick mode, placed by its own matrix
  EXPECT_NEAR(PickedTime(), 0.2f, 1e-5);
  EXPECT_EQ(copy->col_tree, cube->col_tree);
}

// A pick keeps what it worked out for a mesh that stays where it was; a mesh moved between picks,
// and copies sharing one tree at different places, are each found where they now are.
TEST_F(PickTest, EachPickFindsAMeshWhereItNowIs) {
  auto cube = Cube(0, 0, 5);
  EXPECT_EQ(Ray(), cube);
  EXPECT_NEAR(PickedTime(), 0.4f, 1e-5);
  EXPECT_EQ(Ray(), cube);
  cube->PositionEntity(4, 0, 5);  // beside the ray
  EXPECT_EQ(Ray(), nullptr);
  cube->PositionEntity(0, 0, 3);
  EXPECT_EQ(Ray(), cube);
  EXPECT_NEAR(PickedTime(), 0.2f, 1e-5);
  auto copy = std::dynamic_pointer_cast<TMesh>(cube->CopyEntity());
  ASSERT_NE(copy, nullptr);
  copy->PositionEntity(0, 0, 7);
  for (int round = 0; round < 2; ++round) {
    cube->HideEntity();
    EXPECT_EQ(Ray(), copy);
    EXPECT_NEAR(PickedTime(), 0.6f, 1e-5);
    cube->ShowEntity();
    EXPECT_EQ(Ray(), cube);
    EXPECT_NEAR(PickedTime(), 0.2f, 1e-5);
  }
  cube->ScaleEntity(1, 1, 2);  // the near face comes to z 1
  EXPECT_EQ(Ray(), cube);
  EXPECT_NEAR(PickedTime(), 0.1f, 1e-5);
}

// The mesh's surfaces hold 70,000 vertices between them: triangles of the second surface sit
// past index 65,535 of the combined list and must still be reached.
TEST_F(PickTest, MeshesPastSixteenBitsOfVerticesArePickedWhole) {
  auto mesh = TMesh::CreateMesh();
  EntityPickMode(mesh, 2);
  auto filler = mesh->CreateSurface();
  for (int v = 0; v < 40000; ++v) filler->AddVertex(100, 100, 100 + v * 0.001f);
  filler->AddTriangle(0, 1, 2);
  auto target = mesh->CreateSurface();
  for (int v = 0; v < 29996; ++v) target->AddVertex(-100, -100, -100);
  // A quad across the ray at z = 5, facing the ray's start (-z).
  const int a = target->AddVertex(-1, -1, 5), b = target->AddVertex(-1, 1, 5);
  const int c = target->AddVertex(1, 1, 5), d = target->AddVertex(1, -1, 5);
  target->AddTriangle(a, b, c);
  target->AddTriangle(a, c, d);
  ASSERT_EQ(mesh->CountVertices(), 70000);

  for (const float x : {-0.5f, 0.5f}) {
    EXPECT_EQ(LinePick(x, 0.25f, 0, 0, 0, 10, 0), mesh);
    EXPECT_NEAR(PickedTime(), 0.5f, 1e-5);
    EXPECT_EQ(PickedSurface(), target);
    EXPECT_EQ(PickedTriangle(), x < 0 ? 0 : 1);
  }
}

TEST_F(PickTest, EntityPickFollowsTheEntitysOwnAxis) {
  auto cube = Cube(-6, 0, 0);
  auto eye = TPivot::CreatePivot();
  EXPECT_EQ(EntityPick(eye, 10), nullptr);  // looking along +z
  eye->TurnEntity(0, 90, 0);                // now along -x
  EXPECT_EQ(EntityPick(eye, 10), cube);
  EXPECT_NEAR(PickedX(), -5.0f, 1e-4);
  EXPECT_NEAR(PickedTime(), 0.5f, 1e-5);
  EXPECT_EQ(EntityPick(eye, 4), nullptr);  // too short
  EXPECT_EQ(EntityPick(nullptr, 10), nullptr);
}

TEST_F(PickTest, EntityVisibleKeepsEveryResult) {
  auto from = TPivot::CreatePivot();
  auto to = Cube(0, 0, 10);
  auto wall = Cube(0, 0, 5);
  LinePick(0.25f, 0.5f, 0, 0, 0, 10, 0);
  const float before[7] = {PickedX(),  PickedY(),  PickedZ(),   PickedNX(),
                           PickedNY(), PickedNZ(), PickedTime()};
  const auto ent = PickedEntity();
  const auto surf = PickedSurface();
  const int tri = PickedTriangle();
  ASSERT_EQ(ent, wall);

  EXPECT_EQ(EntityVisible(from, to), 0);  // the wall is in the way
  wall->HideEntity();
  EXPECT_EQ(EntityVisible(from, to), 1);  // dest itself is hit
  EntityPickMode(to, 0);
  EXPECT_EQ(EntityVisible(from, to), 1);  // nothing is hit
  // The source is pickable like any other entity: its box, set ahead of it, blocks its line.
  auto blocker = Cube(0, 0, 0, 3);
  blocker->EntityBox(-1, -1, 2, 2, 2, 2);
  EntityPickMode(to, 2);
  EXPECT_EQ(EntityVisible(blocker, to), 0);

  const float after[7] = {PickedX(),  PickedY(),  PickedZ(),   PickedNX(),
                          PickedNY(), PickedNZ(), PickedTime()};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(after[i], before[i]) << i;
  EXPECT_EQ(PickedEntity(), ent);
  EXPECT_EQ(PickedSurface(), surf);
  EXPECT_EQ(PickedTriangle(), tri);
}

TEST_F(PickTest, CameraThatHasNotRenderedPicksNothing) {
  auto cube = Cube(0, 0, 5);
  LinePick(0, 0, 0, 0, 0, 10, 0);
  ASSERT_EQ(PickedEntity(), cube);
  auto cam = TCamera::CreateCamera();
  cam->CameraViewport(0, 0, 640, 480);
  EXPECT_EQ(CameraPick(cam, 320, 240), nullptr);
  EXPECT_EQ(PickedEntity(), nullptr);
  EXPECT_EQ(PickedTime(), 1.0f);
  EXPECT_EQ(CameraPick(nullptr, 320, 240), nullptr);
}

// ---- Camera picks through a rendered frame (display needed) ----

class CameraPickTest : public GLTest {};

TEST_F(CameraPickTest, ScreenPointsPickWhatIsDrawnThere) {
  auto cam = TCamera::CreateCamera();
  auto cube = TMesh::CreateCube();
  cube->PositionEntity(0, 0, 5);
  EntityPickMode(cube, 2);
  auto side = TMesh::CreateCube();
  side->PositionEntity(3, 1.5f, 10);
  EntityPickMode(side, 2);
  TGlobal::RenderWorld();

  EXPECT_EQ(CameraPick(cam, kWidth / 2.0f, kHeight / 2.0f), cube);
  EXPECT_NEAR(PickedZ(), 4.0f, 1e-3);
  EXPECT_NEAR(PickedX(), 0.0f, 1e-2);
  EXPECT_NEAR(PickedNZ(), -1.0f, 1e-5);
  // The near plane is range_near (1) in front of the camera, the far plane 1000.
  EXPECT_NEAR(PickedTime(), 3.0f / 999.0f, 1e-4);

  // Where the second cube's front centre is drawn, it is picked at that point (y down).
  cam->CameraProject(3, 1.5f, 9);
  EXPECT_LT(TCamera::ProjectedY(), kHeight / 2.0f);
  EXPECT_EQ(CameraPick(cam, TCamera::ProjectedX(), TCamera::ProjectedY()), side);
  EXPECT_NEAR(PickedX(), 3.0f, 1e-2);
  EXPECT_NEAR(PickedY(), 1.5f, 1e-2);
  EXPECT_NEAR(PickedZ(), 9.0f, 1e-2);

  // The top-left corner sees neither.
  EXPECT_EQ(CameraPick(cam, 0, 0), nullptr);
  EXPECT_EQ(PickedTime(), 1.0f);
}

}  // namespace

namespace {

// The quick miss test in front of each target never changes an answer: random rays and swept
// spheres against turned, stretched and moved targets of every mode agree with testing every
// target through the library, one by one in list order.
TEST_F(PickTest, AnswersMatchTestingEveryTargetThroughTheLibrary) {
  std::mt19937 rng(11);
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  for (int n = 0; n < 40; ++n) {
    auto cube = TMesh::CreateCube();
    cube->PositionEntity(uni(-6, 6), uni(-6, 6), uni(-6, 6));
    cube->RotateEntity(uni(-180, 180), uni(-180, 180), uni(-180, 180));
    cube->ScaleEntity(uni(0.2f, 2), uni(0.2f, 2), uni(0.2f, 2));
    cube->EntityRadius(uni(0.2f, 1.5f));
    EntityPickMode(cube, 1 + n % 3);
  }
  C_Vector* zero = C_CreateVecObject(0, 0, 0);
  C_CollisionInfo* info = C_CreateCollisionInfoObject(zero, zero, zero);
  TEntityTForm placement;
  C_Line* line = C_CreateLineObject(0, 0, 0, 0, 0, 0);
  int hits = 0;
  for (int q = 0; q < 400; ++q) {
    const float a[3] = {uni(-10, 10), uni(-10, 10), uni(-10, 10)};
    const float b[3] = {uni(-10, 10), uni(-10, 10), uni(-10, 10)};
    const float radius = q % 2 ? 0 : uni(0, 0.5f);
    const auto got = TPick::Pick(a[0], a[1], a[2], b[0], b[1], b[2], radius);
    const float got_time = PickedTime();

    std::shared_ptr<TEntity> want;
    C_Collision* coll = C_CreateCollisionObject();
    C_UpdateLineObject(line, a[0], a[1], a[2], b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    for (const auto& e : TPick::ent_list) {
      placement.Load(*e);
      C_UpdateCollisionInfoObject(info, e->radius_x, e->box_x, e->box_y, e->box_z,
                                  e->box_x + e->box_w, e->box_y + e->box_h, e->box_z + e->box_d);
      auto mesh = std::dynamic_pointer_cast<TMesh>(e);
      if (e->pick_mode == 2) mesh->col_tree->TreeCheck(*mesh);
      if (C_Pick(info, line, radius, coll, placement.TForm(),
                 e->pick_mode == 2 ? mesh->col_tree->c_col_tree : nullptr, e->pick_mode) == 1)
        want = e;
    }
    C_DeleteCollisionObject(coll);
    ASSERT_EQ(got, want) << "query " << q;
    if (want) {
      ++hits;
      EXPECT_EQ(got_time, C_CollisionTime()) << "query " << q;
    }
  }
  EXPECT_GT(hits, 50);
  C_DeleteLineObject(line);
  C_DeleteVecObject(zero);
  C_DeleteCollisionInfoObject(info);
}

}  // namespace
