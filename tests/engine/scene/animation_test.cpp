// Skeletal animation of models written by the tests: key interpolation, rest poses, blending
// and skinning, driven through AnimateMesh, AnimateMesh2, SetAnimTime and UpdateWorld.

#include "engine/scene/animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/bone.h"
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/resources/mesh.h"
#include "engine/resources/model.h"
#include "engine/resources/surface.h"
#include "tests/engine/b3d_writer.h"
#include "tests/support/fresh_state.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::B3DWriter;

// A bone of the test model: its name ("bone" and its number counting from 1 when empty), its
// rest position and rotation (w, x, y, z) and its keys.
struct BoneSpec {
  std::string name;
  float rest[3] = {0, 0, 0};
  float rest_q[4] = {1, 0, 0, 0};
  std::vector<std::pair<int, std::array<float, 3>>> positions;  // frame, position
  std::vector<std::pair<int, std::array<float, 4>>> rotations;  // frame, (w, x, y, z)
  std::vector<std::pair<int, float>> weights;                   // vertex, weight
};

// The file of a mesh of the triangle (0, 0, 0), (2, 0, 0), (0, 2, 0), animated over frames 0 to
// `frames`, with the bones given as its children.
B3DWriter ModelFile(const std::vector<BoneSpec>& bones, int frames = 10) {
  B3DWriter w;
  w.Header().Node("body").MeshWithVertices({0, 0, 0, 2, 0, 0, 0, 2, 0}).Triangles({0, 1, 2});
  w.Begin("ANIM").Ints({0, frames}).Float(30).End();
  int n = 0;
  for (const BoneSpec& b : bones) {
    ++n;
    w.Node(b.name.empty() ? "bone" + std::to_string(n) : b.name, b.rest[0], b.rest[1], b.rest[2],
           b.rest_q[0], b.rest_q[1], b.rest_q[2], b.rest_q[3]);
    w.Begin("BONE");
    for (const auto& [v, weight] : b.weights) w.Int(v).Float(weight);
    w.End();
    if (!b.positions.empty()) {
      w.Begin("KEYS").Int(1);
      for (const auto& [f, p] : b.positions) w.Int(f).Floats({p[0], p[1], p[2]});
      w.End();
    }
    if (!b.rotations.empty()) {
      w.Begin("KEYS").Int(4);
      for (const auto& [f, q] : b.rotations) w.Int(f).Floats({q[0], q[1], q[2], q[3]});
      w.End();
    }
    w.End();
  }
  w.Close();
  return w;
}

std::shared_ptr<TMesh> Model(const std::vector<BoneSpec>& bones) {
  return TModel::ReadAnimB3D(ModelFile(bones).bytes(), "animated.b3d");
}

// Where vertex `v` of the first surface is drawn (public space).
std::array<float, 3> Drawn(const TMesh& mesh, int v) {
  const TSurface& s = *mesh.anim_surf_list[0];
  return {s.vert_coords[v * 3], s.vert_coords[v * 3 + 1], -s.vert_coords[v * 3 + 2]};
}

using AnimationTest = FreshState<resetEngineState>;

const float kHalf = std::sqrt(0.5f);

TEST_F(AnimationTest, KeysInterpolateBetweenTheFramesAroundTheTime) {
  BoneSpec b;
  b.positions = {{0, {0, 0, 0}}, {10, {4, 0, 0}}};
  b.rotations = {{0, {1, 0, 0, 0}}, {10, {kHalf, 0, kHalf, 0}}};  // to 90 degrees about y
  b.weights = {{1, 1}};
  auto mesh = Model({b});
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->bones.size(), 1u);
  const TBone& bone = *mesh->bones[0];
  TAnimation::AnimateMesh(*mesh, 2.5f, 0, 10);
  EXPECT_EQ(mesh->anim_render, 1);
  EXPECT_FLOAT_EQ(bone.kx, 1);  // a quarter of the way
  // Slerped a quarter of the way too: 22.5 degrees (the keys keep w and z negated).
  EXPECT_NEAR(std::fabs(bone.kqw), std::cos(11.25f * 3.14159265f / 180), 1e-5f);
  EXPECT_NEAR(std::fabs(bone.kqy), std::sin(11.25f * 3.14159265f / 180), 1e-5f);
  // Past the sequence's end: clamped to its last frame.
  TAnimation::AnimateMesh(*mesh, 12, 0, 10);
  EXPECT_FLOAT_EQ(bone.kx, 4);
  EXPECT_NEAR(EntityX(mesh->bones[0], 1), 4, 1e-5f);
}

