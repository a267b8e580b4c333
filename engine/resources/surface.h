#pragma once
// TSurface: one drawable part of a mesh. Growable vertex arrays laid out exactly as OpenGL's
// client arrays want them, a triangle list of 16-bit indices, the surface's own brush and the
// vertex buffer objects that mirror the arrays.
//
// Space: every operation takes and answers positions and normals in the engine's left-handed
// space; the arrays hold z negated (OpenGL's space), so they go to OpenGL unchanged. Colours are
// taken and answered as 0-255 (alpha 0-1) and stored as 0-1.
//
// Vertex and triangle numbers are 0-based and not checked: callers keep them below the counts.
// Triangle indices are 16-bit: a surface must not hold more than 65536 vertices.
//
// Main thread only; the buffer operations need the current OpenGL context and the vertex buffer
// extension.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TBrush;

// Buffer groups of TSurface::reset_vbo.
enum : int {
  VBO_COORDS = 1,
  VBO_TEX_COORDS = 2,  // both sets
  VBO_NORMALS = 4,
  VBO_COLORS = 8,
  VBO_TRIS = 16,
  VBO_ALL = -1,
};

class TSurface {
 public:
  int no_verts = 0;
  int no_tris = 0;
  std::vector<uint16_t> tris;           // three per triangle, corners in reverse of the given order
  std::vector<float> vert_coords;       // x, y, -z
  std::vector<float> vert_tex_coords0;  // u, v of set 0
  std::vector<float> vert_tex_coords1;  // u, v of set 1
  std::vector<float> vert_norm;         // nx, ny, -nz
  std::vector<float> vert_col;          // r, g, b, a in 0-1
  // Bones and weights: filled by the model reader, read by vertex animation; never grown here.
  std::vector<int> vert_bone1_no, vert_bone2_no, vert_bone3_no, vert_bone4_no;
  std::vector<float> vert_weight1, vert_weight2, vert_weight3, vert_weight4;
  std::shared_ptr<TBrush> brush;  // the surface's own material
  // Buffer names: coordinates, tex set 0, tex set 1, normals, colours, triangles; 0 when none.
  std::array<uint32_t, 6> vbo_id{};
  int vert_array_size = 1;  // capacity in vertices (> no_verts once filled)
  int tri_array_size = 1;   // capacity in triangles (> no_tris once filled)
  int vmin = 1000000;       // lowest/highest vertex index as the model reader recorded
  int vmax = 0;
  int reset_vbo = VBO_ALL;  // groups changed since the last upload; 0 when current
  int alpha_enable = 0;     // 1 when drawn blended; set each frame by TMesh::Alpha
  int vbo_generation = 0;   // display generation the buffers were made under

  // An empty surface with a new default brush.
  TSurface();
  // Hands its buffer names to the deferred-deletion queue (any thread).
  ~TSurface();
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  // -1 when this surface is drawn before `other` (opaque before blended), 1 after, 0 equal.
  int Compare(const TSurface& other) const;
  // A deep copy: own arrays, a copy of the brush, no buffers, reset_vbo -1, alpha_enable 0.
  std::shared_ptr<TSurface> Copy() const;
  // Copies the brush's settings and texture references into the surface's brush; the surface
  // brush keeps its tex_frame.
  void PaintSurface(const std::shared_ptr<TBrush>& paint);
  // Empties the vertex arrays and/or the triangles; marks everything for upload.
  void ClearSurface(bool clear_verts = true, bool clear_tris = true);

  // Makes room for `verts` vertices and `tris` triangles in all (counts, not additions), so that
  // adding up to those counts grows no array: each capacity becomes one more than its count
  // when that is more than now. Contents and counts are kept. O(new capacity).
  // With a spare surface (one being thrown away) and this one empty, this surface first takes
  // over the spare's storage, emptied, and the spare is left as ClearSurface leaves it: a rebuild
  // of about the same size then takes no new memory from the system (which, for the large arrays
  // of a room, would cost a page fault per 4 KB touched). The arrays hold what new ones would.
  void ReserveArrays(int verts, int tris, TSurface* spare = nullptr);
  // Appends a vertex (w is not stored); answers its index. Amortised O(1). Marks nothing.
  int AddVertex(float x, float y, float z, float u = 0, float v = 0, float w = 0);
  // Appends a triangle, each index kept to its low 16 bits; answers the triangle count.
  int AddTriangle(int a, int b, int c);
  int CountVertices() const { return no_verts; }
  int CountTriangles() const { return no_tris; }

  void VertexCoords(int vid, float x, float y, float z);
  void VertexColor(int vid, float r, float g, float b, float a = 1);  // r, g, b 0-255, a 0-1
  void VertexNormal(int vid, float nx, float ny, float nz);
  // Sets 0 and 1 only; any other set stores nothing but still marks the group.
  void VertexTexCoords(int vid, float u, float v, float w = 0, int coord_set = 0);
  float VertexX(int vid) const { return vert_coords[vid * 3]; }
  float VertexY(int vid) const { return vert_coords[vid * 3 + 1]; }
  float VertexZ(int vid) const { return -vert_coords[vid * 3 + 2]; }
  float VertexRed(int vid) const { return vert_col[vid * 4] * 255.0f; }
  float VertexGreen(int vid) const { return vert_col[vid * 4 + 1] * 255.0f; }
  float VertexBlue(int vid) const { return vert_col[vid * 4 + 2] * 255.0f; }
  float VertexAlpha(int vid) const { return vert_col[vid * 4 + 3]; }
  float VertexNX(int vid) const { return vert_norm[vid * 3]; }
  float VertexNY(int vid) const { return vert_norm[vid * 3 + 1]; }
  float VertexNZ(int vid) const { return -vert_norm[vid * 3 + 2]; }
  float VertexU(int vid, int coord_set = 0) const;  // 0 for a set other than 0 and 1
  float VertexV(int vid, int coord_set = 0) const;
  float VertexW(int /*vid*/, int /*coord_set*/ = 0) const { return 0; }
  // The vertex at `corner` (0-2) of triangle `tid`, in the order given to AddTriangle.
  int TriangleVertex(int tid, int corner) const { return tris[tid * 3 + (2 - corner)]; }
  // Does nothing: smooth normals are computed per mesh (TMesh::UpdateNormals).
  void UpdateNormals() {}
  // Components of the unnormalised face normal (P1 - P0) x (P2 - P1), engine space.
  float TriangleNX(int tid) const;
  float TriangleNY(int tid) const;
  float TriangleNZ(int tid) const;

  // Uploads the changed groups to the buffers, creating them first when needed. With
  // `coords_only` (animated surfaces, which hold only coordinates) just the coordinate group
  // is created and uploaded. Main thread, context current, buffer extension loaded.
  void UpdateVBO(bool coords_only = false);
  // Deletes the buffers (queued when no context is current); a later upload starts afresh.
  void FreeVBO();

  // Removes triangle `tid`, keeping the order of the others; the vertices stay.
  static void RemoveTri(TSurface& surf, int tid);
  // Drops the vertices that no triangle uses, keeping the triangles' shapes (alpha becomes 1).
  static void RemoveVerts(TSurface& surf);

 private:
  void GrowVerts();
  std::array<float, 3> FaceNormal(int tid) const;
  // Vertices each vertex buffer (coords, tex0, tex1, normals, colours) was last filled with.
  std::array<int, 5> vbo_verts_{};
};
