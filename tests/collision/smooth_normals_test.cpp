#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "collision/interface.h"
#include "tests/collision/test_meshes.h"

namespace {

using collision_test::Surface;

struct N {
  float x, y, z;
};

std::vector<N> smoothNormals(const Surface& s) {
  std::vector<float> norms(s.verts.size(), 99.0f);
  C_UpdateNormals(s.triangleCount(), s.vertexCount(), s.tris.data(), s.verts.data(), norms.data());
  std::vector<N> out;
  for (size_t v = 0; v < norms.size(); v += 3)
    out.push_back({norms[v], norms[v + 1], norms[v + 2]});
  return out;
}

void expectNormal(const N& n, float x, float y, float z, float tol = 1e-5f) {
  EXPECT_NEAR(n.x, x, tol);
  EXPECT_NEAR(n.y, y, tol);
  EXPECT_NEAR(n.z, z, tol);
}

// A cube from -1 to 1 with 24 vertices (four per face) and 12 triangles, split to order (not the
// engine's cube, whose own splits are checked below). split_towards_even: each face's diagonal
// joins the two corners whose coordinates multiply to +1, so every corner gets the same number of
// triangles from each of its three faces.
Surface cube24(bool split_towards_even) {
  Surface s;
  // Face: outward axis, corners in order around the face so that (b - a) x (c - a) is outward.
  const float faces[6][4][3] = {
      {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}},  // z = -1
      {{1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}},      // z = 1
      {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},      // y = 1
      {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}},  // y = -1
      {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},      // x = 1
      {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}},  // x = -1
  };
  for (const auto& f : faces) {
    int v[4];
    for (int c = 0; c < 4; ++c) v[c] = s.addVertex(f[c][0], f[c][1], f[c][2]);
    const bool even0 = f[0][0] * f[0][1] * f[0][2] > 0;
    if (!split_towards_even || even0) {
      s.addQuad(v[0], v[1], v[2], v[3]);  // diagonal 0-2
    } else {
      s.addQuad(v[1], v[2], v[3], v[0]);  // diagonal 1-3
    }
  }
  return s;
}

TEST(SmoothNormals, FlatQuadGetsTheFaceNormalEverywhere) {
  const auto normals = smoothNormals(collision_test::floorSurface());
  ASSERT_EQ(normals.size(), 4u);
  for (const N& n : normals) expectNormal(n, 0, 1, 0);
}

TEST(SmoothNormals, EvenlySplitCubeCornersPointAlongTheDiagonals) {
  const float k = 1.0f / std::sqrt(3.0f);
  const Surface cube = cube24(true);
  const auto normals = smoothNormals(cube);
  ASSERT_EQ(normals.size(), 24u);
  for (int v = 0; v < 24; ++v) {
    expectNormal(normals[v], k * cube.verts[3 * v], k * cube.verts[3 * v + 1],
                 k * cube.verts[3 * v + 2]);
  }
}

TEST(SmoothNormals, FaceSplitAtACornerCountsTwiceThere) {
  // Every face split along its 0-2 diagonal: corner (-1, -1, -1) is on the diagonal of the
  // z = -1 face only, so that face counts twice and the normal leans toward -z.
  const auto normals = smoothNormals(cube24(false));
  const float k = 1.0f / std::sqrt(6.0f);
  expectNormal(normals[0], -k, -k, -2 * k);
}

TEST(SmoothNormals, EngineCubeLeansTowardTheFaceSplitAtEachCorner) {
  // The engine's 24-vertex cube exactly as its surface hands it over: render space (z negated)
  // and each triangle's indices stored in reverse. Every face is split along one diagonal, so
  // at six of the eight corners one face contributes two triangle corners and the normal leans
  // toward it; only the two corners where no diagonal ends (render (-1, -1, -1) and (1, 1, 1))
  // point along the cube's diagonal.
  const float public_corners[8][3] = {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1},
                                      {-1, -1, 1},  {-1, 1, 1},  {1, 1, 1},  {1, -1, 1}};
  // Vertices 0-7: the z faces, 8-15 the y faces, 16-23 the x faces.
  const int corner_of_vertex[24] = {0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7,
                                    0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
  const int added[12][3] = {{0, 1, 2},    {0, 2, 3},    {6, 5, 4},    {7, 6, 4},
                            {14, 13, 9},  {10, 14, 9},  {8, 12, 15},  {8, 15, 11},
                            {22, 18, 19}, {23, 22, 19}, {16, 17, 21}, {16, 21, 20}};
  Surface cube;
  for (const int c : corner_of_vertex) {
    cube.addVertex(public_corners[c][0], public_corners[c][1], -public_corners[c][2]);
  }
  for (const auto& t : added) cube.addTriangle(t[2], t[1], t[0]);

  struct Expected {
    float x, y, z;     // render-space corner
    float nx, ny, nz;  // unnormalised expected direction
  };
  const Expected expected[8] = {
      {-1, -1, -1, -1, -1, -1}, {1, 1, 1, 1, 1, 1},   {-1, -1, 1, -1, -1, 2},
      {-1, 1, -1, -1, 2, -1},   {-1, 1, 1, -2, 1, 1}, {1, -1, -1, 2, -1, -1},
      {1, -1, 1, 1, -2, 1},     {1, 1, -1, 1, 1, -2},
  };
  const auto normals = smoothNormals(cube);
  ASSERT_EQ(normals.size(), 24u);
  int diagonal = 0;
  for (int v = 0; v < 24; ++v) {
    const float* p = &cube.verts[3 * v];
    const Expected* e = nullptr;
    for (const Expected& c : expected) {
      if (c.x == p[0] && c.y == p[1] && c.z == p[2]) e = &c;
    }
    ASSERT_NE(e, nullptr);
    const float len = std::sqrt(e->nx * e->nx + e->ny * e->ny + e->nz * e->nz);
    SCOPED_TRACE(v);
    expectNormal(normals[v], e->nx / len, e->ny / len, e->nz / len);
    diagonal += std::fabs(normals[v].x) < 0.6f && std::fabs(normals[v].y) < 0.6f &&
                std::fabs(normals[v].z) < 0.6f;
  }
  // Two corners of three vertex copies each.
  EXPECT_EQ(diagonal, 6);
}

