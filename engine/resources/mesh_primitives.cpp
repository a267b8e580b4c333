// The built-in primitives of TMesh: cube, sphere, cylinder and cone.

#include "engine/math/angles.h"
#include "engine/resources/mesh.h"
#include "engine/resources/surface.h"

namespace {

// A vertex with its texture coordinates written to set 0 and set 1.
int Vertex2(TSurface& s, float x, float y, float z, float u, float v) {
  // AddVertex writes set 0 from u and v; the call below writes the same pair into set 1.
  const int i = s.AddVertex(x, y, z, u, v);
  s.VertexTexCoords(i, u, v, 0, 1);
  return i;
}

// A cap vertex: u and v from its x and z.
int CapVertex(TSurface& s, float x, float y, float z) {
  // x and z in -1 .. 1 map to u and v in 0 .. 1: x -1 gives u 0, x 1 gives u 1.
  return Vertex2(s, x, y, z, x / 2 + 0.5f, z / 2 + 0.5f);
}

}  // namespace

std::shared_ptr<TMesh> TMesh::CreateCube(const std::shared_ptr<TEntity>& parent) {
  struct CubeVertex {
    float x, y, z, nx, ny, nz, u, v;
  };
  static constexpr CubeVertex kVerts[24] = {
      {-1, -1, -1, 0, 0, -1, 0, 1}, {-1, 1, -1, 0, 0, -1, 0, 0}, {1, 1, -1, 0, 0, -1, 1, 0},
      {1, -1, -1, 0, 0, -1, 1, 1},  {-1, -1, 1, 0, 0, 1, 1, 1},  {-1, 1, 1, 0, 0, 1, 1, 0},
      {1, 1, 1, 0, 0, 1, 0, 0},     {1, -1, 1, 0, 0, 1, 0, 1},   {-1, -1, 1, 0, -1, 0, 0, 1},
      {-1, 1, 1, 0, 1, 0, 0, 0},    {1, 1, 1, 0, 1, 0, 1, 0},    {1, -1, 1, 0, -1, 0, 1, 1},
      {-1, -1, -1, 0, -1, 0, 0, 0}, {-1, 1, -1, 0, 1, 0, 0, 1},  {1, 1, -1, 0, 1, 0, 1, 1},
      {1, -1, -1, 0, -1, 0, 1, 0},  {-1, -1, 1, -1, 0, 0, 0, 1}, {-1, 1, 1, -1, 0, 0, 0, 0},
      {1, 1, 1, 1, 0, 0, 1, 0},     {1, -1, 1, 1, 0, 0, 1, 1},   {-1, -1, -1, -1, 0, 0, 1, 1},
      {-1, 1, -1, -1, 0, 0, 1, 0},  {1, 1, -1, 1, 0, 0, 0, 0},   {1, -1, -1, 1, 0, 0, 0, 1},
  };
  static constexpr int kTris[12][3] = {{0, 1, 2},    {0, 2, 3},    {6, 5, 4},    {7, 6, 4},
                                       {14, 13, 9},  {10, 14, 9},  {8, 12, 15},  {8, 15, 11},
                                       {22, 18, 19}, {23, 22, 19}, {16, 17, 21}, {16, 21, 20}};
  // Every stored texture coordinate is its nominal value nudged by -1/3840, which keeps the
  // texels of a face from bleeding in at its edges.
  constexpr float kNudge = -1.0f / 3840.0f;
  auto mesh = CreateMesh(parent);
  auto s = mesh->CreateSurface();
  // Six faces of four vertices each, so every face keeps its own normal and texture corners.
  for (const CubeVertex& cv : kVerts) {
    const int i = s->AddVertex(cv.x, cv.y, cv.z);
    s->VertexNormal(i, cv.nx, cv.ny, cv.nz);
    s->VertexTexCoords(i, cv.u + kNudge, cv.v + kNudge, 0, 0);
    s->VertexTexCoords(i, cv.u + kNudge, cv.v + kNudge, 0, 1);
  }
  for (const auto& t : kTris) s->AddTriangle(t[0], t[1], t[2]);
  return mesh;
}

