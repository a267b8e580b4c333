// Meshes and sprites drawn by the engine's renderer into a small display and read back pixel by
// pixel. The camera stands at the origin looking along +z with a 90-degree field of view, so the
// window's centre is the engine's +z axis and a point (x, y) at distance z lies x / z half
// windows to the right of it.

#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/resources/brush.h"
#include "engine/scene/camera.h"
#include "engine/engine_state.h"
#include "engine/render/global.h"
#include "engine/resources/mesh.h"
#include "engine/scene/sprite.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"
#include "platform/display.h"
#include "tests/engine/test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/display_required.h"
#include "tests/support/fresh_state.h"

namespace {

constexpr int kSize = 64;

using Rgb = std::array<int, 3>;

class MeshRenderTest : public FreshState<resetEngineState> {
 protected:
  void SetUp() override {
    FreshState::SetUp();
    if (!std::getenv("DISPLAY")) GF_NO_DISPLAY("no X display (run under xvfb-run)");
    TGlobal::Graphics3D(kSize, kSize, 32, 0, 60);
    if (!TGlobal::display_open) GF_NO_DISPLAY("no OpenGL display");
    TTexture::ClearTextureFilters();
    camera = TCamera::CreateCamera();
  }
  void TearDown() override {
    platform::CloseDisplay();
    FreshState::TearDown();
  }

  void Clear(int r, int g, int b) { camera->CameraClsColor(float(r), float(g), float(b)); }
  // One frame through the engine's renderer.
  void Draw() {
    TGlobal::RenderWorld();
    glFinish();
  }
  // Pixel at window position (x, y), y counted from the top.
  Rgb Pixel(int x, int y) {
    uint8_t p[4] = {0, 0, 0, 0};
    glReadPixels(x, kSize - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }

  std::shared_ptr<TCamera> camera;
};

#define EXPECT_RGB_NEAR(actual, r, g, b, tol) \
  do {                                        \
    const Rgb _a = (actual);                  \
    EXPECT_NEAR(_a[0], r, tol) << "red";      \
    EXPECT_NEAR(_a[1], g, tol) << "green";    \
    EXPECT_NEAR(_a[2], b, tol) << "blue";     \
  } while (0)

TEST_F(MeshRenderTest, FullBrightIgnoresTheAmbientLight) {
  auto cube = TMesh::CreateCube();
  cube->PositionEntity(0, 0, 5);
  cube->EntityColor(255, 0, 0);
  struct Case {
    int fx;
    Rgb expected;
  };
  for (const Case& c : {Case{1, {255, 0, 0}}, Case{0, {128, 0, 0}}}) {
    SCOPED_TRACE(c.fx);
    cube->EntityFX(c.fx);
    Clear(0, 0, 0);
    Draw();
    EXPECT_RGB_NEAR(Pixel(32, 32), c.expected[0], c.expected[1], c.expected[2], 2);
    EXPECT_RGB_NEAR(Pixel(2, 2), 0, 0, 0, 0);  // outside the cube
  }
}

TEST_F(MeshRenderTest, BrushBlendsFollowTheWindowsTable) {
  // A full-bright cube over a clear colour of (0, 0, 128), blend by blend.
  struct Case {
    int blend;
    Rgb colour;
    float alpha;
    Rgb expected;
  };
  const Case cases[] = {
      {1, {255, 255, 0}, 0.5f, {128, 128, 64}},     // alpha: half cube, half background
      {2, {128, 128, 128}, 1.0f, {0, 0, 64}},       // multiply: background times the colour
      {3, {255, 255, 128}, 0.5f, {128, 128, 192}},  // additive: colour times alpha added
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    auto cube = TMesh::CreateCube();
    cube->PositionEntity(0, 0, 5);
    cube->EntityFX(FX_FULLBRIGHT);
    cube->EntityColor(float(c.colour[0]), float(c.colour[1]), float(c.colour[2]));
    cube->EntityAlpha(c.alpha);
    cube->EntityBlend(c.blend);
    Clear(0, 0, 128);
    Draw();
    EXPECT_RGB_NEAR(Pixel(32, 32), c.expected[0], c.expected[1], c.expected[2], 3);
    cube->FreeEntity();
  }
}

TEST_F(MeshRenderTest, AdditiveSpriteAddsToTheBackground) {
  auto sprite = TSprite::CreateSprite();
  sprite->PositionEntity(0, 0, 5);
  sprite->EntityColor(128, 0, 0);
  sprite->EntityBlend(BLEND_ADD);
  Clear(0, 0, 128);
  Draw();
  EXPECT_RGB_NEAR(Pixel(32, 32), 128, 0, 128, 2);
  EXPECT_RGB_NEAR(Pixel(2, 2), 0, 0, 128, 0);
}

TEST_F(MeshRenderTest, MaskedTextureShowsTheBackgroundWhereItIsBlack) {
  testsupport::TempFolder dir;
  const std::string f = dir.file("mask.png");
  // Left half black, right half white.
  ASSERT_TRUE(test_support::WritePng(
      f, 2, 1, [](int x, int) { return x == 0 ? 0xFF000000u : 0xFFFFFFFFu; }));
  auto tex = TTexture::LoadTexture(f, 5);
  ASSERT_NE(tex, nullptr);
  auto sprite = TSprite::CreateSprite();
  sprite->PositionEntity(0, 0, 1);
  sprite->ScaleSprite(2, 2);  // covers the whole window
  sprite->EntityTexture(tex);
  Clear(0, 128, 0);
  Draw();
  EXPECT_RGB_NEAR(Pixel(10, 32), 0, 128, 0, 0);
  EXPECT_RGB_NEAR(Pixel(54, 32), 255, 255, 255, 0);
}

// A half-transparent surface with a masked texture (the editor's neighbour rooms) keeps every
// pixel the mask keeps: the rasteriser's rounding of alpha 0.5 must not drop some of them to the
// background as thin stripes. The mask still drops its black texels.
TEST_F(MeshRenderTest, HalfTransparentMaskedSurfaceKeepsEveryPixelTheMaskKeeps) {
  testsupport::TempFolder dir;
  const std::string white = dir.file("white.png"), half = dir.file("half.png");
  ASSERT_TRUE(test_support::WritePng(white, 2, 2, [](int, int) { return 0xFFFFFFFFu; }));
  ASSERT_TRUE(test_support::WritePng(
      half, 2, 1, [](int x, int) { return x == 0 ? 0xFF000000u : 0xFFFFFFFFu; }));

  // A floor of 40 x 40 cells one unit below the camera, many triangles seen at a slant like the
  // rooms in the editor: it fills the window's lower half.
  auto floor = TMesh::CreateMesh();
  auto surf = floor->CreateSurface();
  constexpr int kCells = 40;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      surf->AddVertex(float(x - kCells / 2) * 2, -1, float(z), float(x), float(z));
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const int a = z * (kCells + 1) + x, b = a + 1, c = b + kCells + 1, d = a + kCells + 1;
      surf->AddTriangle(a, d, c);
      surf->AddTriangle(a, c, b);
    }
  floor->EntityTexture(TTexture::LoadTexture(white, 5));
  floor->EntityFX(FX_FULLBRIGHT);
  floor->EntityAlpha(0.5f);
  Clear(255, 0, 255);
  Draw();
  int dropped = 0;
  for (int y = kSize / 2 + 4; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Rgb p = Pixel(x, y);
      if (p[1] < 100) ++dropped;  // the background's green is 0; white at half alpha gives 128
      if (y == kSize - 1 && x == kSize / 2) EXPECT_RGB_NEAR(p, 255, 128, 255, 2);
    }
  EXPECT_EQ(dropped, 0) << "pixels of the floor dropped to the background";
  floor->FreeEntity();

