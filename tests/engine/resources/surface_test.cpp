/*
 * Exercises TSurface through its public calls and checks both its counters and its raw arrays.
 * Vertex and triangle arrays grow by doubling or by reservation, store z negated and triangles
 * reversed, and flag changed groups in reset_vbo. The flagged groups are what UpdateVBO later
 * uploads into the buffers named in vbo_id. A BrushTexture case checks frame clamping on a brush.
 * The OpenGL cases check buffer sizes and that buffer names dropped off the main thread are
 * deleted only when gl_release::DrainGLReleases runs.
 */
#include "engine/resources/surface.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/resources/brush.h"
#include "engine/engine_state.h"
#include "engine/render/gl_release.h"
#include "engine/resources/texture.h"
#include "tests/engine/test_support.h"
#include "tests/support/display_required.h"
#include "tests/support/fresh_state.h"

namespace {

// Capacity starts at 1 and doubles whenever the count reaches it, so it always stays above the
// count. AddVertex returns the new vertex's index, while AddTriangle returns the new triangle
// count.
TEST(SurfaceTest, ArraysGrowByDoubling) {
  TSurface s;
  EXPECT_EQ(s.vert_array_size, 1);
  // Worked through: after vertex 1 the count is 2, which equals capacity 2, so it doubles to 4;
  // after vertex 3 the count is 4, giving 8; after vertex 7 it gives 16.
  const int expected_caps[] = {2, 4, 4, 8, 8, 8, 8, 16};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(s.AddVertex(float(i), 0, 0), i);
    EXPECT_EQ(s.vert_array_size, expected_caps[i]) << "after vertex " << i;
    EXPECT_GT(s.vert_array_size, s.no_verts);
    EXPECT_GE(s.vert_coords.size(), size_t(s.vert_array_size) * 3);
    EXPECT_GE(s.vert_col.size(), size_t(s.vert_array_size) * 4);
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.AddTriangle(0, 1, 2), i + 1);
    EXPECT_EQ(s.tri_array_size, expected_caps[i]) << "after triangle " << i;
    EXPECT_GE(s.tris.size(), size_t(s.tri_array_size) * 3);
  }
}

// ReserveArrays sets each capacity to one more than the requested count, so filling exactly to
// that count never triggers a doubling.
TEST(SurfaceTest, ReservedArraysKeepTheirContentsAndNeverGrowUpToTheCounts) {
  TSurface s;
  s.AddVertex(1, 2, 3, 0.5f, 0.25f);
  s.AddTriangle(0, 0, 0);
  s.ReserveArrays(100, 50);
  EXPECT_EQ(s.vert_array_size, 101);
  EXPECT_EQ(s.tri_array_size, 51);
  EXPECT_EQ(s.vert_tex_coords0.size(), size_t(101) * 2);
  EXPECT_EQ(s.tris.size(), size_t(51) * 3);
  EXPECT_EQ(s.VertexZ(0), 3.0f);
  EXPECT_EQ(s.VertexU(0), 0.5f);
  const float* coords = s.vert_coords.data();
  for (int i = 1; i < 100; ++i) s.AddVertex(float(i), 0, 0);
  for (int i = 1; i < 50; ++i) s.AddTriangle(0, i, i);
  // No array was made again on the way.
  EXPECT_EQ(s.vert_coords.data(), coords);
  EXPECT_EQ(s.vert_array_size, 101);
  EXPECT_EQ(s.tri_array_size, 51);
  EXPECT_EQ(s.TriangleVertex(49, 1), 49);
  // Past the reservation the arrays double again; a smaller reservation changes nothing.
  s.AddVertex(0, 0, 0);
  EXPECT_EQ(s.vert_array_size, 202);
  s.ReserveArrays(10, 10);
  EXPECT_EQ(s.vert_array_size, 202);
  EXPECT_EQ(s.tri_array_size, 51);
}

