/*
 * Keeps a mesh part's vertex attributes and 16-bit triangle list in CPU arrays and mirrors them in
 * up to six OpenGL buffers. Geometry is built with ReserveArrays, AddVertex and AddTriangle and
 * edited with the Vertex setters. Each setter ORs its group into reset_vbo, and UpdateVBO uploads
 * the marked groups and then clears it. The arrays are sized to the capacities vert_array_size and
 * tri_array_size, which double as they grow, so the vectors usually run past the counts. FreeVBO
 * and the destructor pass the buffer names, with their generation, to the gl_release queue.
 */
#include "engine/resources/surface.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/resources/brush.h"
#include "engine/render/gl_release.h"

TSurface::TSurface() : brush(std::make_shared<TBrush>()) {}

TSurface::~TSurface() {
  // A zero first name means no buffers were created, or FreeVBO already gave them up, so nothing
  // is queued.
  if (vbo_id[0] != 0) gl_release::QueueBuffers({vbo_id.begin(), vbo_id.end()}, vbo_generation);
}

// Orders by alpha_enable alone: with this surface blended (1) and the other opaque (0) the answer
// is 1, so an ascending sort puts opaque surfaces first.
int TSurface::Compare(const TSurface& other) const {
  if (other.alpha_enable < alpha_enable) return 1;
  if (other.alpha_enable > alpha_enable) return -1;
  return 0;
}

// Counts, arrays and capacities are copied; buffer names, reset_vbo and alpha_enable keep the new
// surface's defaults, so the copy creates and fills its own buffers on its first UpdateVBO.
std::shared_ptr<TSurface> TSurface::Copy() const {
  auto s = std::make_shared<TSurface>();
  s->no_verts = no_verts;
  s->no_tris = no_tris;
  s->tris = tris;
  s->vert_coords = vert_coords;
  s->vert_tex_coords0 = vert_tex_coords0;
  s->vert_tex_coords1 = vert_tex_coords1;
  s->vert_norm = vert_norm;
  s->vert_col = vert_col;
  s->vert_bone1_no = vert_bone1_no;
  s->vert_bone2_no = vert_bone2_no;
  s->vert_bone3_no = vert_bone3_no;
  s->vert_bone4_no = vert_bone4_no;
  s->vert_weight1 = vert_weight1;
  s->vert_weight2 = vert_weight2;
  s->vert_weight3 = vert_weight3;
  s->vert_weight4 = vert_weight4;
  // The brush is duplicated, not shared, so painting the copy leaves the original alone; without a
  // brush here the copy keeps its constructor's default one.
  if (brush) s->brush = brush->Copy();
  s->vert_array_size = vert_array_size;
  s->tri_array_size = tri_array_size;
  s->vmin = vmin;
  s->vmax = vmax;
  return s;
}

void TSurface::PaintSurface(const std::shared_ptr<TBrush>& paint) {
  if (!brush) brush = std::make_shared<TBrush>();
  if (paint) brush->Paint(*paint);
}

// clear keeps each vector's allocated storage, and the capacities fall back to 1 so the next
// AddVertex or AddTriangle grows the arrays again. Bone and weight arrays are untouched.
void TSurface::ClearSurface(bool clear_verts, bool clear_tris) {
  if (clear_verts) {
    no_verts = 0;
    vert_coords.clear();
    vert_tex_coords0.clear();
    vert_tex_coords1.clear();
    vert_norm.clear();
    vert_col.clear();
    vert_array_size = 1;
  }
  if (clear_tris) {
    no_tris = 0;
    tris.clear();
    tri_array_size = 1;
  }
  reset_vbo = VBO_ALL;
}

// Doubles vert_array_size until it exceeds no_verts: with no_verts 5 and capacity 4 it becomes 8,
// and the arrays are resized to 24 coordinate floats, 16 texture floats per set and 32 colour
// floats, new elements zeroed.
void TSurface::GrowVerts() {
  while (vert_array_size <= no_verts) vert_array_size *= 2;
  // Storage for at least four vertices at the first growth: the many small quads and sprites
  // then allocate each array once.
  const size_t n = static_cast<size_t>(vert_array_size);
  if (vert_coords.capacity() < 12) {
    vert_coords.reserve(12);
    vert_tex_coords0.reserve(8);
    vert_tex_coords1.reserve(8);
    vert_norm.reserve(12);
    vert_col.reserve(16);
  }
  vert_coords.resize(n * 3);
  vert_tex_coords0.resize(n * 2);
  vert_tex_coords1.resize(n * 2);
  vert_norm.resize(n * 3);
  vert_col.resize(n * 4);
}

