// The debug inspector under a real display: its lists drawn as pixels, its keypad keys pushed as
// SDL events through the platform, and the scene left as it was.

#include "engine/render/debug.h"

#include <SDL.h>

#include "engine/commands.h"
#include "engine/render/flint2d.h"
#include "engine/resources/mesh.h"
#include "engine/scene/pivot.h"
#include "engine/resources/surface.h"
#include "platform/display.h"
#include "platform/input.h"
#include "tests/engine/gl_fixture.h"

namespace {

class DebugTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::PollEvents();
    platform::FlushKeys();
  }

  // Presses and releases a key through SDL's queue, as a keyboard would.
  static void Press(SDL_Scancode key) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = key;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    platform::PollEvents();
  }

  // One frame: the scene, then the inspector's texts over it.
  static void Frame(const EntityPtr& entity, TCamera* camera) {
    TGlobal::RenderWorld();
    TFlint2D::BeginTarv2D();
    TDebug::DebugWorld();
    TDebug::DebugEntity(entity, camera);
    TFlint2D::EndTarv2D();
  }

  // True when some pixel of the box (from the top-left) is near white: text was drawn there.
  static bool TextIn(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const auto p = Pixel(x, y);
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) return true;
      }
    return false;
  }
};

TEST_F(DebugTest, ListsAreDrawnAndKeysChooseWithoutChangingTheScene) {
  auto cam = TCamera::CreateCamera();
  cam->CameraClsColor(0, 0, 40);
  auto cube = TMesh::CreateCube();
  cube->PositionEntity(0, 0, 5);
  cube->EntityColor(0, 128, 0);
  cube->EntityFX(1);
  auto child = TPivot::CreatePivot(cube);
  child->PositionEntity(0, 3, 0);

  // Before the inspector: nothing but the scene.
  TGlobal::RenderWorld();
  EXPECT_FALSE(TextIn(0, 120, 80, 131));
  EXPECT_EQ(Pixel(660, 384), (std::array<int, 3>{0, 0, 40}));

  Frame(cube, cam.get());
  EXPECT_TRUE(TextIn(0, 0, 200, 11));       // "Entity: 0/1. Name: ..."
  EXPECT_TRUE(TextIn(0, 40, 120, 51));      // "1. Entity Position Info"
  EXPECT_TRUE(TextIn(0, 120, 80, 131));     // "Entities: ..."
  EXPECT_TRUE(TextIn(0, 240, 80, 251));     // "Bones: 0" below the entity screen's "Local:"
  EXPECT_TRUE(TextIn(0, 400, 60, 411));     // the matrix
  EXPECT_TRUE(TextIn(508, 378, 518, 392));  // "X" and "O" at the cube's centre
  EXPECT_EQ(TDebug::surf_no, 1);
  // The red sphere around the cube's bounds shows from the next frame on, beside the cube.
  TGlobal::RenderWorld();
  EXPECT_GT(Pixel(660, 384)[0], 10);

  // Keypad 0 hides the sphere and the surface copy; keypad + chooses the child (no mesh), 2 the
  // surface screen.
  Press(SDL_SCANCODE_KP_0);
  Press(SDL_SCANCODE_KP_PLUS);
  Press(SDL_SCANCODE_KP_PLUS);  // past the last descendant: stays at 1
  Press(SDL_SCANCODE_KP_2);
  auto chosen = TDebug::DebugEntity(cube, cam.get());
  EXPECT_EQ(chosen, child);
  EXPECT_EQ(TDebug::cno, 1);
  EXPECT_EQ(TDebug::surf_no, 0);
  EXPECT_EQ(TDebug::info, 2);
  EXPECT_EQ(TDebug::show_ents, 0);
  EXPECT_EQ(TDebug::bounding_sphere->hide, 1);
  EXPECT_EQ(TDebug::debug_mesh->hide, 1);
  TGlobal::RenderWorld();
  EXPECT_EQ(Pixel(660, 384), (std::array<int, 3>{0, 0, 40}));
  Press(SDL_SCANCODE_KP_MINUS);
  Press(SDL_SCANCODE_KP_MINUS);
  TDebug::DebugEntity(cube, cam.get());
  EXPECT_EQ(TDebug::cno, 0);

  // The inspected entities are as they were.
  EXPECT_FLOAT_EQ(cube->brush.green, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(cube->brush.red, 0);
  EXPECT_FLOAT_EQ(cube->EntityZ(1), 5);
  EXPECT_FLOAT_EQ(child->EntityY(1), 3);
  EXPECT_EQ(cube->CountSurfaces(), 1);
  EXPECT_EQ(TDebug::DebugEntity(nullptr, cam.get()), nullptr);
}

TEST_F(DebugTest, TheSurfaceCopyFollowsTheChosenSurfaceInWorldSpace) {
  auto cam = TCamera::CreateCamera();
  auto cube = TMesh::CreateCube();
  cube->PositionEntity(10, 0, 0);
  TFlint2D::BeginTarv2D();
  TDebug::DebugEntity(cube, cam.get());
  TFlint2D::EndTarv2D();
  ASSERT_NE(TDebug::debug_surf, nullptr);
  EXPECT_EQ(TDebug::debug_surf->no_tris, 12);
  EXPECT_EQ(TDebug::debug_surf->no_verts, 36);
  EXPECT_FLOAT_EQ(TDebug::debug_surf->VertexX(0), 9);  // corner (-1, -1, -1) moved by the cube
  EXPECT_EQ(TDebug::debug_mesh->order, -99);
  // After ClearWorld the inspector makes its meshes again.
  TGlobal::ClearWorld(1, 0, 0);
  auto pivot = TPivot::CreatePivot();
  TDebug::DebugEntity(pivot, nullptr);
  EXPECT_FALSE(TDebug::bounding_sphere->Freed());
  EXPECT_EQ(TDebug::bounding_sphere->hide, 1);
}

}  // namespace