// Z coordinates and normal z are stored negated in the raw arrays, and the accessors negate them
// back. A new vertex starts with colour 255 and alpha 1.
TEST(SurfaceTest, VertexValuesRoundTripThroughTheNegatedArrays) {
  TSurface s;
  const int v = s.AddVertex(1, 2, 3, 0.5f, 0.25f, 9);
  EXPECT_FLOAT_EQ(s.VertexZ(v), 3);
  EXPECT_FLOAT_EQ(s.vert_coords[2], -3);
  EXPECT_FLOAT_EQ(s.VertexU(v, 0), 0.5f);
  EXPECT_FLOAT_EQ(s.VertexV(v, 0), 0.25f);
  EXPECT_FLOAT_EQ(s.VertexRed(v), 255);
  EXPECT_FLOAT_EQ(s.VertexAlpha(v), 1);
  EXPECT_FLOAT_EQ(s.VertexW(v, 0), 0);
  s.VertexColor(v, 255, 128, 0, 0.5f);
  EXPECT_NEAR(s.VertexGreen(v), 128, 1e-4);
  EXPECT_FLOAT_EQ(s.VertexAlpha(v), 0.5f);
  s.VertexNormal(v, 0, 0, 1);
  EXPECT_FLOAT_EQ(s.VertexNZ(v), 1);
  EXPECT_FLOAT_EQ(s.vert_norm[2], -1);
  s.VertexTexCoords(v, 0.75f, 0.125f, 0, 1);
  EXPECT_FLOAT_EQ(s.VertexU(v, 1), 0.75f);
  EXPECT_FLOAT_EQ(s.VertexV(v, 1), 0.125f);
  s.reset_vbo = 0;
  s.VertexTexCoords(v, 9, 9, 0, 2);  // no such set: nothing stored, the group is still marked
  EXPECT_EQ(s.reset_vbo, VBO_TEX_COORDS);
  EXPECT_FLOAT_EQ(s.VertexU(v, 2), 0);
  EXPECT_FLOAT_EQ(s.VertexU(v, 0), 0.5f);
}

// Indices are stored in reverse corner order as 16-bit values. AddTriangle flags coordinates,
// texture coordinates and triangles for re-upload.
TEST(SurfaceTest, TrianglesAreStoredReversedIn16Bits) {
  TSurface s;
  s.reset_vbo = 0;
  EXPECT_EQ(s.AddTriangle(0, 1, 2), 1);
  EXPECT_EQ(s.tris[0], 2);
  EXPECT_EQ(s.tris[1], 1);
  EXPECT_EQ(s.tris[2], 0);
  EXPECT_EQ(s.TriangleVertex(0, 0), 0);
  EXPECT_EQ(s.TriangleVertex(0, 2), 2);
  EXPECT_EQ(s.reset_vbo, VBO_COORDS | VBO_TEX_COORDS | VBO_TRIS);
  // 65537 keeps only its low 16 bits, so it reads back as 1.
  s.AddTriangle(65537, 65535, 3);
  EXPECT_EQ(s.TriangleVertex(1, 0), 1);
  EXPECT_EQ(s.TriangleVertex(1, 1), 65535);
}

TEST(SurfaceTest, FaceNormalIsTheUnnormalisedCrossProduct) {
  TSurface s;
  s.AddVertex(0, 0, 0);
  s.AddVertex(1, 0, 0);
  s.AddVertex(1, 1, 0);
  s.AddVertex(3, 0, 0);
  s.AddVertex(3, 0, 2);
  s.AddTriangle(0, 1, 2);
  s.AddTriangle(0, 3, 4);
  // Triangle 0 has e1 = (1, 0, 0) and e2 = (1, 1, 0), so e1 x e2 = (0, 0, 1).
  EXPECT_FLOAT_EQ(s.TriangleNX(0), 0);
  EXPECT_FLOAT_EQ(s.TriangleNY(0), 0);
  EXPECT_FLOAT_EQ(s.TriangleNZ(0), 1);
  // e1 = (3, 0, 0), e2 = (0, 0, 2): e1 x e2 = (0, -6, 0).
  EXPECT_FLOAT_EQ(s.TriangleNY(1), -6);
}