  // The mask at half alpha: the black half shows the background, the white half is blended.
  auto sprite = TSprite::CreateSprite();
  sprite->PositionEntity(0, 0, 1);
  sprite->ScaleSprite(2, 2);
  sprite->EntityTexture(TTexture::LoadTexture(half, 5));
  sprite->EntityAlpha(0.5f);
  Draw();
  EXPECT_RGB_NEAR(Pixel(10, 32), 255, 0, 255, 0);
  EXPECT_RGB_NEAR(Pixel(54, 32), 255, 128, 255, 2);
}

TEST_F(MeshRenderTest, HandledSpriteCoversOnlyUpAndRightOfItsPosition) {
  auto sprite = TSprite::CreateSprite();
  sprite->PositionEntity(0, 0, 4);
  sprite->EntityColor(255, 255, 255);
  sprite->HandleSprite(-1, -1);
  Clear(0, 0, 0);
  Draw();
  // The square spans (0, 0) to (2, 2) at distance 4: a quarter of the window up and right.
  EXPECT_RGB_NEAR(Pixel(40, 24), 255, 255, 255, 0);  // up and right
  EXPECT_RGB_NEAR(Pixel(24, 24), 0, 0, 0, 0);        // up and left
  EXPECT_RGB_NEAR(Pixel(40, 40), 0, 0, 0, 0);        // down and right
  EXPECT_RGB_NEAR(Pixel(24, 40), 0, 0, 0, 0);        // down and left
  EXPECT_RGB_NEAR(Pixel(52, 12), 0, 0, 0, 0);        // beyond the square
}

TEST_F(MeshRenderTest, TextureFramesAndFreedTexturesDrawSafely) {
  // Two frames: red then blue.
  auto tex = TTexture::CreateTexture(2, 2, 1, 2);
  ASSERT_NE(tex, nullptr);
  const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  const uint8_t blue[16] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  glBindTexture(GL_TEXTURE_2D, tex->gltex[0]);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
  glBindTexture(GL_TEXTURE_2D, tex->gltex[1]);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue);
  auto cube = TMesh::CreateCube();
  cube->PositionEntity(0, 0, 5);
  cube->EntityFX(FX_FULLBRIGHT);
  cube->EntityTexture(tex, 1);
  Clear(0, 0, 0);
  Draw();
  EXPECT_RGB_NEAR(Pixel(32, 32), 0, 0, 255, 2);
  // A freed texture has no names: the layer is drawn untextured (white brush colour).
  tex->FreeTexture();
  Clear(0, 0, 0);
  Draw();
  EXPECT_RGB_NEAR(Pixel(32, 32), 255, 255, 255, 2);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A 16 x 16 grid of quads (512 triangles) spanning (-1, -1)..(1, 1) in a new surface of the mesh:
// enough triangles to be drawn from vertex buffers.
std::shared_ptr<TSurface> AddQuadGrid(TMesh& mesh) {
  auto s = mesh.CreateSurface();
  for (int y = 0; y <= 16; ++y) {
    for (int x = 0; x <= 16; ++x) s->AddVertex(-1 + x / 8.0f, 1 - y / 8.0f, 0);
  }
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int a = y * 17 + x;
      s->AddTriangle(a, a + 1, a + 18);
      s->AddTriangle(a, a + 18, a + 17);
    }
  }
  return s;
}