std::shared_ptr<TMesh> TMesh::CreateSphere(int segments, const std::shared_ptr<TEntity>& parent) {
  if (segments < 2 || segments > 100) return nullptr;
  auto mesh = CreateMesh(parent);
  auto s = mesh->CreateSurface();
  // Example: 8 segments give div 22.5 degrees, 16 columns around and 8 rows from pole to pole,
  // with udiv 1/16 and vdiv 1/8.
  const float div = 360.0f / (2 * segments);
  const float udiv = 1.0f / (2 * segments);
  const float vdiv = 1.0f / segments;
  // With 2 segments there are only four columns joined at an equator ring at y 0, and no middle
  // bands.
  if (segments == 2) {
    float angle = 90;
    float u = 1;
    for (int i = 0; i < 4; ++i) {
      // The pole is repeated for each column, with u at the column's middle.
      const int top = s->AddVertex(0, 1, 0, u - udiv / 2, 0);
      const int bottom = s->AddVertex(0, -1, 0, u - udiv / 2, 1);
      const int a = s->AddVertex(-Cos(angle), 0, Sin(angle), u, 0.5f);
      angle += div;
      // Wrapping keeps angle below 360.
      if (angle >= 360) angle -= 360;
      u -= udiv;
      const int b = s->AddVertex(-Cos(angle), 0, Sin(angle), u, 0.5f);
      s->AddTriangle(top, a, b);
      s->AddTriangle(b, a, bottom);
    }
  } else {
    float angle = 90;
    float u = 1;
    // The rings next to the poles lie one step of div away from them: y is Cos(div) and the radius
    // Sin(div).
    const float r = Sin(div);
    const float y = Cos(div);
    for (int i = 0; i < 2 * segments; ++i) {
      const int top = s->AddVertex(0, 1, 0, u - udiv / 2, 0);
      const int bottom = s->AddVertex(0, -1, 0, u - udiv / 2, 1);
      // The first column starts at angle 90, which puts its vertex on the +z side; u runs from 1
      // down toward 0.
      const int a = s->AddVertex(-Cos(angle) * r, y, Sin(angle) * r, u, vdiv);
      const int c = s->AddVertex(-Cos(angle) * r, -y, Sin(angle) * r, u, 1 - vdiv);
      angle += div;
      u -= udiv;
      const int b = s->AddVertex(-Cos(angle) * r, y, Sin(angle) * r, u, vdiv);
      const int d = s->AddVertex(-Cos(angle) * r, -y, Sin(angle) * r, u, 1 - vdiv);
      s->AddTriangle(top, a, b);
      s->AddTriangle(d, c, bottom);
    }
    u = 1;
    angle = 90;
    for (int col = 0; col < 2 * segments; ++col) {
      float v = vdiv;
      const float angle2 = angle + div;
      // Bands between those two rings; with 3 segments this inner loop runs once.
      for (int j = 1; j <= segments - 2; ++j) {
        const float y1 = Cos(div * j);
        const float r1 = Sin(div * j);
        const float y2 = Cos(div * (j + 1));
        const float r2 = Sin(div * (j + 1));
        // Each quad gets four vertices of its own and writes both texture sets through Vertex2.
        const int va = Vertex2(*s, -Cos(angle) * r1, y1, Sin(angle) * r1, u, v);
        const int vb = Vertex2(*s, -Cos(angle) * r2, y2, Sin(angle) * r2, u, v + vdiv);
        const int vc = Vertex2(*s, -Cos(angle2) * r1, y1, Sin(angle2) * r1, u - udiv, v);
        const int vd = Vertex2(*s, -Cos(angle2) * r2, y2, Sin(angle2) * r2, u - udiv, v + vdiv);
        s->AddTriangle(vc, va, vb);
        s->AddTriangle(vd, vc, vb);
        v += vdiv;
      }
      u -= udiv;
      angle += div;
    }
  }
  // No normals are written above; they are computed from the triangles.
  mesh->UpdateNormals();
  return mesh;
}