// The two flags choose vertices and triangles in that order. Clearing triangles resets their
// capacity to 1, and any clear flags every buffer group.
TEST(SurfaceTest, ClearSurfaceEmptiesWhatItIsTold) {
  TSurface s;
  for (int i = 0; i < 3; ++i) s.AddVertex(float(i), 0, 0);
  s.AddTriangle(0, 1, 2);
  s.reset_vbo = 0;
  s.ClearSurface(false, true);
  EXPECT_EQ(s.no_verts, 3);
  EXPECT_EQ(s.no_tris, 0);
  EXPECT_EQ(s.tri_array_size, 1);
  EXPECT_EQ(s.reset_vbo, VBO_ALL);
  s.ClearSurface(true, false);
  EXPECT_EQ(s.no_verts, 0);
  EXPECT_TRUE(s.vert_coords.empty());
  // The surface is usable again after clearing.
  EXPECT_EQ(s.AddVertex(5, 6, 7), 0);
  EXPECT_FLOAT_EQ(s.VertexZ(0), 7);
}

// RemoveTri is static and shifts later triangles down one place. The vertex arrays are left
// untouched.
TEST(SurfaceTest, RemoveTriKeepsTheOrderOfTheOthers) {
  TSurface s;
  for (int i = 0; i < 5; ++i) s.AddVertex(float(i), 0, 0);
  s.AddTriangle(0, 1, 2);
  s.AddTriangle(1, 2, 3);
  s.AddTriangle(2, 3, 4);
  TSurface::RemoveTri(s, 1);
  ASSERT_EQ(s.no_tris, 2);
  EXPECT_EQ(s.no_verts, 5);
  EXPECT_EQ(s.TriangleVertex(0, 0), 0);
  EXPECT_EQ(s.TriangleVertex(1, 0), 2);
  EXPECT_EQ(s.TriangleVertex(1, 2), 4);
}

// RemoveVerts drops vertices that no triangle uses and rewrites triangle indices to the new
// numbering. The position 99 is a marker for the unused vertex 2.
TEST(SurfaceTest, RemoveVertsRenumbersAndKeepsShapes) {
  TSurface s;
  const float xs[] = {0, 1, 99, 1, 0};
  const float ys[] = {0, 0, 99, 1, 1};
  for (int i = 0; i < 5; ++i) {
    const int v = s.AddVertex(xs[i], ys[i], float(i), 0.1f * i, 0.2f * i);
    s.VertexNormal(v, 0, 0, -1);
    s.VertexColor(v, 10.0f * i, 20, 30, 0.5f);
  }
  s.AddTriangle(0, 1, 3);
  s.AddTriangle(0, 3, 4);
  TSurface::RemoveVerts(s);
  ASSERT_EQ(s.no_verts, 4);
  ASSERT_EQ(s.no_tris, 2);
  // Vertex 2 went; 3 and 4 moved down by one.
  EXPECT_EQ(s.TriangleVertex(0, 2), 2);
  EXPECT_EQ(s.TriangleVertex(1, 2), 3);
  // Brute-force check: every corner keeps its old position.
  const int old_of_new[] = {0, 1, 3, 4};
  for (int v = 0; v < 4; ++v) {
    const int o = old_of_new[v];
    EXPECT_FLOAT_EQ(s.VertexX(v), xs[o]);
    EXPECT_FLOAT_EQ(s.VertexY(v), ys[o]);
    EXPECT_FLOAT_EQ(s.VertexZ(v), float(o));
    EXPECT_FLOAT_EQ(s.VertexU(v, 0), 0.1f * o);
    EXPECT_NEAR(s.VertexRed(v), 10.0f * o, 1e-3);
    EXPECT_FLOAT_EQ(s.VertexAlpha(v), 1);  // alpha is not kept
    EXPECT_FLOAT_EQ(s.VertexNZ(v), -1);
  }
}