void TSurface::ReserveArrays(int verts, int tris_wanted, TSurface* spare) {
  // The spare's storage is taken only while this surface holds nothing, so no vertex or triangle
  // here is lost; a spare that is this surface itself is ignored.
  if (spare && spare != this && no_verts == 0 && no_tris == 0) {
    for (auto arrays : {&TSurface::vert_coords, &TSurface::vert_tex_coords0,
                        &TSurface::vert_tex_coords1, &TSurface::vert_norm, &TSurface::vert_col}) {
      (this->*arrays).swap(spare->*arrays);
      (this->*arrays).clear();
    }
    // Triangles swap the same way; this surface's old vectors end up in the spare, which
    // ClearSurface then empties and resets to capacity 1.
    tris.swap(spare->tris);
    tris.clear();
    vert_array_size = tri_array_size = 1;
    spare->ClearSurface(true, true);
  }
  // Capacity becomes one more than the count asked for: 100 vertices with capacity 64 gives 101,
  // so adding up to the hundredth vertex keeps no_verts below it and GrowVerts is not called.
  if (verts >= vert_array_size) {
    vert_array_size = verts + 1;
    const size_t n = static_cast<size_t>(vert_array_size);
    vert_coords.resize(n * 3);
    vert_tex_coords0.resize(n * 2);
    vert_tex_coords1.resize(n * 2);
    vert_norm.resize(n * 3);
    vert_col.resize(n * 4);
  }
  if (tris_wanted >= tri_array_size) {
    tri_array_size = tris_wanted + 1;
    tris.resize(static_cast<size_t>(tri_array_size) * 3);
  }
}

int TSurface::AddVertex(float x, float y, float z, float u, float v, float /*w*/) {
  ++no_verts;
  // The arrays may have been emptied by ClearSurface while the capacity was reset, so check the
  // storage as well as the capacity.
  if (no_verts >= vert_array_size || vert_coords.size() < static_cast<size_t>(no_verts) * 3)
    GrowVerts();
  const int i = no_verts - 1;
  float* c = &vert_coords[i * 3];
  c[0] = x;
  c[1] = y;
  c[2] = -z;
  vert_tex_coords0[i * 2] = u;
  vert_tex_coords0[i * 2 + 1] = v;
  float* col = &vert_col[i * 4];
  // New vertices start opaque white; the normal and the second texture set keep whatever the
  // arrays hold at that index.
  col[0] = col[1] = col[2] = col[3] = 1.0f;
  return i;
}

int TSurface::AddTriangle(int a, int b, int c) {
  ++no_tris;
  if (no_tris >= tri_array_size || tris.size() < static_cast<size_t>(no_tris) * 3) {
    while (tri_array_size <= no_tris) tri_array_size *= 2;
    if (tris.capacity() < 6) tris.reserve(6);
    tris.resize(static_cast<size_t>(tri_array_size) * 3);
  }
  const int t = no_tris - 1;
  // Indices are cut to 16 bits (70000 is stored as 4464) and written in reverse corner order;
  // TriangleVertex reads them reversed, so callers get back the order they gave.
  tris[t * 3] = static_cast<uint16_t>(c);
  tris[t * 3 + 1] = static_cast<uint16_t>(b);
  tris[t * 3 + 2] = static_cast<uint16_t>(a);
  // Coordinates and texture coordinates are marked too, so vertices added since the last upload go
  // up with the triangles.
  reset_vbo |= VBO_COORDS | VBO_TEX_COORDS | VBO_TRIS;
  return no_tris;
}

void TSurface::VertexCoords(int vid, float x, float y, float z) {
  vert_coords[vid * 3] = x;
  vert_coords[vid * 3 + 1] = y;
  vert_coords[vid * 3 + 2] = -z;
  reset_vbo |= VBO_COORDS;
}

void TSurface::VertexColor(int vid, float r, float g, float b, float a) {
  // Red, green and blue are scaled from 0-255 to 0-1 while alpha is stored as given: 255, 128, 0
  // becomes 1, about 0.502, 0.
  vert_col[vid * 4] = r / 255.0f;
  vert_col[vid * 4 + 1] = g / 255.0f;
  vert_col[vid * 4 + 2] = b / 255.0f;
  vert_col[vid * 4 + 3] = a;
  reset_vbo |= VBO_COLORS;
}

void TSurface::VertexNormal(int vid, float nx, float ny, float nz) {
  vert_norm[vid * 3] = nx;
  vert_norm[vid * 3 + 1] = ny;
  vert_norm[vid * 3 + 2] = -nz;
  reset_vbo |= VBO_NORMALS;
}

void TSurface::VertexTexCoords(int vid, float u, float v, float /*w*/, int coord_set) {
  if (coord_set == 0) {
    vert_tex_coords0[vid * 2] = u;
    vert_tex_coords0[vid * 2 + 1] = v;
  } else if (coord_set == 1) {
    vert_tex_coords1[vid * 2] = u;
    vert_tex_coords1[vid * 2 + 1] = v;
  }
  reset_vbo |= VBO_TEX_COORDS;
}

