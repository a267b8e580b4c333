// Engine switches, the render list order, fading, animation steps and clearing the world
// (no display needed).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/scene/camera.h"
#include "engine/collide/collision_pair.h"
#include "engine/engine_state.h"
#include "engine/render/global.h"
#include "engine/render/hardware_info.h"
#include "engine/collide/pick.h"
#include "engine/scene/pivot.h"
#include "platform/console.h"
#include "tests/support/temp_folder.h"
#include "tests/support/fresh_state.h"

namespace {

// Saves TEntity's two animate hooks when the fixture is built and puts them back after
// FreshState's TearDown, so the counting hook that AnimationSteps installs does not reach later
// tests.
class GlobalTest : public FreshState<resetEngineState> {
 protected:
  void TearDown() override {
    FreshState::TearDown();
    TEntity::animate_mesh = animate_mesh_;
    TEntity::animate_mesh2 = animate_mesh2_;
  }

 private:
  // These initialisers run when the fixture is constructed, before any test body, so they capture
  // the hooks as they stood before the test changed them.
  decltype(TEntity::animate_mesh) animate_mesh_ = TEntity::animate_mesh;
  decltype(TEntity::animate_mesh2) animate_mesh2_ = TEntity::animate_mesh2;
};

// Builds a pivot with order and alpha_order set by hand, so RenderListAdd sorts it without any
// drawing or measuring.
std::shared_ptr<TPivot> Mesh(int order, float alpha_order) {
  auto p = TPivot::CreatePivot();
  p->order = order;
  p->alpha_order = alpha_order;
  return p;
}

// Each name is followed by a space, so every expected string ends in one, e.g. "b a ".
std::string Names(const std::vector<TEntity*>& list) {
  std::string s;
  for (const TEntity* e : list) s += e->name + " ";
  return s;
}

// The cases together pin the render list: higher positive orders first, newer before older within
// one positive order, then opaque order 0 newest first, then transparent order 0 with the largest
// alpha_order first, and negative orders last, older before newer.
TEST_F(GlobalTest, RenderListOrder) {
  struct Case {
    const char* what;
    std::vector<std::tuple<const char*, int, float>> meshes;
    const char* want;
  };
  // Each tuple is a name, an order and an alpha_order. A non-zero alpha_order marks the mesh
  // transparent, and a larger value puts it earlier.
  const Case cases[] = {
      {"orders", {{"z", 0, 0}, {"m1", -1, 0}, {"p1", 1, 0}, {"p2", 2, 0}}, "p2 p1 z m1 "},
      {"opaque reversed", {{"a", 0, 0}, {"b", 0, 0}}, "b a "},
      {"transparent farthest first",
       {{"near", 0, 4}, {"far", 0, 100}, {"mid", 0, 25}},
       "far mid near "},
      {"equal distance keeps creation", {{"t1", 0, 9}, {"t2", 0, 9}}, "t1 t2 "},
      {"transparent after opaque, before negative",
       {{"m", -1, 0}, {"t", 0, 9}, {"o", 0, 0}, {"m2", -2, 0}},
       "o t m m2 "},
      {"same positive order: newer first", {{"x", 1, 0}, {"y", 1, 0}}, "y x "},
      {"same negative order: newer after", {{"x", -1, 0}, {"y", -1, 0}}, "x y "},
      // A transparent positive-order mesh is nearer than the transparent order-0 one: the order-0
      // mesh still goes after every positive order.
      {"transparent order 0 after transparent positives", {{"p", 1, 4}, {"t", 0, 100}}, "p t "},
      {"transparent order 0 after positives", {{"p", 2, 0}, {"t", 0, 50}, {"q", 1, 1}}, "p q t "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TEntity*> list;
    std::vector<std::shared_ptr<TPivot>> keep;
    // Meshes are added in creation order. keep holds the shared pointers so the raw pointers in
    // list stay valid until the case ends.
    for (const auto& [name, order, alpha_order] : c.meshes) {
      keep.push_back(Mesh(order, alpha_order));
      keep.back()->name = name;
      TGlobal::RenderListAdd(keep.back().get(), list);
    }
    EXPECT_EQ(Names(list), c.want);
  }
}

// With EntityAutoFade(10, 20), fade_alpha is measured from the camera at the origin to the pivot
// placed along +z.
TEST_F(GlobalTest, AutoFade) {
  auto cam = TCamera::CreateCamera();
  auto mesh = TPivot::CreatePivot();
  mesh->EntityAutoFade(10, 20);
  struct Case {
    float distance, alpha;
  };
  // Inside the fade band the alpha is (distance - 10) / 10: 15 gives 0.5 and 12 gives 0.2. The
  // cases pin 5 to 0, and both 10 and 25 to 1.
  const Case cases[] = {{15, 0.5f}, {5, 0}, {10, 1}, {25, 1}, {12, 0.2f}};
  for (const Case& c : cases) {
    mesh->PositionEntity(0, 0, c.distance);
    TGlobal::AutoFade(*cam, *mesh);
    EXPECT_NEAR(mesh->fade_alpha, c.alpha, 1e-5f) << c.distance;
  }
}

// AntiAlias rejects 7 and leaves both aa and ACSIZE at 0. A level of 1 yields two jitter slots,
// yet it fills only row 0. Every other listed level yields that many rows, each with an x offset
// strictly between 0 and 1.
TEST_F(GlobalTest, AntiAliasTables) {
  TGlobal::AntiAlias(7);
  EXPECT_EQ(TGlobal::aa, 0);
  EXPECT_EQ(TGlobal::ACSIZE, 0);
  // The sentinel 42 shows whether AntiAlias(1) writes row 1 of the jitter table.
  TGlobal::j[1][0] = 42;
  TGlobal::AntiAlias(1);
  EXPECT_EQ(TGlobal::aa, 1);
  EXPECT_EQ(TGlobal::ACSIZE, 2);
  EXPECT_EQ(TGlobal::j[0][0], 0.25f);
  EXPECT_EQ(TGlobal::j[1][0], 42);  // only row 0 filled
  for (int n : {2, 3, 4, 5, 6, 8, 9, 12, 16}) {
    TGlobal::AntiAlias(n);
    EXPECT_EQ(TGlobal::ACSIZE, n);
    for (int i = 0; i < n; ++i) {
      EXPECT_GT(TGlobal::j[i][0], 0);
      EXPECT_LT(TGlobal::j[i][0], 1);
    }
  }
  TGlobal::AntiAlias(0);
  EXPECT_EQ(TGlobal::aa, 0);
}

// A second rule for the same pair, 1 to 2, replaces the first rule's method instead of adding an
// entry. The reversed pair, 2 to 1, counts as its own rule, so two rules remain and the front one
// has method 3.
TEST_F(GlobalTest, CollisionRulesAndAmbient) {
  TGlobal::Collisions(1, 2, 2, 1);
  TGlobal::Collisions(1, 2, 3, 1);
  TGlobal::Collisions(2, 1, 1, 1);
  ASSERT_EQ(TCollisionPair::list.size(), 2u);
  EXPECT_EQ(TCollisionPair::list.front().col_method, 3);
  TGlobal::ClearCollisions();
  EXPECT_TRUE(TCollisionPair::list.empty());
  // AmbientLight divides each channel by 255: 255 gives 1 and 127.5 gives 0.5.
  TGlobal::AmbientLight(255, 0, 127.5f);
  EXPECT_EQ(TGlobal::ambient_red, 1);
  EXPECT_EQ(TGlobal::ambient_blue, 0.5f);
  TGlobal::AmbientLight(127.5f, 127.5f, 127.5f);
}

TEST_F(GlobalTest, ClearWorldFreesNestedEntitiesOnce) {
  // Parents before and after their children in entity_list: freeing a parent frees children
  // further down the list, which the walk must skip.
  auto root = TPivot::CreatePivot();
  auto child = TPivot::CreatePivot(root);
  auto grandchild = TPivot::CreatePivot(child);
  auto late = TPivot::CreatePivot();
  // Moving child, and grandchild with it, under late puts a parent after its child in entity_list.
  // child still stands before grandchild, so the list now holds parents both before and after
  // their children.
  child->EntityParent(late);
  // The collision type, the pick mode and picked_ent make ClearWorld empty ent_lists[3] and the
  // pick list, and reset the picked entity to null.
  root->EntityType(3);
  grandchild->EntityPickMode(1);
  auto cam = TCamera::CreateCamera();
  TPick::picked_ent = grandchild;
  TGlobal::ClearWorld(1, 0, 0);
  EXPECT_TRUE(TEntity::entity_list.empty());
  EXPECT_TRUE(TCamera::cam_list.empty());
  EXPECT_TRUE(TPick::ent_list.empty());
  EXPECT_TRUE(TCollisionPair::ent_lists[3].empty());
  EXPECT_EQ(TPick::picked_ent, nullptr);
  for (const auto& e : {root, child, grandchild, late}) EXPECT_TRUE(e->Freed());
  EXPECT_TRUE(cam->Freed());
}

TEST_F(GlobalTest, CameraOrderAndCopies) {
  auto a = TCamera::CreateCamera();
  auto b = TCamera::CreateCamera();
  EXPECT_EQ(TCamera::cam_list.front(), a);
  // EntityOrder moves b to the front of cam_list, while entity_list keeps a first.
  b->EntityOrder(1);
  EXPECT_EQ(TCamera::cam_list.front(), b);
  EXPECT_EQ(TEntity::entity_list.front(), a);  // entity_list keeps creation places
  a->CameraRange(2, 300);
  a->HideEntity();
  // The copy keeps the camera range and class name but comes out shown, and it joins cam_list as
  // the third camera. Once b is freed, a is at the front again.
  auto copy = std::static_pointer_cast<TCamera>(a->CopyEntity());
  EXPECT_EQ(copy->range_far, 300);
  EXPECT_EQ(copy->class_name, "Camera");
  EXPECT_EQ(copy->Hidden(), 0);
  EXPECT_EQ(TCamera::cam_list.size(), 3u);
  b->FreeEntity();
  EXPECT_EQ(TCamera::cam_list.size(), 2u);
  EXPECT_EQ(TCamera::cam_list.front(), a);
}

TEST_F(GlobalTest, AnimationSteps) {
  static int posed = 0;
  // The lambda captures nothing, so it can stand in for the hook and count calls through the
  // static posed. The fixture's TearDown puts the real hook back.
  TEntity::animate_mesh = [](TEntity&, float, int, int) { ++posed; };
  struct Case {
    int mode;
    float start;
    float speed;
    int dir;
    float want;
    int want_mode;
  };
  // In the frame range 10 to 20, one UpdateWorld(1) at speed 1 works out as follows. Looping from
  // 19.5 gives 20.5, which wraps by the length 10 to 10.5. Once clamps at 20 and sets the mode to
  // 0. Ping-pong from 19.5 turns back to 18.5, and going down from 10.5 it ends at 10.5 again.
  const Case cases[] = {
      {1, 19.5f, 1, 1, 10.5f, 1},   // loop wraps past the last frame
      {3, 19.5f, 1, 1, 20, 0},      // once stops at the last frame
      {2, 19.5f, 1, 1, 18.5f, 2},   // ping-pong turns back
      {2, 10.5f, 1, -1, 10.5f, 2},  // and turns again at the first (steps back to where it was)
  };
  auto e = TPivot::CreatePivot();
  e->anim = 1;
  e->ExtractAnimSeq(10, 20);
  for (const Case& c : cases) {
    // Animate is called before anim_time and anim_dir are overwritten, so each case starts from
    // its own time and direction rather than from whatever Animate sets.
    e->Animate(c.mode, c.speed, 1, 0);
    e->anim_time = c.start;
    e->anim_dir = c.dir;
    posed = 0;
    // Every case must pose the mesh through the hook exactly once per update.
    TGlobal::UpdateWorld(1);
    EXPECT_EQ(posed, 1);
    EXPECT_NEAR(e->anim_time, c.want, 1e-5f) << c.mode;
    EXPECT_EQ(e->anim_mode, c.want_mode);
  }
}

TEST(HardwareInfo, ExtensionFlagsAndReport) {
  // ReadExtensions splits the list at spaces. This one names vertex buffers and vertex shaders but
  // no fragment shader.
  THardwareInfo::ReadExtensions(
      "GL_ARB_vertex_buffer_object GL_ARB_shader_objects GL_ARB_vertex_shader");
  EXPECT_EQ(THardwareInfo::VBOSupport, 1);
  EXPECT_EQ(THardwareInfo::VSSupport, 1);
  EXPECT_EQ(THardwareInfo::FSSupport, 0);
  EXPECT_EQ(THardwareInfo::ShaderSupport, 0);  // needs both shader kinds
  THardwareInfo::ReadExtensions("ONE TWO THREE");
  platform::ConsoleCapture capture;
  THardwareInfo::DisplayInfo(0);
  const auto lines = capture.lines();
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[0], "Vexel Hardwareinfo:");
  EXPECT_EQ(lines[2].rfind("Vendor:         ", 0), 0u);
  EXPECT_EQ(lines[6].rfind("Max Texture Units: ", 0), 0u);
  EXPECT_EQ(lines[10], "OpenGL Extensions:");
  EXPECT_EQ(lines[11], "ONE");
  EXPECT_EQ(lines[12], "TWO");  // the text after the last blank is not written
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14], "- Ready -");
  EXPECT_EQ(lines.size(), 15u);

  // The file report goes to the working folder.
  const testsupport::TempFolder dir;
  {
    // The report is written while this working folder is in force, so the log file lands in the
    // temporary folder.
    const testsupport::WorkingFolder working(dir.path());
    THardwareInfo::DisplayInfo(1);
  }
  EXPECT_TRUE(std::filesystem::exists(dir.file("VexelLog.txt")));
  // UpdateValue moves from 10 toward 20 by the fraction 0.25: 10 + (20 - 10) * 0.25 = 12.5.
  EXPECT_FLOAT_EQ(TUtility::UpdateValue(10, 20, 0.25f), 12.5f);
}

}  // namespace