TEST_F(AnimationTest, ASingleKeyHoldsAtEveryFrame) {
  BoneSpec b;
  b.positions = {{5, {3, 2, 1}}};
  auto mesh = Model({b});
  ASSERT_NE(mesh, nullptr);
  for (float f : {0.0f, 3.0f, 5.0f, 7.5f, 10.0f}) {
    TAnimation::AnimateMesh(*mesh, f, 0, 10);
    EXPECT_FLOAT_EQ(mesh->bones[0]->kx, 3) << f;
    EXPECT_FLOAT_EQ(mesh->bones[0]->kz, -1) << f;  // stored with z negated
  }
}

// The rest rotation of a bone without rotation keys is taken in the convention of its rest
// matrix: posed at its rest position, it moves none of its vertices.
TEST_F(AnimationTest, ABoneWithoutRotationKeysKeepsItsRestRotation) {
  BoneSpec b;
  b.rest[0] = 1;
  b.rest_q[0] = kHalf, b.rest_q[2] = kHalf;  // 90 degrees about y
  b.positions = {{0, {1, 0, 0}}, {10, {1, 0, 0}}};
  b.weights = {{0, 1}, {1, 1}, {2, 1}};
  auto mesh = Model({b});
  ASSERT_NE(mesh, nullptr);
  const TBone& bone = *mesh->bones[0];
  ASSERT_TRUE(bone.inv_mat.has_value());
  const TMatrix rest = bone.mat;
  TAnimation::AnimateMesh(*mesh, 5, 0, 10);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(bone.mat.grid[r][c], rest.grid[r][c], 1e-5f);
  for (int v = 0; v < 3; ++v) {
    const auto p = Drawn(*mesh, v);
    const TSurface& base = *mesh->GetSurface(1);
    EXPECT_NEAR(p[0], base.VertexX(v), 1e-5f) << v;
    EXPECT_NEAR(p[1], base.VertexY(v), 1e-5f) << v;
    EXPECT_NEAR(p[2], base.VertexZ(v), 1e-5f) << v;
  }
  // Blending from that pose toward the same sequence changes nothing either.
  TAnimation::AnimateMesh2(*mesh, 0.5f, 0, 10);
  EXPECT_NEAR(Drawn(*mesh, 1)[0], 2, 1e-5f);
}

TEST_F(AnimationTest, AVertexOfTwoHalfWeightedBonesMovesHalfway) {
  BoneSpec still;  // stays at rest
  still.weights = {{1, 0.5f}};
  BoneSpec moving;
  moving.positions = {{0, {0, 0, 0}}, {10, {2, 0, 4}}};
  moving.weights = {{1, 0.5f}};
  auto mesh = Model({still, moving});
  ASSERT_NE(mesh, nullptr);
  TAnimation::AnimateMesh(*mesh, 10, 0, 10);
  const auto p = Drawn(*mesh, 1);
  EXPECT_NEAR(p[0], 3, 1e-5f);  // 2 + half of 2
  EXPECT_NEAR(p[1], 0, 1e-5f);
  EXPECT_NEAR(p[2], 2, 1e-5f);  // half of 4
  // Vertices without bones stay where they are.
  EXPECT_NEAR(Drawn(*mesh, 2)[1], 2, 1e-6f);

  // A bone number past the mesh's bones adds nothing; the bones it has still move the vertex.
  mesh->anim_surf_list[0]->vert_bone2_no[1] = 99;
  TAnimation::VertexDeform(*mesh);
  EXPECT_NEAR(Drawn(*mesh, 1)[0], 1, 1e-5f);  // half of the still bone's 2
}

