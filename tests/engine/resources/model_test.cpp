// Model files written by the tests themselves, read through LoadAnimMesh and LoadMesh: the
// hierarchy, surfaces, brushes, textures and bone weights they make, and the files they refuse.

#include "engine/resources/model.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "engine/scene/bone.h"
#include "engine/resources/brush.h"
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/resources/mesh.h"
#include "engine/scene/pivot.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"
#include "platform/console.h"
#include "tests/engine/b3d_writer.h"
#include "tests/engine/test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/fresh_state.h"

namespace {

using test_support::B3DWriter;

// Each test writes its model files into a temporary folder of its own, read back through the
// engine's loaders.
class ModelTest : public FreshState<resetEngineState> {
 protected:
  // A failed write fails the test, but the path is still returned, so the caller's load runs and
  // reports too.
  std::string Save(B3DWriter& w, const std::string& name = "model.b3d") {
    const std::string path = dir_.file(name);
    EXPECT_TRUE(w.Save(path));
    return path;
  }

  // One node with a mesh of one triangle (0, 0, 0), (1, 0, 0), (0, 1, 0).
  static B3DWriter OneTriangle(int version = 1) {
    // The version goes into the header, so callers can build files the reader takes (1, 99) or
    // refuses (100).
    B3DWriter w;
    w.Header(version)
        .Node("tri")
        .MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0})
        .Triangles({0, 1, 2});
    return w;
  }

  // Folder that the models are written to and read back from.
  testsupport::TempFolder dir_;
};

// Gives null when the entity is not a mesh, so callers can ASSERT on the result.
std::shared_ptr<TMesh> AsMesh(const EntityPtr& e) { return std::dynamic_pointer_cast<TMesh>(e); }

TEST_F(ModelTest, OneNodeWithOneTriangleMakesOneSurface) {
  // Versions 1 and 99 must both load alike.
  for (int version : {1, 99}) {
    auto w = OneTriangle(version);
    auto mesh = AsMesh(LoadAnimMesh(Save(w)));
    ASSERT_NE(mesh, nullptr) << version;
    EXPECT_EQ(EntityClass(mesh), "Mesh");
    EXPECT_EQ(EntityName(mesh), "tri");
    ASSERT_EQ(CountSurfaces(mesh), 1);
    auto s = GetSurface(mesh, 1);
    EXPECT_EQ(CountVertices(s), 3);
    EXPECT_EQ(CountTriangles(s), 1);
    EXPECT_EQ(TriangleVertex(s, 0, 1), 1);
    EXPECT_FLOAT_EQ(VertexX(s, 1), 1);
    EXPECT_FLOAT_EQ(VertexY(s, 2), 1);
    // Without normals in the file, smooth normals are worked out (the face points along -z).
    EXPECT_NEAR(std::fabs(VertexNZ(s, 0)), 1, 1e-5f);
    // Freed at the end of each pass, so the second version starts from the same entity list.
    FreeEntity(mesh);
  }
}

