// The engine's reset: a scene that touches every list and field the engine keeps program-wide
// (entities with children, cameras, lights, collision types and rules, picks, textures, the
// inspector's meshes, the switches) is undone whole; nothing of it stays alive, and the next scene
// starts as the first did. Under AddressSanitizer a double free or a leak shows as a failure.

#include "engine/engine_state.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/collide/collision_pair.h"
#include "engine/render/debug.h"
#include "engine/render/flint2d.h"
#include "engine/render/global.h"
#include "engine/render/hardware_info.h"
#include "engine/scene/light.h"
#include "engine/resources/mesh.h"
#include "engine/collide/pick.h"
#include "engine/scene/pivot.h"
#include "engine/resources/texture.h"
#include "platform/display.h"
#include "tests/engine/test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/display_required.h"

namespace {

constexpr int kSize = 64;

class EngineReset : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GF_NO_DISPLAY("no X display (run under xvfb-run)");
    TGlobal::Graphics3D(kSize, kSize, 32, 0, 60);
    if (!TGlobal::display_open) GF_NO_DISPLAY("no OpenGL display");
  }
  void TearDown() override {
    platform::CloseDisplay();
    resetEngineState();
  }

  // What the test keeps of a scene: weak links only, so that the reset alone decides whether
  // anything of it stays alive.
  struct Scene {
    std::vector<std::weak_ptr<TEntity>> entities;
    std::weak_ptr<TSurface> surface;
    std::weak_ptr<TTexture> texture;

    bool anythingAlive() const {
      for (const auto& e : entities)
        if (!e.expired()) return true;
      return !surface.expired() || !texture.expired();
    }
  };

  // A camera at the origin looking along +z; a textured cube with a child in front of it, both
  // pickable and of a collision type; a pivot aside of another type with a rule between the two;
  // all eight OpenGL lights taken; a pick, a projection and a transform made; the inspector's
  // meshes made on the cube; anti-aliasing, wireframe and a red ambient light on; one frame drawn.
  static Scene build() {
    testsupport::TempFolder dir;
    const std::string png = dir.file("red.png");
    EXPECT_TRUE(test_support::WritePng(png, 4, 4, [](int, int) { return 0xFFFF0000u; }));
    auto texture = TTexture::LoadTexture(png, 1);
    EXPECT_NE(texture, nullptr);

    auto camera = TCamera::CreateCamera();
    auto cube = TMesh::CreateCube();
    cube->PositionEntity(0, 0, 5);
    cube->EntityTexture(texture);
    cube->EntityPickMode(2);
    cube->EntityType(2);
    auto child = TMesh::CreateCube(cube);
    child->PositionEntity(0, 3, 0);
    child->EntityPickMode(3);
    auto pivot = TPivot::CreatePivot();
    pivot->PositionEntity(10, 0, 0);
    pivot->EntityPickMode(1);
    pivot->EntityType(1);
    TGlobal::Collisions(1, 2, 2, 1);
    Scene scene{{camera, cube, child, pivot}, (*cube->surf_list)[0], texture};
    for (int n = 0; n < TLight::max_lights; ++n) {
      auto light = TLight::CreateLight(2);
      EXPECT_NE(light, nullptr);
      scene.entities.push_back(light);
    }

    EXPECT_EQ(TPick::LinePick(0, 0, -1, 0, 0, 10), cube);
    EXPECT_NE(TPick::picked_surface, nullptr);
    camera->CameraProject(1, 1, 5);
    TEntity::TFormPoint(1, 2, 3, cube.get(), nullptr);
    TGlobal::AntiAlias(4);
    TGlobal::Wireframe(1);
    TGlobal::AmbientLight(255, 0, 0);
    TGlobal::RenderWorld();
    TFlint2D::BeginTarv2D();
    TDebug::info = 3;
    TDebug::DebugEntity(cube, camera.get());
    TFlint2D::EndTarv2D();
    EXPECT_NE(TDebug::bounding_sphere, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return scene;
  }

  // Every list empty and every field as at launch, apart from what describes the display.
  static void expectNothingOfAScene() {
    EXPECT_TRUE(TEntity::entity_list.empty());
    EXPECT_TRUE(TCamera::cam_list.empty());
    EXPECT_TRUE(TLight::light_list.empty());
    EXPECT_EQ(TLight::no_lights, 0);
    EXPECT_EQ(TLight::light_no, 0);
    EXPECT_TRUE(TPick::ent_list.empty());
    EXPECT_TRUE(TCollisionPair::list.empty());
    for (const auto& typed : TCollisionPair::ent_lists) EXPECT_TRUE(typed.empty());
    EXPECT_TRUE(TTexture::tex_list().empty());
    EXPECT_EQ(TPick::picked_ent, nullptr);
    EXPECT_EQ(TPick::picked_surface, nullptr);
    EXPECT_EQ(TPick::picked_triangle, 0);
    for (float v :
         {TPick::picked_x, TPick::picked_y, TPick::picked_z, TPick::picked_nx, TPick::picked_ny,
          TPick::picked_nz, TPick::picked_time, TCamera::projected_x, TCamera::projected_y,
          TCamera::projected_z, TEntity::tformed_x, TEntity::tformed_y, TEntity::tformed_z})
      EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(TDebug::bounding_sphere, nullptr);
    EXPECT_EQ(TDebug::debug_mesh, nullptr);
    EXPECT_EQ(TDebug::debug_surf, nullptr);
    EXPECT_EQ(TDebug::info, 1);
    EXPECT_EQ(TGlobal::aa, 0);
    EXPECT_EQ(TGlobal::ACSIZE, 0);
    EXPECT_FLOAT_EQ(TGlobal::ambient_red, 0.5f);
    EXPECT_FLOAT_EQ(TGlobal::ambient_green, 0.5f);
  }
};

