// The command functions as the game calls them: object first, forwarding to the engine's types.

#include "engine/commands.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/resources/brush.h"
#include "engine/scene/camera.h"
#include "engine/engine_state.h"
#include "engine/render/global.h"
#include "engine/scene/light.h"
#include "engine/resources/mesh.h"
#include "engine/scene/pivot.h"
#include "engine/scene/sprite.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"
#include "platform/display.h"
#include "tests/engine/test_support.h"
#include "tests/support/display_required.h"
#include "tests/support/fresh_state.h"

namespace {

using CommandsTest = FreshState<resetEngineState>;

// A room-like mesh built the way the room builder does: quads as meshes of their own, merged
// and freed.
TEST_F(CommandsTest, QuadsMergedIntoARoomMesh) {
  auto room = CreateMesh(nullptr);
  ASSERT_NE(room, nullptr);
  // The entity count is taken after the room exists, so the check below shows that each quad left
  // the entity list once it was freed.
  const size_t entities = TEntity::entity_list.size();
  for (int x = 0; x < 3; ++x) {
    auto quad = CreateMesh();
    auto s = CreateSurface(quad);
    AddVertex(s, 0, 0, 0, 0, 1);
    AddVertex(s, 1, 0, 0, 1, 1);
    AddVertex(s, 0, 0, 1, 0, 0);
    AddVertex(s, 1, 0, 1, 1, 0);
    // AddTriangle answers 1 for a surface's first triangle and 2 for its second.
    EXPECT_EQ(AddTriangle(s, 0, 2, 1), 1);
    EXPECT_EQ(AddTriangle(s, 1, 2, 3), 2);
    // The quad's position is carried into the copied vertices: the last quad, at x 2 and z 2, puts
    // its vertex at local (1, 0, 1) at (3, 4, 3) in the room.
    PositionMesh(quad, float(x), 4, 2);
    // The quad is the source and the room the destination; the room keeps its copies after
    // FreeEntity drops the quad.
    AddMesh(quad, room);
    FreeEntity(quad);
  }
  EXPECT_EQ(TEntity::entity_list.size(), entities);
  // All three quads end in one surface: 3 x 4 = 12 vertices and 3 x 2 = 6 triangles.
  ASSERT_EQ(CountSurfaces(room), 1);
  auto s = GetSurface(room, 1);
  EXPECT_EQ(CountVertices(s), 12);
  EXPECT_EQ(CountTriangles(s), 6);
  // Triangles here count from 0, so 5 is the third quad's second triangle (1, 2, 3); its corner 2
  // is local vertex 3, offset by the 8 vertices before it, giving 11.
  EXPECT_EQ(TriangleVertex(s, 5, 2), 11);
  EXPECT_FLOAT_EQ(VertexX(s, 11), 3);
  EXPECT_FLOAT_EQ(VertexZ(s, 11), 3);
  // Extents are taken after scaling: x spans 0 to 3, z spans 2 to 3 (1 x 1.3), and every vertex
  // has y 4, so the height is 0.
  ScaleMesh(room, 1, 0.65f, 1.3f);
  EXPECT_FLOAT_EQ(MeshWidth(room), 3);
  EXPECT_FLOAT_EQ(MeshDepth(room), 1.3f);
  EXPECT_FLOAT_EQ(MeshHeight(room), 0);
  EXPECT_FLOAT_EQ(VertexY(s, 0), 4 * 0.65f);
}

TEST_F(CommandsTest, TexturesOnlyReachMeshesAndANullTextureClearsTheLayer) {
  auto tex = CreateTexture(4, 4, 1, 4);
  ASSERT_NE(tex, nullptr);
  auto cube = CreateCube();
  // The test expects frame 99 clamped to 3 on this texture.
  EntityTexture(cube, tex, 99, 0);
  EXPECT_EQ(cube->brush.tex[0], tex);
  EXPECT_EQ(cube->brush.tex_frame, 3);
  // A null texture empties layer 0 and resets the frame to 0, whatever frame was asked.
  EntityTexture(cube, nullptr, 2, 0);
  EXPECT_EQ(cube->brush.tex[0], nullptr);
  EXPECT_EQ(cube->brush.tex_frame, 0);

  auto sprite = CreateSprite();
  EntityTexture(sprite, tex, 1);
  EXPECT_EQ(sprite->brush.tex_frame, 1);

  // A pivot and a camera are not meshes: nothing happens to them.
  auto brush = CreateBrush(255, 0, 0);
  // Texturing layer 1 gives the brush two layers: the count reaches one past the highest layer
  // used.
  BrushTexture(brush, tex, 2, 1);
  EXPECT_EQ(brush->no_texs, 2);
  for (EntityPtr other : {EntityPtr(CreatePivot()), EntityPtr(CreateCamera())}) {
    EntityTexture(other, tex, 1, 0);
    PaintEntity(other, brush);
    EXPECT_EQ(other->brush.tex[0], nullptr);
    EXPECT_EQ(other->brush.no_texs, 0);
    // Green 1 is the brush's untouched default; the red brush would have set it to 0.
    EXPECT_FLOAT_EQ(other->brush.green, 1);
  }
  // Painting copies the brush's colour and its texture layers onto the cube.
  PaintEntity(cube, brush);
  EXPECT_FLOAT_EQ(cube->brush.green, 0);
  EXPECT_EQ(cube->brush.tex[1], tex);
  EXPECT_EQ(GetBrushTexture(brush, 1), tex);
  EXPECT_EQ(GetEntityBrush(cube)->no_texs, 2);
}

TEST_F(CommandsTest, NullObjectsAndOtherKindsAreIgnored) {
  // A default EntityPtr is null; each command answers 0, null or nothing and must not crash.
  EntityPtr none;
  EXPECT_EQ(PositionEntity(none, 1, 2, 3), 0);
  EXPECT_FLOAT_EQ(EntityX(none), 0);
  EXPECT_EQ(CopyEntity(none), nullptr);
  EXPECT_EQ(FreeEntity(none), 0);
  EXPECT_EQ(AddVertex(nullptr, 1, 2, 3), 0);
  EXPECT_EQ(TextureWidth(nullptr), 0);
  EXPECT_EQ(GetSurface(none, 1), nullptr);
  auto pivot = CreatePivot();
  // Only meshes take surfaces, so a pivot gets none.
  EXPECT_EQ(CreateSurface(pivot), nullptr);
  EXPECT_EQ(ScaleSprite(pivot, 2, 2), 0);
  // A pivot as the source of AddMesh is ignored.
  AddMesh(pivot, CreateMesh());
  // The commands that do nothing accept anything.
  EXPECT_EQ(LightMesh(pivot, 1, 2, 3), 0);
  EXPECT_EQ(MeshesIntersect(pivot, pivot), 0);
  EXPECT_EQ(CreatePlane(), 0);
  EXPECT_EQ(LoadAnimSeq(pivot, std::string("walk.b3d")), 0);
  EXPECT_EQ(SetAnimKey(pivot, 1, 1, 1, 1), 0);
  EXPECT_EQ(AddAnimSeq(pivot, 10), 0);
}

// Camera and light commands take any entity handle: they reach a camera or light through it and
// leave every other kind alone.
TEST_F(CommandsTest, CameraAndLightCommandsDownCastTheirHandle) {
  // Held as base-class handles so the commands have to find the camera and light themselves.
  EntityPtr cam = CreateCamera();
  EntityPtr light = CreateLight(2);
  auto cube = CreateCube();
  CameraRange(cam, 2, 50);
  CameraZoom(cam, 3);
  LightRange(light, 4);
  LightColor(light, 255, 0, 0);
  const auto* camera = dynamic_cast<TCamera*>(cam.get());
  const auto* lamp = dynamic_cast<TLight*>(light.get());
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(lamp, nullptr);
  EXPECT_FLOAT_EQ(CameraRangeFar(cam), 50);
  EXPECT_FLOAT_EQ(CameraRangeNear(cam), 2);
  EXPECT_FLOAT_EQ(camera->zoom, 3);
  // LightRange stores the reciprocal: 4 becomes 0.25.
  EXPECT_FLOAT_EQ(lamp->range, 0.25f);
  // Colours arrive as 0 to 255 and are kept as 0 to 1, so green 0 stays 0.
  EXPECT_FLOAT_EQ(lamp->green, 0);

  // Swapped handles: a light is no camera, a camera no light, a mesh neither.
  for (const EntityPtr& other : {light, EntityPtr(cube)}) {
    EXPECT_EQ(CameraRange(other, 7, 8), 0);
    EXPECT_EQ(CameraClsColor(other, 1, 2, 3), 0);
    EXPECT_EQ(CameraPick(other, 1, 1), nullptr);
    EXPECT_EQ(CameraRangeFar(other), 0);
    // With a non-camera as the viewer, EntityInView answers 0.
    EXPECT_EQ(EntityInView(cube, other), 0);
  }
  for (const EntityPtr& other : {cam, EntityPtr(cube)}) {
    EXPECT_EQ(LightRange(other, 9), 0);
    EXPECT_EQ(LightConeAngles(other, 10, 20), 0);
  }
  // The values set before the loops still hold, so the swapped calls changed nothing; 45 is the
  // outer angle the light had from the start.
  EXPECT_FLOAT_EQ(camera->range_far, 50);
  EXPECT_FLOAT_EQ(lamp->range, 0.25f);
  EXPECT_FLOAT_EQ(lamp->outer_ang, 45);
}

TEST_F(CommandsTest, SpriteAndMeshCommandsReachTheirTypes) {
  auto sprite = CreateSprite();
  RotateSprite(sprite, 45);
  ScaleSprite(sprite, 2, 3);
  HandleSprite(sprite, -1, -1);
  SpriteViewMode(sprite, 2);
  EXPECT_FLOAT_EQ(sprite->angle, 45);
  EXPECT_FLOAT_EQ(sprite->scale_y, 3);
  EXPECT_FLOAT_EQ(sprite->handle_x, -1);
  EXPECT_EQ(sprite->view_mode, 2);
  EXPECT_EQ(EntityClass(sprite), "Sprite");
  auto copy = CopyEntity(sprite);
  // CopyEntity keeps the copy a sprite, not a plain entity.
  EXPECT_NE(std::dynamic_pointer_cast<TSprite>(copy), nullptr);

  auto cylinder = CreateCylinder(12, 0);
  EXPECT_EQ(CountSurfaces(cylinder), 1);
  EXPECT_EQ(CountVertices(GetSurface(cylinder, 1)), 26);
  EntityFX(cylinder, 17);
  EntityBlend(cylinder, 3);
  // Blend set on the mesh reaches its surface's own brush.
  EXPECT_EQ(GetSurface(cylinder, 1)->brush->blend, 3);
  auto tex = CreateTexture(8, 8, 1, 1);
  // The scale is stored as its reciprocal (2 becomes 0.5) and the position negated (0.5 becomes
  // -0.5).
  ScaleTexture(tex, 2, 4);
  PositionTexture(tex, 0.5f, 0);
  EXPECT_FLOAT_EQ(tex->u_scale, 0.5f);
  EXPECT_FLOAT_EQ(tex->u_pos, -0.5f);
}

TEST_F(CommandsTest, RenderedThroughTheCommands) {
  // Skip before Graphics3D when there is no X server to open a window on.
  if (!std::getenv("DISPLAY")) GF_NO_DISPLAY("no X display (run under xvfb-run)");
  EXPECT_EQ(Graphics3D(64, 64, 32, 0, 60), 0);
  if (!TGlobal::display_open) GF_NO_DISPLAY("no OpenGL display");
  ClearTextureFilters();
  auto cam = CreateCamera();
  CameraClsColor(cam, 0, 0, 128);
  auto cube = CreateCube();
  PositionEntity(cube, 0, 0, 5);
  EntityColor(cube, 255, 0, 0);
  EntityFX(cube, 1);
  EXPECT_EQ(EntityInView(cube, cam), 1);
  EXPECT_EQ(RenderWorld(), 0);
  uint8_t p[4] = {};
  // (32, 32) is the centre of the 64 x 64 window, where the cube at z 5 in front of the camera
  // covers it.
  glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  EXPECT_NEAR(p[0], 255, 2);
  EXPECT_NEAR(p[2], 0, 2);
  // (2, 2) lies outside the cube and keeps the clear colour's blue of 128.
  glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  EXPECT_NEAR(p[2], 128, 2);
  // Behind the camera: out of view.
  PositionEntity(cube, 0, 0, -5);
  EXPECT_EQ(EntityInView(cube, cam), 0);
  // The display is closed so that later tests do not inherit it.
  platform::CloseDisplay();
}

}  // namespace
