// Command functions: meshes and surfaces.

#include "engine/resources/brush.h"
#include "engine/commands.h"
#include "engine/resources/mesh.h"
#include "engine/resources/surface.h"

namespace {

// dynamic_cast gives nullptr both for an empty handle and for an entity that is not a TMesh, so
// every mesh command below turns such input into a no-op or a zero answer.
TMesh* AsMesh(const EntityPtr& entity) { return dynamic_cast<TMesh*>(entity.get()); }

}  // namespace

// ---- Meshes ----
std::shared_ptr<TMesh> CopyMesh(const EntityPtr& mesh, const EntityPtr& parent) {
  TMesh* m = AsMesh(mesh);
  // A non-mesh yields nullptr; parent is passed on without any check.
  return m ? m->CopyMesh(parent) : nullptr;
}
void AddMesh(const EntityPtr& mesh, const EntityPtr& target) {
  TMesh* m = AsMesh(mesh);
  TMesh* t = AsMesh(target);
  // Both handles must be meshes; if either is not, nothing happens and the caller is not told.
  if (m && t) m->AddMesh(*t);
}
int FlipMesh(const EntityPtr& mesh) {
  // The setters answer 0 whether or not the handle was a mesh, so the return value carries no
  // success flag.
  if (TMesh* m = AsMesh(mesh)) m->FlipMesh();
  return 0;
}
int PaintMesh(const EntityPtr& mesh, const std::shared_ptr<TBrush>& brush) {
  // brush is dereferenced, so an empty brush skips the call just as a non-mesh does.
  if (TMesh* m = AsMesh(mesh); m && brush) m->PaintMesh(*brush);
  return 0;
}
int FitMesh(const EntityPtr& mesh, float x, float y, float z, float width, float height,
            float depth, int uniform) {
  if (TMesh* m = AsMesh(mesh)) m->FitMesh(x, y, z, width, height, depth, uniform);
  return 0;
}
int ScaleMesh(const EntityPtr& mesh, float x, float y, float z) {
  if (TMesh* m = AsMesh(mesh)) m->ScaleMesh(x, y, z);
  return 0;
}
int RotateMesh(const EntityPtr& mesh, float pitch, float yaw, float roll) {
  if (TMesh* m = AsMesh(mesh)) m->RotateMesh(pitch, yaw, roll);
  return 0;
}
int PositionMesh(const EntityPtr& mesh, float x, float y, float z) {
  if (TMesh* m = AsMesh(mesh)) m->PositionMesh(x, y, z);
  return 0;
}
int UpdateNormals(const EntityPtr& mesh) {
  if (TMesh* m = AsMesh(mesh)) m->UpdateNormals();
  return 0;
}
// brush goes through as a shared_ptr, empty included; only the mesh is checked here.
std::shared_ptr<TSurface> CreateSurface(const EntityPtr& mesh,
                                        const std::shared_ptr<TBrush>& brush) {
  TMesh* m = AsMesh(mesh);
  return m ? m->CreateSurface(brush) : nullptr;
}
// 0.0f for a non-mesh cannot be told apart from a mesh of zero width; MeshHeight and MeshDepth
// answer the same way.
float MeshWidth(const EntityPtr& mesh) {
  TMesh* m = AsMesh(mesh);
  return m ? m->MeshWidth() : 0.0f;
}
float MeshHeight(const EntityPtr& mesh) {
  TMesh* m = AsMesh(mesh);
  return m ? m->MeshHeight() : 0.0f;
}
float MeshDepth(const EntityPtr& mesh) {
  TMesh* m = AsMesh(mesh);
  return m ? m->MeshDepth() : 0.0f;
}
int CountSurfaces(const EntityPtr& mesh) {
  TMesh* m = AsMesh(mesh);
  return m ? m->CountSurfaces() : 0;
}
// number is passed through unchecked; only a non-mesh is answered here, with nullptr.
std::shared_ptr<TSurface> GetSurface(const EntityPtr& mesh, int number) {
  TMesh* m = AsMesh(mesh);
  return m ? m->GetSurface(number) : nullptr;
}
std::shared_ptr<TSurface> FindSurface(const EntityPtr& mesh, const std::shared_ptr<TBrush>& brush) {
  TMesh* m = AsMesh(mesh);
  // Unlike CreateSurface, an empty brush answers nullptr, because FindSurface takes the brush by
  // reference.
  return m && brush ? m->FindSurface(*brush) : nullptr;
}