TEST_F(AnimationTest, BlendingStartsFromTheLastPoseAndEndsAtTheFirstKeys) {
  BoneSpec b;
  b.positions = {{0, {0, 0, 0}}, {5, {10, 0, 0}}, {10, {20, 0, 0}}};
  b.weights = {{1, 1}};
  auto mesh = Model({b});
  ASSERT_NE(mesh, nullptr);
  const TBone& bone = *mesh->bones[0];
  TAnimation::AnimateMesh(*mesh, 2, 0, 10);
  ASSERT_FLOAT_EQ(bone.kx, 4);
  TAnimation::AnimateMesh2(*mesh, 0, 5, 10);
  EXPECT_NEAR(Drawn(*mesh, 1)[0], 2 + 4, 1e-5f);
  TAnimation::AnimateMesh2(*mesh, 0.5f, 5, 10);
  EXPECT_NEAR(Drawn(*mesh, 1)[0], 2 + 7, 1e-5f);
  TAnimation::AnimateMesh2(*mesh, 1, 5, 10);
  EXPECT_NEAR(Drawn(*mesh, 1)[0], 2 + 10, 1e-5f);
  EXPECT_FLOAT_EQ(bone.kx, 4);  // the pose blended from is kept
}

TEST_F(AnimationTest, WeightsAreNormalisedOnlyWhenTheirSumIsOff) {
  BoneSpec a, b;
  a.weights = {{0, 0.5f}, {1, 0.6f}};
  b.weights = {{0, 0.4f}, {1, 0.4f}};
  auto mesh = Model({a, b});
  ASSERT_NE(mesh, nullptr);
  TAnimation::NormaliseWeights(*mesh);
  const TSurface& s = *mesh->anim_surf_list[0];
  EXPECT_NEAR(s.vert_weight1[0], 0.5556f, 1e-4f);
  EXPECT_NEAR(s.vert_weight2[0], 0.4444f, 1e-4f);
  EXPECT_FLOAT_EQ(s.vert_weight1[1], 0.6f);  // sums to 1 already
  EXPECT_FLOAT_EQ(s.vert_weight1[2], 0);     // no weights at all
}

TEST_F(AnimationTest, UpdateWorldAndSetAnimTimePoseTheMesh) {
  BoneSpec b;
  b.positions = {{0, {0, 0, 0}}, {10, {10, 0, 0}}};
  b.weights = {{1, 1}};
  auto mesh = Model({b});
  ASSERT_NE(mesh, nullptr);
  SetAnimTime(mesh, 3);
  EXPECT_NEAR(Drawn(*mesh, 1)[0], 5, 1e-5f);
  Animate(mesh, 1, 2);
  UpdateWorld();  // poses frame 0, then steps on by 2
  UpdateWorld();
  EXPECT_NEAR(Drawn(*mesh, 1)[0], 4, 1e-5f);
  EXPECT_FLOAT_EQ(AnimTime(mesh), 4);
}