// Each case builds its bytes in memory and hands them straight to ReadAnimB3D. Every case must
// give null and print exactly one console line. That line starts with the file tag and holds the
// case's message and ", nothing loaded". The entity list and the parent's children must end where
// they began.
TEST_F(ModelTest, BadHeadersAndDamagedFilesAreRefusedWithOneLine) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  std::vector<Case> cases;
  {
    B3DWriter w;
    w.Begin("XB3D").Int(1).Node("n").MeshWithVertices({0, 0, 0}).Close();
    cases.push_back({"bad first tag", w.bytes(), "Invalid b3d file, nothing loaded"});
  }
  cases.push_back({"version 100", OneTriangle(100).Close().bytes(), "Invalid b3d file version"});
  {
    auto bytes = OneTriangle().Close().bytes();
    // Dropping the last 6 bytes cuts the final TRIS record short.
    bytes.resize(bytes.size() - 6);
    cases.push_back({"truncated inside a record", bytes, "ends inside a TRIS chunk"});
  }
  {
    B3DWriter w;
    // 0x7fffffff is 2147483647, the count the message must repeat.
    w.Header().Begin("BRUS").Int(0x7fffffff).String("b").Close();
    cases.push_back({"huge texture count", w.bytes(), "BRUS chunk of 2147483647 textures"});
  }
  {
    B3DWriter w;
    w.Header().Node("n").MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0}).Triangles({0, 1, 3});
    // With three vertices, only corners 0..2 exist, so corner 3 and, below, corner -1 both fall
    // outside.
    cases.push_back({"corner past the vertices", w.Close().bytes(), "triangle corner 3 outside"});
  }
  {
    B3DWriter w;
    w.Header().Node("n").MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0}).Triangles({0, 1, -1});
    cases.push_back({"negative corner", w.Close().bytes(), "triangle corner -1 outside"});
  }
  {
    B3DWriter w;
    w.Header().Node("n").MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0}).Triangles({0, 1, 2}, 0);
    // The triangles name brush 0, but the file holds no BRUS chunk, hence 0 of 0.
    cases.push_back({"brush past the table", w.Close().bytes(), "names brush 0 of 0"});
  }
  {
    B3DWriter w;
    // The brush refers to texture 4, but the file holds no TEXS chunk.
    w.Header().Begin("BRUS").Int(1).String("b").Floats({1, 1, 1, 1, 0}).Ints({1, 0, 4}).End();
    cases.push_back({"texture past the table", w.Close().bytes(), "names texture 4 of 0"});
  }
  {
    B3DWriter w;
    w.Header();
    // 101 nodes are opened and never ended, so each nests inside the one before it, one level past
    // the limit of 100.
    for (int i = 0; i < 101; ++i) w.Node("n" + std::to_string(i));
    cases.push_back({"nesting past the node table", w.Close().bytes(), "deeper than 100"});
  }
  {
    B3DWriter w;
    // This TRIS chunk comes before any node or mesh.
    w.Header().Begin("TRIS").Int(-1).Ints({0, 0, 0});
    cases.push_back({"triangles outside a mesh", w.Close().bytes(), "triangles outside a mesh"});
  }
  {
    B3DWriter w;
    w.Header().Begin("ANIM").Ints({0, 2000000000}).Float(30);
    cases.push_back({"huge animation", w.Close().bytes(), "animation of 2000000000 frames"});
  }
  {
    B3DWriter w;
    // The file's first node holds a BONE chunk, making a bone its first entity.
    w.Header().Node("n").Begin("BONE").Close();
    cases.push_back({"a bone as the root", w.bytes(), "first entity is a bone"});
  }
  {
    B3DWriter w;
    // The name runs to the end of the file without a terminator.
    w.Header().Begin("NODE").Raw("unterminated name");
    cases.push_back({"a name without its end", w.Close().bytes(), "ends inside a NODE chunk"});
  }

  auto parent = CreatePivot();
  const size_t entities = TEntity::entity_list.size();
  for (const Case& c : cases) {
    // Captures only the console lines printed while this case runs.
    platform::ConsoleCapture capture;
    EXPECT_EQ(TModel::ReadAnimB3D(c.bytes, "damaged.b3d", parent), nullptr) << c.what;
    ASSERT_EQ(capture.lines().size(), 1u) << c.what;
    const std::string line = capture.lines()[0];
    // rfind with a start of 0 equal to 0 is a prefix test.
    EXPECT_EQ(line.rfind("MODEL: [damaged.b3d] ", 0), 0u) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << c.what << ": " << line;
    EXPECT_NE(line.find(", nothing loaded"), std::string::npos) << line;
    // Everything made on the way was freed again.
    EXPECT_EQ(TEntity::entity_list.size(), entities) << c.what;
    EXPECT_EQ(CountChildren(parent), 0) << c.what;
  }
}

