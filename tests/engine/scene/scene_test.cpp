// The frame end to end: real meshes and sprites through RenderWorld, read back pixel by pixel.
#include <cmath>

#include "engine/resources/mesh.h"
#include "engine/scene/sprite.h"
#include "tests/engine/gl_fixture.h"

namespace {

// Adds a camera with a black clear colour to GLTest, so any pixel that no mesh covers reads back
// as (0, 0, 0).
class SceneTest : public GLTest {
 protected:
  std::shared_ptr<TCamera> cam;
  void SetUp() override {
    GLTest::SetUp();
    // When GLTest skipped the test or failed fatally, no camera is made and cam stays empty.
    if (IsSkipped() || HasFatalFailure()) return;
    cam = TCamera::CreateCamera();
    cam->CameraClsColor(0, 0, 0);
  }
  // The cube's colour channels run from 0 to 255, and z is its distance from the camera along the
  // camera's view: 5 puts it in front, -5 behind.
  static std::shared_ptr<TMesh> Cube(int r, int g, int b, float z) {
    auto cube = TMesh::CreateCube();
    cube->EntityColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
    cube->EntityFX(1);  // full bright: the colour as given
    cube->PositionEntity(0, 0, z);
    return cube;
  }
  // Compares each channel within tol, so with the default of 8, (250, 3, 0) counts as near (255,
  // 0, 0).
  static bool Near(const std::array<int, 3>& p, int r, int g, int b, int tol = 8) {
    return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
  }
};

TEST_F(SceneTest, MeshesAppearHideAndCull) {
  auto cube = Cube(255, 0, 0, 5);
  TGlobal::RenderWorld();
  EXPECT_TRUE(Near(Pixel(512, 384), 255, 0, 0)) << Pixel(512, 384)[0] << "," << Pixel(512, 384)[1];
  EXPECT_TRUE(Near(Pixel(5, 5), 0, 0, 0));
  cube->HideEntity();
  TGlobal::RenderWorld();
  EXPECT_TRUE(Near(Pixel(512, 384), 0, 0, 0));
  cube->ShowEntity();
  cube->PositionEntity(0, 0, -5);  // behind the camera
  TGlobal::RenderWorld();
  EXPECT_TRUE(Near(Pixel(512, 384), 0, 0, 0));
}

TEST_F(SceneTest, NegativeOrderDrawsInFrontPositiveBehind) {
  auto near_red = Cube(255, 0, 0, 5);
  auto far_green = Cube(0, 255, 0, 10);
  // Order -1 draws the farther green cube over the nearer red one at the centre pixel.
  far_green->EntityOrder(-1);
  TGlobal::RenderWorld();
  EXPECT_TRUE(Near(Pixel(512, 384), 0, 255, 0));
  far_green->EntityOrder(1);
  near_red->ScaleEntity(0.25f, 0.25f, 0.25f);  // about 27 pixels across each way; green about 57
  TGlobal::RenderWorld();
  EXPECT_TRUE(Near(Pixel(512, 384), 255, 0, 0));  // the depth-tested cube covers the ordered one
  // 45 pixels left of centre lies beyond the red cube's 27 but within the green cube's 57, so the
  // green cube, drawn first, still shows there.
  EXPECT_TRUE(Near(Pixel(512 - 45, 384), 0, 255, 0));
}

TEST_F(SceneTest, TransparentMeshBlendsOverWhatIsBehind) {
  auto back = Cube(0, 0, 255, 20);
  // Widening the blue cube lets it fill the view behind the glass.
  back->ScaleEntity(20, 20, 1);
  auto glass = Cube(255, 0, 0, 5);
  glass->EntityAlpha(0.5f);
  TGlobal::RenderWorld();
  const auto p = Pixel(512, 384);
  // Half of the glass's 255 red plus half of the back cube's 255 blue gives about 128 in each of
  // the two channels.
  EXPECT_NEAR(p[0], 128, 10);
  EXPECT_NEAR(p[2], 128, 10);
}

TEST_F(SceneTest, SpritesFaceTheCamera) {
  cam->RotateEntity(0, 30, 0);
  auto sprite = TSprite::CreateSprite();
  // With the camera at yaw 30, (-2.5, 0, 4.33) is 5 units straight ahead: (-5 sin 30, 0, 5 cos
  // 30).
  sprite->PositionEntity(-2.5f, 0, 4.33f);
  // This yaw is overridden: after rendering, the sprite's rotation rows match the camera's, while
  // its position is kept.
  sprite->RotateEntity(0, -70, 0);
  TGlobal::RenderWorld();
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(sprite->mat.grid[i][k], cam->mat.grid[i][k], 1e-5f) << i << k;
  EXPECT_NEAR(sprite->EntityX(1), -2.5f, 1e-5f);
  EXPECT_NEAR(sprite->EntityZ(1), 4.33f, 1e-5f);
}

}  // namespace
