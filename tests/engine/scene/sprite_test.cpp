/*
 * Checks sprites without a display: a new sprite, loading one from an image with various texture
 * flags, copying, and building draw matrices with FaceCamera. Each test starts from a reset engine
 * state through the FreshState fixture. LoadSprite is fed a small PNG written into a temporary
 * folder, and FaceCamera is given a hand-made camera matrix. The results are read straight from
 * the brush, the surfaces and the mat and mat_sp fields.
 */
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/brush.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"
#include "engine/engine_state.h"
#include "tests/engine/test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/fresh_state.h"

namespace {

using SpriteTest = FreshState<resetEngineState>;

TEST_F(SpriteTest, NewSpriteIsAFullBrightSquare) {
  auto sprite = TSprite::CreateSprite();
  EXPECT_EQ(sprite->EntityClass(), "Sprite");
  EXPECT_EQ(sprite->CountSurfaces(), 1);
  EXPECT_EQ(sprite->CountVertices(), 4);
  EXPECT_EQ(sprite->CountTriangles(), 2);
  EXPECT_EQ(sprite->brush.fx, FX_FULLBRIGHT);
  EXPECT_EQ(sprite->view_mode, 1);
  EXPECT_FLOAT_EQ(sprite->MeshWidth(), 2);
  // The square spans -1 to 1, and sqrt(3) is the distance from its centre to a corner of the
  // 2-unit cube around it.
  EXPECT_NEAR(sprite->cull_radius, std::sqrt(3.0f), 1e-6);
  EXPECT_TRUE(sprite->IsMesh());
}

TEST_F(SpriteTest, LoadSpriteIsAdditiveUnlessAlphaOrMasked) {
  testsupport::TempFolder dir;
  const std::string f = dir.file("spark.png");
  // Every pixel of the 4 by 4 image gets the same colour value.
  ASSERT_TRUE(test_support::WritePng(f, 4, 4, [](int, int) { return 0xFFFF8000u; }));
  struct Case {
    int flags, blend;
  };
  // Of these flag values, only 1 gives additive blending. 5 also contains the bit of 1, yet it
  // still gives blend 0.
  for (const Case& c : {Case{1, BLEND_ADD}, Case{2, 0}, Case{4, 0}, Case{5, 0}}) {
    SCOPED_TRACE(c.flags);
    auto sprite = TSprite::LoadSprite(f, c.flags);
    EXPECT_EQ(sprite->brush.blend, c.blend);
    ASSERT_NE(sprite->brush.tex[0], nullptr);
    EXPECT_EQ(sprite->brush.no_texs, 1);
  }
  // A missing file gives an untextured sprite.
  auto missing = TSprite::LoadSprite(dir.file("absent.png"), 4);
  EXPECT_EQ(missing->brush.tex[0], nullptr);
  EXPECT_EQ(missing->brush.tex_frame, 0);
}

TEST_F(SpriteTest, CopySharesTheSquareAndKeepsTheSpriteSettings) {
  auto sprite = TSprite::CreateSprite();
  sprite->RotateSprite(30);
  sprite->ScaleSprite(2, 3);
  sprite->HandleSprite(-1, 1);
  sprite->SpriteViewMode(2);
  sprite->HideEntity();
  auto copy = std::dynamic_pointer_cast<TSprite>(sprite->CopyEntity());
  ASSERT_NE(copy, nullptr);
  // The copy gets its own collision tree, but the settings set by RotateSprite, ScaleSprite,
  // HandleSprite and SpriteViewMode carry over, while hide goes back to 0.
  EXPECT_EQ(copy->surf_list, sprite->surf_list);
  EXPECT_NE(copy->col_tree, sprite->col_tree);
  EXPECT_FLOAT_EQ(copy->angle, 30);
  EXPECT_FLOAT_EQ(copy->scale_y, 3);
  EXPECT_FLOAT_EQ(copy->handle_x, -1);
  EXPECT_EQ(copy->view_mode, 2);
  EXPECT_EQ(copy->hide, 0);
  EXPECT_EQ(copy->brush.fx, FX_FULLBRIGHT);
  // Moving a vertex through the copy moves it in the original too, which shows that the square's
  // surface is shared rather than duplicated.
  copy->GetSurface(1)->VertexCoords(0, -5, -5, 0);
  EXPECT_FLOAT_EQ(sprite->GetSurface(1)->VertexX(0), -5);
}

TEST_F(SpriteTest, DrawMatrixFacesTheCameraOrKeepsTheEntityOrientation) {
  TMatrix camera;
  camera.LoadIdentity();
  camera.RotateYaw(90);
  camera.Translate(7, 8, 9);  // the camera's own position must not leak into the sprite's
  auto sprite = TSprite::CreateSprite();
  sprite->PositionEntity(1, 2, 3);
  sprite->ScaleSprite(2, 4);
  sprite->FaceCamera(camera);
  EXPECT_FLOAT_EQ(sprite->mat.grid[3][0], 1);
  // The stored z is negated, so the sprite's z of 3 appears as -3 in the matrix.
  EXPECT_FLOAT_EQ(sprite->mat.grid[3][2], -3);
  EXPECT_NEAR(sprite->mat.grid[0][0], camera.grid[0][0], 1e-6);
  EXPECT_NEAR(sprite->mat.grid[0][2], camera.grid[0][2], 1e-6);
  // mat_sp is mat with row 0 scaled by scale_x (2) and row 1 scaled by scale_y (4).
  EXPECT_NEAR(sprite->mat_sp.grid[0][2], camera.grid[0][2] * 2, 1e-6);
  EXPECT_NEAR(sprite->mat_sp.grid[1][1], camera.grid[1][1] * 4, 1e-6);

  auto free_sprite = TSprite::CreateSprite();
  free_sprite->SpriteViewMode(2);
  free_sprite->RotateEntity(0, 45, 0);
  free_sprite->FaceCamera(camera);
  const TMatrix own = free_sprite->mat;
  // In view mode 2, mat_sp equals the entity's own matrix entry by entry, so the camera has no
  // effect on it.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(free_sprite->mat_sp.grid[i][j], own.grid[i][j]);
  }
  // Mode 0 is camera-facing like 1.
  free_sprite->SpriteViewMode(0);
  free_sprite->FaceCamera(camera);
  EXPECT_NEAR(free_sprite->mat.grid[0][0], camera.grid[0][0], 1e-6);
}

}  // namespace