TEST_F(ModelTest, AReadOnlyModelLoadsAndAMissingOneIsACube) {
  auto w = OneTriangle();
  const std::string path = Save(w);
  // The file is made read-only first, so the load must not need write access.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  auto mesh = AsMesh(LoadAnimMesh(path));
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->CountVertices(), 3);
  // ".3ds" names are read as ".b3d".
  EXPECT_NE(AsMesh(LoadAnimMesh(dir_.file("model.3ds"))), nullptr);
  // A missing file yields a 24-vertex cube, and the mesh given as parent is not applied to it.
  auto cube = AsMesh(LoadAnimMesh(dir_.file("missing.b3d"), mesh));
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->CountVertices(), 24);
  EXPECT_EQ(GetParent(cube), nullptr);
}

TEST_F(ModelTest, NodesNestByTheirEndsAndEmptyNodesHoldTheirChildren) {
  B3DWriter w;
  w.Header();
  w.Node("root", 1, 2, 3);
  w.Node("group", 0, 0, 5);  // directly followed by a node: an empty mesh
  w.Node("leaf").MeshWithVertices({0, 0, 0}).End().End();     // MESH, NODE
  w.Node("sibling").MeshWithVertices({0, 0, 0}).End().End();  // MESH, NODE
  w.End();                                                    // group
  w.End();                                                    // root
  w.Node("second").MeshWithVertices({0, 0, 0}).End().End();   // MESH, NODE
  auto parent = CreatePivot();
  // LoadAnimMesh answers the first top-level node, placed under the given parent.
  auto root = AsMesh(LoadAnimMesh(Save(w), parent));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(EntityName(root), "root");
  EXPECT_EQ(GetParent(root), parent);
  EXPECT_FLOAT_EQ(EntityX(root, 1), 1);
  EXPECT_FLOAT_EQ(EntityZ(root, 1), 3);
  ASSERT_EQ(CountChildren(root), 1);
  auto group = GetChild(root, 1);
  EXPECT_EQ(EntityName(group), "group");
  EXPECT_EQ(AsMesh(group)->CountSurfaces(), 0);
  EXPECT_FLOAT_EQ(EntityZ(group, 1), 8);  // under the root
  ASSERT_EQ(CountChildren(group), 2);
  EXPECT_EQ(EntityName(GetChild(group, 1)), "leaf");
  EXPECT_EQ(EntityName(GetChild(group, 2)), "sibling");
  // The second top-level node is its own entity, outside the root.
  std::shared_ptr<TEntity> second;
  // The second top-level node cannot be reached from root, so it is found by name in the entity
  // list.
  for (const auto& e : TEntity::entity_list)
    if (e->name == "second") second = e;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetParent(second), nullptr);
}

TEST_F(ModelTest, TriangleChunksShareASurfaceByBrushAndAreTrimmed) {
  B3DWriter w;
  w.Header();
  w.Begin("BRUS").Int(0);
  w.String("red").Floats({1, 0, 0, 1, 0}).Ints({1, 0});
  w.String("blue").Floats({0, 0, 1, 1, 0}).Ints({1, 0});
  w.End();
  // Six vertices: the first chunk uses 0-2, the second 3-5.
  w.Node("m").MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 0, 0, 6, 0, 0, 5, 1, 0});
  // The two chunks name different brushes, so each gets its own surface in node m.
  w.Triangles({0, 1, 2}, 0).Triangles({3, 4, 5}, 1);
  w.End();
  // m was ended above, so n is a separate top-level node, and its two chunks share brush 0.
  w.Node("n").MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 0, 0, 6, 0, 0, 5, 1, 0});
  w.Triangles({0, 1, 2}, 0).Triangles({3, 4, 5}, 0);
  auto root = AsMesh(LoadAnimMesh(Save(w)));
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->CountSurfaces(), 2);
  auto blue = root->GetSurface(2);
  EXPECT_EQ(blue->no_verts, 3);
  // Only the file's vertices 3..5 are kept, so vertex 5 becomes corner 2.
  EXPECT_FLOAT_EQ(blue->VertexX(0), 5);  // trimmed to 3..5, renumbered from 0
  EXPECT_EQ(blue->TriangleVertex(0, 2), 2);
  EXPECT_EQ(blue->vmin, 3);  // the file's numbering stays for the bone weights
  EXPECT_FLOAT_EQ(blue->brush->blue, 1);
  EXPECT_FLOAT_EQ(root->GetSurface(1)->brush->red, 1);
  // Same brush twice in a row: one surface spanning both.
  std::shared_ptr<TMesh> n;
  for (const auto& e : TEntity::entity_list)
    if (e->name == "n") n = AsMesh(e);
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->CountSurfaces(), 1);
  EXPECT_EQ(n->GetSurface(1)->no_verts, 6);
  EXPECT_EQ(n->GetSurface(1)->no_tris, 2);
}