float TSurface::VertexU(int vid, int coord_set) const {
  if (coord_set == 0) return vert_tex_coords0[vid * 2];
  if (coord_set == 1) return vert_tex_coords1[vid * 2];
  return 0;
}

float TSurface::VertexV(int vid, int coord_set) const {
  if (coord_set == 0) return vert_tex_coords0[vid * 2 + 1];
  if (coord_set == 1) return vert_tex_coords1[vid * 2 + 1];
  return 0;
}

// The corners are read through the engine-space accessors: P0 (0,0,0), P1 (1,0,0), P2 (1,1,0) give
// edges (1,0,0) and (0,1,0) and the normal (0,0,1), left unnormalised.
std::array<float, 3> TSurface::FaceNormal(int tid) const {
  const int v0 = TriangleVertex(tid, 0);
  const int v1 = TriangleVertex(tid, 1);
  const int v2 = TriangleVertex(tid, 2);
  const float e1x = VertexX(v1) - VertexX(v0);
  const float e1y = VertexY(v1) - VertexY(v0);
  const float e1z = VertexZ(v1) - VertexZ(v0);
  const float e2x = VertexX(v2) - VertexX(v1);
  const float e2y = VertexY(v2) - VertexY(v1);
  const float e2z = VertexZ(v2) - VertexZ(v1);
  return {e1y * e2z - e1z * e2y, e1z * e2x - e1x * e2z, e1x * e2y - e1y * e2x};
}

float TSurface::TriangleNX(int tid) const { return FaceNormal(tid)[0]; }
float TSurface::TriangleNY(int tid) const { return FaceNormal(tid)[1]; }
float TSurface::TriangleNZ(int tid) const { return FaceNormal(tid)[2]; }

void TSurface::UpdateVBO(bool coords_only) {
  // VBO_ALL is -1, so it is turned into 31, the five group bits together; a first call also forces
  // 31 below and sets vbo_verts_ to -1, so every created buffer is filled.
  int groups = reset_vbo == VBO_ALL ? 31 : reset_vbo;
  if (vbo_id[0] == 0) {
    GLuint names[6] = {0, 0, 0, 0, 0, 0};
    glGenBuffersARB(coords_only ? 1 : 6, names);
    vbo_generation = gl_release::CurrentGeneration();
    std::copy(std::begin(names), std::end(names), vbo_id.begin());
    vbo_verts_.fill(-1);
    groups = 31;
  }
  // Never hand OpenGL more elements than the arrays hold, whatever the counts say.
  auto verts_in = [this](const std::vector<float>& a, int per_vertex) {
    // With no_verts 10 but only 32 colour floats, 8 vertices are uploaded.
    return std::min(no_verts, static_cast<int>(a.size()) / per_vertex);
  };
  auto fill = [&](int slot, GLenum target, const void* data, size_t bytes) {
    glBindBufferARB(target, vbo_id[slot]);
    glBufferDataARB(target, static_cast<GLsizeiptrARB>(bytes), bytes ? data : nullptr,
                    GL_STATIC_DRAW_ARB);
  };
  // A vertex group whose buffer holds fewer vertices than the surface now has is uploaded
  // whatever the bits say, so that no buffer is ever drawn past its end.
  auto stale = [this](int group_index) { return vbo_verts_[group_index] < no_verts; };
  if ((groups & VBO_COORDS) || stale(0)) {
    const int n = verts_in(vert_coords, 3);
    // Sizes are bytes: 12 per vertex for three floats, 8 for two, 16 for four, and 6 per triangle
    // for three 16-bit indices.
    fill(0, GL_ARRAY_BUFFER_ARB, vert_coords.data(), static_cast<size_t>(n) * 12);
    vbo_verts_[0] = n;
  }
  if (!coords_only) {
    // One bit covers both texture sets, so both are uploaded together.
    if ((groups & VBO_TEX_COORDS) || stale(1) || stale(2)) {
      const int n0 = verts_in(vert_tex_coords0, 2);
      fill(1, GL_ARRAY_BUFFER_ARB, vert_tex_coords0.data(), static_cast<size_t>(n0) * 8);
      vbo_verts_[1] = n0;
      const int n1 = verts_in(vert_tex_coords1, 2);
      fill(2, GL_ARRAY_BUFFER_ARB, vert_tex_coords1.data(), static_cast<size_t>(n1) * 8);
      vbo_verts_[2] = n1;
    }
    if ((groups & VBO_NORMALS) || stale(3)) {
      const int n = verts_in(vert_norm, 3);
      fill(3, GL_ARRAY_BUFFER_ARB, vert_norm.data(), static_cast<size_t>(n) * 12);
      vbo_verts_[3] = n;
    }
    if ((groups & VBO_COLORS) || stale(4)) {
      const int n = verts_in(vert_col, 4);
      fill(4, GL_ARRAY_BUFFER_ARB, vert_col.data(), static_cast<size_t>(n) * 16);
      vbo_verts_[4] = n;
    }
    // The triangle buffer goes up only when its bit is set; it has no stale check.
    if (groups & VBO_TRIS) {
      const int n = std::min(no_tris, static_cast<int>(tris.size()) / 3);
      fill(5, GL_ELEMENT_ARRAY_BUFFER_ARB, tris.data(), static_cast<size_t>(n) * 6);
    }
  }
  glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  // Every group counts as current now, including those skipped under coords_only.
  reset_vbo = 0;
}