std::shared_ptr<TMesh> TMesh::CreateCylinder(int segments, int solid,
                                             const std::shared_ptr<TEntity>& parent) {
  // With solid 1 the caps are a second surface, created after the side.
  if (segments < 3 || segments > 100) return nullptr;
  auto mesh = CreateMesh(parent);
  auto side = mesh->CreateSurface();
  const float div = 360.0f / segments;
  const float udiv = 1.0f / segments;
  if (solid == 1) {
    auto caps = mesh->CreateSurface();
    float angle = 90;
    const int t0 = CapVertex(*caps, -Cos(angle), 1, Sin(angle));
    const int b0 = CapVertex(*caps, -Cos(angle), -1, Sin(angle));
    angle += div;
    int t1 = CapVertex(*caps, -Cos(angle), 1, Sin(angle));
    int b1 = CapVertex(*caps, -Cos(angle), -1, Sin(angle));
    // Each cap is a fan from its first vertex: 8 segments give 6 triangles per cap.
    for (int i = 1; i <= segments - 2; ++i) {
      angle += div;
      const int t2 = CapVertex(*caps, -Cos(angle), 1, Sin(angle));
      const int b2 = CapVertex(*caps, -Cos(angle), -1, Sin(angle));
      caps->AddTriangle(t0, t1, t2);
      // The bottom triangle is wound in reverse so it faces the other way from the top.
      caps->AddTriangle(b2, b1, b0);
      t1 = t2;
      b1 = b2;
    }
  }
  // Two rings of segments + 1 vertices each (the first and last coincide so the texture wraps).
  std::vector<int> top;
  // After one full turn the last vertex sits where the first does, but with u 0 instead of 1.
  std::vector<int> bottom;
  top.reserve(segments + 1);
  bottom.reserve(segments + 1);
  const float ring_y[2] = {1, -1};
  const float ring_v[2] = {0, 1};
  for (int ring = 0; ring < 2; ++ring) {
    float angle = 90;
    float u = 1;
    auto& out = ring == 0 ? top : bottom;
    out.push_back(Vertex2(*side, -Cos(angle), ring_y[ring], Sin(angle), u, ring_v[ring]));
    for (int i = 0; i < segments; ++i) {
      angle += div;
      u -= udiv;
      out.push_back(Vertex2(*side, -Cos(angle), ring_y[ring], Sin(angle), u, ring_v[ring]));
    }
  }
  // Two triangles per segment join neighbouring top and bottom vertices into a quad.
  for (int i = 1; i <= segments; ++i) {
    side->AddTriangle(top[i], top[i - 1], bottom[i - 1]);
    side->AddTriangle(bottom[i], top[i], bottom[i - 1]);
  }
  mesh->UpdateNormals();
  return mesh;
}

std::shared_ptr<TMesh> TMesh::CreateCone(int segments, int solid,
                                         const std::shared_ptr<TEntity>& parent) {
  if (segments < 3 || segments > 100) return nullptr;
  auto mesh = CreateMesh(parent);
  auto side = mesh->CreateSurface();
  // The base surface exists only when solid is 1; every cap step is skipped when it is null.
  std::shared_ptr<TSurface> base = solid == 1 ? mesh->CreateSurface() : nullptr;
  const float div = 360.0f / segments;
  const float udiv = 1.0f / segments;
  float u = 1;
  float angle = 90;
  // The apex is repeated for each segment with u at that segment's middle.
  int apex = Vertex2(*side, 0, 1, 0, u - udiv / 2, 0);
  int rim_prev = Vertex2(*side, -Cos(angle), -1, Sin(angle), u, 1);
  int c0 = 0;
  int c1 = 0;
  if (base) c0 = CapVertex(*base, -Cos(angle), -1, Sin(angle));
  angle += div;
  int rim_new = Vertex2(*side, -Cos(angle), -1, Sin(angle), u - udiv, 1);
  if (base) c1 = CapVertex(*base, -Cos(angle), -1, Sin(angle));
  // The first side triangle is made before the loop, which adds the other segments - 1.
  side->AddTriangle(rim_new, apex, rim_prev);
  for (int i = 1; i <= segments - 1; ++i) {
    rim_prev = rim_new;
    u -= udiv;
    apex = Vertex2(*side, 0, 1, 0, u - udiv / 2, 0);
    angle += div;
    rim_new = Vertex2(*side, -Cos(angle), -1, Sin(angle), u - udiv, 1);
    side->AddTriangle(rim_new, apex, rim_prev);
    if (base) {
      const int c2 = CapVertex(*base, -Cos(angle), -1, Sin(angle));
      // The base is a fan from c0, the rim vertex at angle 90.
      base->AddTriangle(c2, c1, c0);
      c1 = c2;
    }
  }
  mesh->UpdateNormals();
  return mesh;
}