// Compare ranks surfaces only by alpha_enable here: a surface without blending sorts before one
// with it.
TEST(SurfaceTest, CompareOrdersOpaqueFirst) {
  TSurface opaque;
  TSurface blended;
  blended.alpha_enable = 1;
  EXPECT_EQ(opaque.Compare(blended), -1);
  EXPECT_EQ(blended.Compare(opaque), 1);
  EXPECT_EQ(opaque.Compare(opaque), 0);
}

// The copy gets its own brush and has every buffer group flagged. PaintSurface copies the paint's
// values into the surface's existing brush but keeps that brush's tex_frame.
TEST(SurfaceTest, CopyIsDeepAndPaintKeepsTheFrame) {
  TSurface s;
  s.AddVertex(1, 2, 3);
  s.AddTriangle(0, 0, 0);
  s.brush->red = 0.25f;
  s.brush->tex_frame = 2;
  s.reset_vbo = 0;
  auto c = s.Copy();
  EXPECT_EQ(c->no_verts, 1);
  EXPECT_EQ(c->reset_vbo, VBO_ALL);
  EXPECT_NE(c->brush, s.brush);
  EXPECT_FLOAT_EQ(c->brush->red, 0.25f);
  EXPECT_EQ(c->brush->tex_frame, 2);
  c->VertexCoords(0, 9, 9, 9);
  EXPECT_FLOAT_EQ(s.VertexX(0), 1);

  auto paint = std::make_shared<TBrush>();
  paint->blue = 0.5f;
  paint->tex_frame = 4;
  paint->no_texs = 1;
  s.PaintSurface(paint);
  EXPECT_FLOAT_EQ(s.brush->blue, 0.5f);
  EXPECT_EQ(s.brush->no_texs, 1);
  EXPECT_EQ(s.brush->tex_frame, 2);
  EXPECT_NE(s.brush, paint);
}

using BrushTextureTest = FreshState<resetEngineState>;

// The last argument is the layer: setting layer 2 makes no_texs 3. The frame is clamped into the
// texture's frame range, so 5 becomes 2 and -1 becomes 0.
TEST_F(BrushTextureTest, FrameIsClampedAndANullTextureClearsTheLayer) {
  auto tex = TTexture::CreateTexture(4, 4, 1, 3);
  ASSERT_NE(tex, nullptr);
  TBrush b;
  b.BrushTexture(tex, 5, 2);
  EXPECT_EQ(b.no_texs, 3);
  EXPECT_EQ(b.tex_frame, 2);
  b.BrushTexture(tex, -1, 0);
  EXPECT_EQ(b.tex_frame, 0);
  EXPECT_EQ(b.no_texs, 3);
  b.BrushTexture(tex, 1, 2);
  // A null texture empties the layer and resets the frame to 0, whatever frame is passed.
  b.BrushTexture(nullptr, 7, 2);
  EXPECT_EQ(b.tex[2], nullptr);
  EXPECT_EQ(b.tex_frame, 0);
  // Layer 0 still holds tex from the earlier call, and a null brush yields null.
  EXPECT_EQ(TTexture::GetBrushTexture(std::make_shared<TBrush>(b), 0), tex);
  EXPECT_EQ(TTexture::GetBrushTexture(nullptr, 0), nullptr);
}

// ---- Buffers, with an OpenGL context ----

class SurfaceGLTest : public ::testing::Test {
 protected:
  // Skips the test unless a context exists and the buffer-object extension is available.
  void SetUp() override {
    if (!gl.ok() || !GLEW_ARB_vertex_buffer_object) GF_NO_DISPLAY("no OpenGL buffers");
  }
  test_support::GLContext gl;
};