TEST_F(MeshRenderTest, LargeSurfacesDrawFromBuffersAndSmallOnesFreeThem) {
  if (!TGlobal::vbo_enabled) GF_NO_DISPLAY("no vertex buffers");
  // A 16 x 16 grid of quads (512 triangles) spanning (-1, -1)..(1, 1) at z = 2.
  auto mesh = TMesh::CreateMesh();
  auto s = AddQuadGrid(*mesh);
  mesh->PositionEntity(0, 0, 2);
  mesh->EntityColor(0, 255, 0);
  mesh->EntityFX(FX_FULLBRIGHT);
  Clear(0, 0, 0);
  Draw();
  EXPECT_NE(s->vbo_id[0], 0u);
  EXPECT_EQ(s->reset_vbo, 0);
  EXPECT_RGB_NEAR(Pixel(32, 32), 0, 255, 0, 1);
  // An edit is uploaded before the next draw: move the grid out of view to the left.
  for (int v = 0; v < s->no_verts; ++v)
    s->VertexCoords(v, s->VertexX(v) - 10, s->VertexY(v), s->VertexZ(v));
  Clear(0, 0, 0);
  Draw();
  EXPECT_RGB_NEAR(Pixel(32, 32), 0, 0, 0, 0);
  // Down to fewer than 250 triangles: drawn from client arrays, buffers freed.
  TSurface::RemoveTri(*s, 0);
  for (int t = s->no_tris - 1; t >= 249; --t) TSurface::RemoveTri(*s, t);
  Draw();
  EXPECT_EQ(s->vbo_id[0], 0u);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(MeshRenderTest, AnimatedCoordinatesAreDrawnFromTheirOwnBuffer) {
  if (!TGlobal::vbo_enabled) GF_NO_DISPLAY("no vertex buffers");
  auto mesh = TMesh::CreateMesh();
  auto s = AddQuadGrid(*mesh);
  // The animated surface holds coordinates alone: the grid shrunk to a quarter of its size.
  auto anim = std::make_shared<TSurface>();
  anim->no_verts = s->no_verts;
  anim->vert_coords.assign(s->vert_coords.begin(), s->vert_coords.begin() + s->no_verts * 3);
  for (int v = 0; v < s->no_verts; ++v) {
    anim->vert_coords[v * 3] *= 0.25f;
    anim->vert_coords[v * 3 + 1] *= 0.25f;
  }
  mesh->anim_surf_list.push_back(anim);
  mesh->anim = 1;
  mesh->anim_render = 1;
  mesh->PositionEntity(0, 0, 2);
  mesh->EntityFX(FX_FULLBRIGHT);
  Clear(0, 0, 128);
  Draw();
  EXPECT_NE(anim->vbo_id[0], 0u);
  EXPECT_EQ(anim->vbo_id[1], 0u);  // no buffers for arrays it does not have
  EXPECT_RGB_NEAR(Pixel(32, 32), 255, 255, 255, 1);
  EXPECT_RGB_NEAR(Pixel(14, 32), 0, 0, 128, 0);  // inside the full grid, outside the shrunk one
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