// ---- Surfaces ----
int ClearSurface(const std::shared_ptr<TSurface>& surface, int clear_verts, int clear_tris) {
  // Any nonzero int counts as true, so 2 or -1 clear the same as 1.
  if (surface) surface->ClearSurface(clear_verts != 0, clear_tris != 0);
  return 0;
}
int PaintSurface(const std::shared_ptr<TSurface>& surface, const std::shared_ptr<TBrush>& brush) {
  // Unlike PaintMesh, the brush handle is handed on even when empty.
  if (surface) surface->PaintSurface(brush);
  return 0;
}
int AddVertex(const std::shared_ptr<TSurface>& surface, float x, float y, float z, float u, float v,
              float w) {
  // An empty surface answers 0, the same value as any 0 that AddVertex itself returns.
  return surface ? surface->AddVertex(x, y, z, u, v, w) : 0;
}
void ReserveSurface(const std::shared_ptr<TSurface>& surface, int vertices, int triangles,
                    const std::shared_ptr<TSurface>& spare) {
  // spare.get() is nullptr for an empty spare, and the call still goes ahead.
  if (surface) surface->ReserveArrays(vertices, triangles, spare.get());
}
int AddTriangle(const std::shared_ptr<TSurface>& surface, int v0, int v1, int v2) {
  return surface ? surface->AddTriangle(v0, v1, v2) : 0;
}
int CountVertices(const std::shared_ptr<TSurface>& surface) {
  return surface ? surface->CountVertices() : 0;
}
int CountTriangles(const std::shared_ptr<TSurface>& surface) {
  return surface ? surface->CountTriangles() : 0;
}
// vid is not range-checked here; the surface receives it as given.
int VertexCoords(const std::shared_ptr<TSurface>& surface, int vid, float x, float y, float z) {
  if (surface) surface->VertexCoords(vid, x, y, z);
  return 0;
}
int VertexColor(const std::shared_ptr<TSurface>& surface, int vid, float red, float green,
                float blue, float alpha) {
  if (surface) surface->VertexColor(vid, red, green, blue, alpha);
  return 0;
}
int VertexNormal(const std::shared_ptr<TSurface>& surface, int vid, float nx, float ny, float nz) {
  if (surface) surface->VertexNormal(vid, nx, ny, nz);
  return 0;
}
int VertexTexCoords(const std::shared_ptr<TSurface>& surface, int vid, float u, float v, float w,
                    int coord_set) {
  if (surface) surface->VertexTexCoords(vid, u, v, w, coord_set);
  return 0;
}
// Every reader answers 0.0f for an empty surface, so a missing surface reads as a vertex at the
// origin with zero color and normal.
float VertexX(const std::shared_ptr<TSurface>& surface, int vid) {
  return surface ? surface->VertexX(vid) : 0.0f;
}
float VertexY(const std::shared_ptr<TSurface>& surface, int vid) {
  return surface ? surface->VertexY(vid) : 0.0f;
}
float VertexZ(const std::shared_ptr<TSurface>& surface, int vid) {
  return surface ? surface->VertexZ(vid) : 0.0f;
}
float VertexRed(const std::shared_ptr<TSurface>& surface, int vid) {
  return surface ? surface->VertexRed(vid) : 0.0f;
}
float VertexGreen(const std::shared_ptr<TSurface>& surface, int vid) {
  return surface ? surface->VertexGreen(vid) : 0.0f;
}
float VertexBlue(const std::shared_ptr<TSurface>& surface, int vid) {
  return surface ? surface->VertexBlue(vid) : 0.0f;
}
float VertexAlpha(const std::shared_ptr<TSurface>& surface, int vid) {
  return surface ? surface->VertexAlpha(vid) : 0.0f;
}
float VertexNX(const std::shared_ptr<TSurface>& surface, int vid) {
  return surface ? surface->VertexNX(vid) : 0.0f;
}
float VertexNY(const std::shared_ptr<TSurface>& surface, int vid) {
  return surface ? surface->VertexNY(vid) : 0.0f;
}
float VertexNZ(const std::shared_ptr<TSurface>& surface, int vid) {
  return surface ? surface->VertexNZ(vid) : 0.0f;
}
// coord_set, like vid, goes to the surface unchecked.
float VertexU(const std::shared_ptr<TSurface>& surface, int vid, int coord_set) {
  return surface ? surface->VertexU(vid, coord_set) : 0.0f;
}
float VertexV(const std::shared_ptr<TSurface>& surface, int vid, int coord_set) {
  return surface ? surface->VertexV(vid, coord_set) : 0.0f;
}
float VertexW(const std::shared_ptr<TSurface>& surface, int vid, int coord_set) {
  return surface ? surface->VertexW(vid, coord_set) : 0.0f;
}
// An empty surface answers vertex index 0, which cannot be told apart from a triangle whose corner
// is vertex 0.
int TriangleVertex(const std::shared_ptr<TSurface>& surface, int tid, int corner) {
  return surface ? surface->TriangleVertex(tid, corner) : 0;
}