// A surface that uses the far end of a vertex list longer than 16-bit corners can count is
// trimmed before its normals are worked out, so every corner names the vertex it means.
TEST_F(ModelTest, AFarRangeOfALongVertexListIsTrimmedBeforeItsNormals) {
  constexpr int kVerts = 70000;
  // Only the last three vertices span a face; every other vertex sits at the origin.
  std::vector<float> xyz(static_cast<size_t>(kVerts) * 3, 0.0f);
  const float corner[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c) xyz[static_cast<size_t>(kVerts - 3 + i) * 3 + c] = corner[i][c];
  B3DWriter w;
  w.Header().Node("far").MeshWithVertices(xyz).Triangles({kVerts - 3, kVerts - 2, kVerts - 1});
  auto mesh = AsMesh(LoadAnimMesh(Save(w)));
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(CountSurfaces(mesh), 1);
  auto s = GetSurface(mesh, 1);
  EXPECT_EQ(CountVertices(s), 3);
  // kVerts - 3 is 69997, the file's index of the first kept vertex.
  EXPECT_EQ(s->vmin, kVerts - 3);
  EXPECT_EQ(TriangleVertex(s, 0, 2), 2);
  EXPECT_FLOAT_EQ(VertexX(s, 1), 1);
  EXPECT_FLOAT_EQ(VertexY(s, 2), 1);
  for (int v = 0; v < 3; ++v) EXPECT_NEAR(std::fabs(VertexNZ(s, v)), 1, 1e-5f) << v;
}

TEST_F(ModelTest, TexturesAreFoundBesideTheModelWithTheirSettings) {
  ASSERT_TRUE(
      test_support::WritePng(dir_.file("skin.png"), 4, 4, [](int, int) { return 0xff00ff00u; }));
  B3DWriter w;
  w.Header();
  w.Begin("TEXS").String("art/skin.png").Ints({65537, 3}).Floats({0.5f, 0, 2, 2, 0}).End();
  w.Begin("BRUS").Int(1).String("skin").Floats({1, 1, 1, 1, 0}).Ints({1, 0, 0}).End();
  w.Node("m").MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0}, 0).Triangles({0, 1, 2});
  auto mesh = AsMesh(LoadAnimMesh(Save(w)));
  ASSERT_NE(mesh, nullptr);
  auto tex = mesh->brush.tex[0];
  ASSERT_NE(tex, nullptr);  // "art/skin.png" found by its bare name beside the model
  // 65537 & 0xffff leaves 1, so only the low half of the stored flags is compared.
  EXPECT_EQ(tex->flags & 0xffff, 1);
  EXPECT_EQ(tex->coords, 1);
  EXPECT_EQ(tex->blend, 3);
  EXPECT_FLOAT_EQ(tex->u_pos, 0.5f);
  EXPECT_EQ(TextureWidth(tex), 4);
}