// Binds the buffer, reads its byte size, and unbinds to 0 so later calls see no leftover binding.
// It returns -1 if the query writes nothing.
GLint BufferSize(uint32_t name, GLenum target = GL_ARRAY_BUFFER_ARB) {
  GLint size = -1;
  glBindBufferARB(target, name);
  glGetBufferParameterivARB(target, GL_BUFFER_SIZE_ARB, &size);
  glBindBufferARB(target, 0);
  return size;
}

// Three vertices give 36 bytes of coordinates (3 x 3 floats) and 48 bytes of colours (3 x 4
// floats). One triangle of 16-bit indices takes 6 bytes.
TEST_F(SurfaceGLTest, UploadsChangedGroupsAndNeverLeavesABufferShort) {
  TSurface s;
  for (int i = 0; i < 3; ++i) s.AddVertex(float(i), 0, 0);
  s.AddTriangle(0, 1, 2);
  s.UpdateVBO();
  ASSERT_NE(s.vbo_id[0], 0u);
  EXPECT_EQ(s.reset_vbo, 0);
  EXPECT_EQ(BufferSize(s.vbo_id[0]), 36);
  EXPECT_EQ(BufferSize(s.vbo_id[4]), 48);
  EXPECT_EQ(BufferSize(s.vbo_id[5], GL_ELEMENT_ARRAY_BUFFER_ARB), 6);
  // AddVertex marks nothing and AddTriangle marks neither normals nor colours: those buffers
  // are refilled anyway because they hold fewer vertices than the surface.
  s.AddVertex(3, 0, 0);
  s.AddTriangle(1, 2, 3);
  s.UpdateVBO();
  // Four vertices: the normals are 4 x 3 floats, or 48 bytes, and the colours 64 bytes. Two
  // triangles take 12 bytes.
  EXPECT_EQ(BufferSize(s.vbo_id[3]), 48);
  EXPECT_EQ(BufferSize(s.vbo_id[4]), 64);
  EXPECT_EQ(BufferSize(s.vbo_id[5], GL_ELEMENT_ARRAY_BUFFER_ARB), 12);
}

// UpdateVBO(true) creates only the coordinate buffer, 300 x 12 bytes, and leaves the other names
// at 0.
TEST_F(SurfaceGLTest, AnimatedSurfaceUploadsOnlyItsCoordinates) {
  // An animated surface holds coordinates alone.
  TSurface anim;
  anim.no_verts = 300;
  anim.vert_coords.assign(300 * 3, 1.0f);
  anim.UpdateVBO(true);
  ASSERT_NE(anim.vbo_id[0], 0u);
  EXPECT_EQ(anim.vbo_id[1], 0u);
  EXPECT_EQ(BufferSize(anim.vbo_id[0]), 300 * 12);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// FreeVBO deletes every name and zeroes vbo_id. A surface destroyed on another thread makes no
// OpenGL call; its names are queued until the main thread drains them.
TEST_F(SurfaceGLTest, BuffersAreFreedOnTheMainThread) {
  std::array<uint32_t, 6> names{};
  {
    auto s = std::make_shared<TSurface>();
    s->AddVertex(0, 0, 0);
    s->AddTriangle(0, 0, 0);
    s->UpdateVBO();
    names = s->vbo_id;
    s->FreeVBO();
    for (uint32_t n : names) EXPECT_FALSE(glIsBufferARB(n));
    EXPECT_EQ(s->vbo_id[0], 0u);
    s->UpdateVBO();  // a later upload starts afresh
    names = s->vbo_id;
    ASSERT_TRUE(glIsBufferARB(names[0]));
    // The lambda takes the only owner, so the destructor runs on the new thread.
    std::thread([dying = std::move(s)]() mutable { dying.reset(); }).join();
  }
  EXPECT_TRUE(glIsBufferARB(names[0]));
  gl_release::DrainGLReleases();
  for (uint32_t n : names) EXPECT_FALSE(glIsBufferARB(n));
}

}  // namespace