TEST_F(AnimationTest, LoadAnimSeqAppendsAnotherFilesKeysBoneByBone) {
  testsupport::TempFolder dir;
  BoneSpec hip;  // walks 0 to 10 over frames 0 to 10
  hip.name = "hip";
  hip.positions = {{0, {0, 0, 0}}, {10, {10, 0, 0}}};
  hip.weights = {{1, 1}};
  BoneSpec tail;  // no namesake in the sequence's file
  tail.name = "tail";
  tail.positions = {{0, {0, 1, 0}}, {10, {0, 3, 0}}};
  auto mesh = Model({hip, tail});
  ASSERT_NE(mesh, nullptr);

  BoneSpec hip_jump;  // 20 to 40 over frames 0 to 4
  hip_jump.name = "hip";
  hip_jump.positions = {{0, {20, 0, 0}}, {4, {40, 0, 0}}};
  BoneSpec wing;  // no namesake in the mesh
  wing.name = "wing";
  wing.positions = {{0, {5, 5, 5}}};
  const std::string jump = dir.file("jump.b3d");
  ASSERT_TRUE(ModelFile({hip_jump, wing}, 4).Save(jump));

  const size_t entities = TEntity::entity_list.size();
  EXPECT_EQ(mesh->LoadAnimSeq(jump), 1);
  EXPECT_EQ(TEntity::entity_list.size(), entities);  // the sequence's model is freed again
  // The new sequence runs from the old end of sequence 0 for the file's 4 frames; sequence 0
  // now spans both.
  EXPECT_EQ(mesh->SeqFirst(1), 10);
  EXPECT_EQ(mesh->SeqLast(1), 14);
  EXPECT_EQ(mesh->SeqFirst(0), 0);
  EXPECT_EQ(mesh->SeqLast(0), 14);
  const TAnimationKeys& hip_keys = *mesh->bones[0]->keys;
  EXPECT_EQ(hip_keys.frames, 14);
  ASSERT_EQ(hip_keys.px.size(), 15u);
  EXPECT_FLOAT_EQ(hip_keys.px[10], 20);  // the old key at frame 10 gave way to the file's first
  EXPECT_FLOAT_EQ(hip_keys.px[14], 40);
  EXPECT_EQ(mesh->bones[1]->keys->frames, 10);  // without a namesake the keys stay as they were
  EXPECT_EQ(mesh->bones[1]->keys->px.size(), 11u);

  // Posed through the new sequence: frame 2 of it is halfway between the file's keys.
  SetAnimTime(mesh, 2, 1);
  EXPECT_FLOAT_EQ(mesh->bones[0]->kx, 30);
  EXPECT_NEAR(Drawn(*mesh, 1)[0], 2 + 30, 1e-4f);
  EXPECT_EQ(AnimLength(mesh), 4);
  // Sequence 0 runs on through the new keys: frame 5 lies halfway to the key that took frame
  // 10's place.
  SetAnimTime(mesh, 5, 0);
  EXPECT_FLOAT_EQ(mesh->bones[0]->kx, 10);

  // A second file follows on from there.
  EXPECT_EQ(mesh->LoadAnimSeq(jump), 2);
  EXPECT_EQ(mesh->SeqFirst(2), 14);
  EXPECT_EQ(mesh->SeqLast(2), 18);
  EXPECT_EQ(mesh->SeqLast(0), 18);
}

TEST_F(AnimationTest, LoadAnimSeqAnswersZeroWithoutTwoAnimations) {
  testsupport::TempFolder dir;
  BoneSpec hip;
  hip.name = "hip";
  hip.positions = {{0, {0, 0, 0}}, {10, {10, 0, 0}}};
  const std::string walk = dir.file("walk.b3d");
  ASSERT_TRUE(ModelFile({hip}).Save(walk));
  B3DWriter still;  // a model without animation
  still.Header().Node("still").MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0}).Triangles({0, 1, 2});
  const std::string plain = dir.file("still.b3d");
  ASSERT_TRUE(still.Save(plain));
  B3DWriter damaged;
  damaged.Begin("XXXX").Int(0);
  const std::string refused = dir.file("damaged.b3d");
  ASSERT_TRUE(damaged.Save(refused));

  struct Case {
    const char* what;
    bool animated_entity;
    std::string file;
  };
  const Case cases[] = {
      {"a file that does not exist", true, dir.file("missing.b3d")},
      {"a file the reader refuses", true, refused},
      {"a model without animation", true, plain},
      {"an entity without animation", false, walk},
  };
  for (const Case& c : cases) {
    std::shared_ptr<TMesh> mesh = c.animated_entity ? Model({hip}) : CreateMesh();
    ASSERT_NE(mesh, nullptr);
    const size_t entities = TEntity::entity_list.size();
    EXPECT_EQ(mesh->LoadAnimSeq(c.file), 0) << c.what;
    EXPECT_EQ(mesh->no_seqs, 0) << c.what;
    EXPECT_EQ(mesh->SeqLast(0), c.animated_entity ? 10 : 0) << c.what;
    EXPECT_EQ(TEntity::entity_list.size(), entities) << c.what;
    if (c.animated_entity) {
      EXPECT_EQ(mesh->bones[0]->keys->px.size(), 11u) << c.what;
    }
    FreeEntity(mesh);
  }
}

}  // namespace