TEST_F(ModelTest, AVertexOfFiveBonesKeepsTheFourHeaviest) {
  B3DWriter w;
  w.Header();
  w.Node("body").MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0}).Triangles({0, 1, 2});
  w.Begin("ANIM").Ints({0, 10}).Float(30).End();
  const float weights[5] = {0.1f, 0.3f, 0.05f, 0.4f, 0.15f};
  for (int b = 0; b < 5; ++b) {
    w.Node("bone" + std::to_string(b + 1));
    // Each bone weights vertex 1 only. With bone numbers starting at 1, bone 3's 0.05 is the
    // lightest of the five and is dropped. The rest are ranked by weight: 0.4 (bone 4), 0.3 (bone
    // 2), 0.15 (bone 5) and 0.1 (bone 1).
    w.Begin("BONE").Int(1).Float(weights[b]).End();
    w.End();
  }
  auto mesh = AsMesh(LoadAnimMesh(Save(w)));
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->anim, 1);
  EXPECT_EQ(mesh->bones.size(), 5u);
  // The ANIM chunk's frame range of 0 to 10 sets both the last frame of sequence 0 and each bone's
  // key frame count.
  EXPECT_EQ(mesh->anim_seqs_last[0], 10);
  ASSERT_EQ(mesh->anim_surf_list.size(), 1u);
  const TSurface& s = *mesh->anim_surf_list[0];
  EXPECT_EQ(s.vert_bone1_no[1], 4);
  EXPECT_EQ(s.vert_bone2_no[1], 2);
  EXPECT_EQ(s.vert_bone3_no[1], 5);
  EXPECT_EQ(s.vert_bone4_no[1], 1);
  EXPECT_FLOAT_EQ(s.vert_weight1[1], 0.4f);
  EXPECT_FLOAT_EQ(s.vert_weight4[1], 0.1f);
  EXPECT_EQ(s.vert_bone1_no[0], 0);  // untouched vertex
  EXPECT_EQ(mesh->bones[0]->EntityClass(), "Bone");
  EXPECT_EQ(mesh->bones[0]->keys->frames, 10);
  EXPECT_EQ(GetParent(mesh->bones[0]), mesh);
}

TEST_F(ModelTest, LoadMeshCollapsesTheHierarchyIntoOneMesh) {
  B3DWriter w;
  w.Header();
  w.Node("a", 10, 0, 0).MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0}).Triangles({0, 1, 2});
  // Node a is never ended, so b nests inside it and lands at (10, 5, 0) in world space. Both
  // triangles then span x 10..11, and b's reaches y 6.
  w.Node("b", 0, 5, 0).MeshWithVertices({0, 0, 0, 1, 0, 0, 0, 1, 0}).Triangles({0, 1, 2});
  const std::string path = Save(w);
  const size_t entities = TEntity::entity_list.size();
  auto parent = CreatePivot();
  auto mesh = LoadMesh(path, parent);
  ASSERT_NE(mesh, nullptr);
  // Only the pivot and the collapsed mesh remain; the loaded hierarchy has been freed.
  EXPECT_EQ(TEntity::entity_list.size(), entities + 2);  // the pivot and the one mesh
  EXPECT_EQ(GetParent(mesh), parent);
  EXPECT_EQ(CountChildren(mesh), 0);
  ASSERT_EQ(CountSurfaces(mesh), 1);
  EXPECT_EQ(CountVertices(GetSurface(mesh, 1)), 6);
  mesh->GetBounds();
  EXPECT_FLOAT_EQ(mesh->min_x, 10);
  EXPECT_FLOAT_EQ(mesh->max_x, 11);
  EXPECT_FLOAT_EQ(mesh->max_y, 6);
  // A refused model answers null here too.
  B3DWriter bad;
  // The file starts with a tag other than BB3D's, so it is refused.
  bad.Begin("XXXX").Int(0);
  EXPECT_EQ(LoadMesh(Save(bad, "bad.b3d")), nullptr);
}

}  // namespace