TEST_F(EngineReset, FreesTheWholeSceneAndTheNextSceneDrawsAndPicksAsTheFirst) {
  const Scene scene = build();
  ASSERT_FALSE(HasFailure());
  resetEngineState();
  expectNothingOfAScene();
  EXPECT_FALSE(scene.anythingAlive()) << "something the engine keeps still holds the old scene";
  for (int n = 0; n < TLight::max_lights; ++n) EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + n)) << n;
  GLint polygon[2] = {};
  glGetIntegerv(GL_POLYGON_MODE, polygon);
  EXPECT_EQ(polygon[0], GL_FILL);

  // The display survives with what its opening set up.
  EXPECT_TRUE(TGlobal::display_open);
  EXPECT_EQ(TGlobal::width, kSize);
  EXPECT_FALSE(THardwareInfo::Renderer.empty());
  ASSERT_EQ(TTextureFilter::filter_list().size(), 1u);
  EXPECT_EQ(TTextureFilter::filter_list()[0].flags, 9);

  // A new scene: every OpenGL light is free again, the cube draws solid in its colour, and a
  // pick finds it.
  for (int n = 0; n < TLight::max_lights; ++n) EXPECT_NE(TLight::CreateLight(2), nullptr) << n;
  auto camera = TCamera::CreateCamera();
  camera->CameraClsColor(0, 0, 255);
  auto cube = TMesh::CreateCube();
  cube->PositionEntity(0, 0, 5);
  cube->EntityColor(0, 255, 0);
  cube->EntityFX(FX_FULLBRIGHT);
  cube->EntityPickMode(2);
  TGlobal::RenderWorld();
  glFinish();
  unsigned char centre[4] = {};
  glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
  EXPECT_LT(centre[0], 10);
  EXPECT_GT(centre[1], 245);
  EXPECT_LT(centre[2], 10);
  EXPECT_EQ(TPick::LinePick(0, 0, -1, 0, 0, 10), cube);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(EngineReset, AfterTheDisplayClosedTheDisplayIsForgottenAndANewOneWorks) {
  const Scene scene = build();
  ASSERT_FALSE(HasFailure());
  platform::CloseDisplay();
  resetEngineState();  // frees everything with no OpenGL context current
  expectNothingOfAScene();
  EXPECT_FALSE(scene.anythingAlive());
  EXPECT_FALSE(TGlobal::display_open);
  EXPECT_EQ(TGlobal::width, 0);
  EXPECT_EQ(TGlobal::height, 0);
  EXPECT_EQ(TGlobal::vbo_enabled, 0);
  EXPECT_TRUE(THardwareInfo::Renderer.empty());
  EXPECT_EQ(THardwareInfo::VBOSupport, 0);
  EXPECT_TRUE(TTextureFilter::filter_list().empty());

  TGlobal::Graphics3D(kSize, kSize, 32, 0, 60);
  ASSERT_TRUE(TGlobal::display_open);
  EXPECT_EQ(TTextureFilter::filter_list().size(), 1u);
  const Scene again = build();
  EXPECT_EQ(TLight::no_lights, TLight::max_lights);
  resetEngineState();
  expectNothingOfAScene();
  EXPECT_FALSE(again.anythingAlive());
}

}  // namespace