// After queueing and draining, names and counts are zeroed, so the next UpdateVBO finds vbo_id[0]
// 0 and creates and fills every buffer again.
void TSurface::FreeVBO() {
  if (vbo_id[0] == 0) return;
  gl_release::QueueBuffers({vbo_id.begin(), vbo_id.end()}, vbo_generation);
  gl_release::DrainGLReleases();
  vbo_id.fill(0);
  vbo_verts_.fill(0);
}

// Corners are read in their given order before ClearSurface empties the index array, then all
// triangles but tid are added back; a tid outside 0 to no_tris-1 removes nothing but the list is
// still rebuilt.
void TSurface::RemoveTri(TSurface& surf, int tid) {
  std::vector<int> corners;
  corners.reserve(static_cast<size_t>(surf.no_tris) * 3);
  for (int t = 0; t < surf.no_tris; ++t) {
    for (int c = 0; c < 3; ++c) corners.push_back(surf.TriangleVertex(t, c));
  }
  const int old_tris = surf.no_tris;
  surf.ClearSurface(false, true);
  for (int t = 0; t < old_tris; ++t) {
    if (t == tid) continue;
    surf.AddTriangle(corners[t * 3], corners[t * 3 + 1], corners[t * 3 + 2]);
  }
}

// Each used vertex is kept in index order and renumbered: with five vertices and triangles using
// only 0, 2 and 4, those become 0, 1 and 2.
void TSurface::RemoveVerts(TSurface& surf) {
  const int old_tris = surf.no_tris;
  std::vector<int> corners;
  corners.reserve(static_cast<size_t>(old_tris) * 3);
  std::vector<char> used(static_cast<size_t>(surf.no_verts), 0);
  for (int t = 0; t < old_tris; ++t) {
    for (int c = 0; c < 3; ++c) {
      const int v = surf.TriangleVertex(t, c);
      corners.push_back(v);
      if (v < surf.no_verts) used[v] = 1;
    }
  }
  struct Kept {
    float x, y, z, nx, ny, nz, r, g, b, u0, v0, u1, v1;
  };
  std::vector<Kept> kept;
  std::vector<int> new_index(static_cast<size_t>(surf.no_verts), 0);
  for (int v = 0; v < surf.no_verts; ++v) {
    if (!used[v]) continue;
    new_index[v] = static_cast<int>(kept.size());
    kept.push_back({surf.VertexX(v), surf.VertexY(v), surf.VertexZ(v), surf.VertexNX(v),
                    surf.VertexNY(v), surf.VertexNZ(v), surf.VertexRed(v), surf.VertexGreen(v),
                    surf.VertexBlue(v), surf.VertexU(v, 0), surf.VertexV(v, 0), surf.VertexU(v, 1),
                    surf.VertexV(v, 1)});
  }
  // Values were read through the accessors, so colours are 0-255 and z un-negated, which is what
  // the setters below take.
  surf.ClearSurface(true, true);
  for (const Kept& k : kept) {
    const int v = surf.AddVertex(k.x, k.y, k.z, 0, 0, 0);
    surf.VertexNormal(v, k.nx, k.ny, k.nz);
    surf.VertexColor(v, k.r, k.g, k.b, 1);
    surf.VertexTexCoords(v, k.u0, k.v0, 0, 0);
    surf.VertexTexCoords(v, k.u1, k.v1, 0, 1);
  }
  for (int t = 0; t < old_tris; ++t) {
    const int a = corners[t * 3];
    const int b = corners[t * 3 + 1];
    const int c = corners[t * 3 + 2];
    if (a >= static_cast<int>(new_index.size()) || b >= static_cast<int>(new_index.size()) ||
        c >= static_cast<int>(new_index.size())) {
      continue;  // a triangle naming a vertex that does not exist cannot be kept
    }
    surf.AddTriangle(new_index[a], new_index[b], new_index[c]);
  }
}