TEST(SmoothNormals, SeamCopiesShareOnlyWhenWithinTolerance) {
  // Two triangles folded along x = 0 meeting at a seam with separate vertex copies.
  for (const float gap : {0.0000005f, 0.000002f}) {
    Surface s;
    const int a = s.addVertex(-1, 1, 0), b = s.addVertex(0, 0, -1), c = s.addVertex(0, 0, 1);
    const int b2 = s.addVertex(gap, 0, -1), c2 = s.addVertex(gap, 0, 1), d = s.addVertex(1, 1, 0);
    s.addTriangle(a, c, b);
    s.addTriangle(d, b2, c2);
    const auto n = smoothNormals(s);
    if (gap < 0.000001f) {
      expectNormal(n[b], 0, 1, 0);
      expectNormal(n[b2], 0, 1, 0);
    } else {
      // Each copy keeps its own triangle's slope.
      EXPECT_GT(n[b].x, 0.5f);
      EXPECT_LT(n[b2].x, -0.5f);
    }
  }
}

TEST(SmoothNormals, BadTrianglesAreSkippedAndUnusedVerticesGetZero) {
  Surface s = collision_test::floorSurface();
  const int unused = s.addVertex(5, 5, 5);
  // Zero-area, non-finite and out-of-range triangles next to the good ones.
  const int p = s.addVertex(-10, 0, -10);
  s.addTriangle(0, p, 1);  // zero area: 0 and p coincide
  const int inf = s.addVertex(INFINITY, 0, 0);
  s.addTriangle(0, 1, inf);
  s.tris.insert(s.tris.end(), {0, 1, 60000});
  const auto normals = smoothNormals(s);
  for (int v : {0, 1, 2, 3, p}) expectNormal(normals[v], 0, 1, 0);
  expectNormal(normals[unused], 0, 0, 0, 0);
  expectNormal(normals[inf], 0, 0, 0, 0);
  for (const N& n : normals) {
    EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
  }
}

TEST(SmoothNormals, IndicesAbove32767AddressVertices) {
  Surface s;
  for (int v = 0; v < 40000; ++v) s.addVertex(static_cast<float>(v), 0, 0);
  const int a = s.addVertex(0, 5, 0), b = s.addVertex(0, 5, 1), c = s.addVertex(1, 5, 1);
  ASSERT_GT(a, 32767);
  s.addTriangle(a, b, c);
  const auto normals = smoothNormals(s);
  expectNormal(normals[a], 0, 1, 0);
  expectNormal(normals[c], 0, 1, 0);
  expectNormal(normals[100], 0, 0, 0, 0);
}

TEST(SegmentTriangle, FrontSideOnlyWithBarycentricWeights) {
  float u = -1, v = -1, w = -1, t = -1;
  // Triangle in y = 0 facing +y; segment from below crosses it from behind.
  const float tri[9] = {0, 0, 0, 0, 0, 4, 4, 0, 0};
  EXPECT_EQ(C_IntersectSegmentTriangle(1, -1, 1, 1, 3, 1, tri[0], tri[1], tri[2], tri[3], tri[4],
                                       tri[5], tri[6], tri[7], tri[8], &u, &v, &w, &t),
            0);
  ASSERT_EQ(C_IntersectSegmentTriangle(1, 3, 1, 1, -1, 1, tri[0], tri[1], tri[2], tri[3], tri[4],
                                       tri[5], tri[6], tri[7], tri[8], &u, &v, &w, &t),
            1);
  EXPECT_NEAR(t, 0.75f, 1e-6f);
  EXPECT_NEAR(u + v + w, 1.0f, 1e-6f);
  // The point u a + v b + w c is where the segment crosses: (1, 0, 1).
  EXPECT_NEAR(v * 4, 1.0f, 1e-6f);  // z = 4 v
  EXPECT_NEAR(w * 4, 1.0f, 1e-6f);  // x = 4 w
  // Outside the triangle, and parallel to it.
  EXPECT_EQ(C_IntersectSegmentTriangle(5, 3, 5, 5, -1, 5, tri[0], tri[1], tri[2], tri[3], tri[4],
                                       tri[5], tri[6], tri[7], tri[8], &u, &v, &w, &t),
            0);
  EXPECT_EQ(C_IntersectSegmentTriangle(0, 1, 0, 5, 1, 0, tri[0], tri[1], tri[2], tri[3], tri[4],
                                       tri[5], tri[6], tri[7], tri[8], &u, &v, &w, &t),
            0);
}

}  // namespace
