#pragma once
// TMesh: an entity that owns a list of surfaces (TSurface), each a vertex and triangle set with
// its own brush. Creation and copying, the built-in primitives, the operations that edit every
// surface at once, bounds and culling radius, lookups; drawing (Alpha, Update) is in
// mesh_render.cpp.
//
// Space: operations that take or answer positions and normals use the engine's public
// left-handed space; ScaleMesh, PositionMesh, RotateMesh, TransformMesh and FlipMesh work on the
// stored arrays (z negated) and say so.
//
// Changes are marked, not recomputed: geometry edits set reset_bounds (bounds and culling radius
// are recomputed by the next GetBounds, which the renderer calls once a frame) and the collision
// tree's reset flag, and each surface's upload bits.
//
// Ownership: surf_list is a shared list object: CopyEntity's copies share it (and the surfaces
// in it) with the mesh they were copied from. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/math/matrix.h"

class TBone;
class TColTree;
class TSurface;

using SurfaceList = std::vector<std::shared_ptr<TSurface>>;

class TMesh : public TEntity {
 public:
  // Mesh-space bounding box of every vertex of surf_list (public space); valid after GetBounds
  // while reset_bounds is 0.
  float min_x = 0, min_y = 0, min_z = 0, max_x = 0, max_y = 0, max_z = 0;
  int no_surfs = 0;                        // surfaces created on this mesh by CreateSurface
  std::shared_ptr<SurfaceList> surf_list;  // in creation order; shared with copies
  // One per surface of an animated mesh: the deformed coordinates drawn while anim_render is set.
  SurfaceList anim_surf_list;
  int no_bones = 0;
  std::vector<std::shared_ptr<TBone>> bones;
  TMatrix mat_sp;                      // the matrix a sprite is drawn with
  std::shared_ptr<TColTree> col_tree;  // handle on the collision tree; shared with copies
  int reset_bounds = 1;                // 1 when bounds and culling radius must be recomputed

  TMesh();
  ~TMesh() override;

  // ---- Creation (each answers a new mesh in the entity list, under `parent`) ----
  static std::shared_ptr<TMesh> CreateMesh(const std::shared_ptr<TEntity>& parent = nullptr);
  // A 2 x 2 x 2 cube of one surface with 24 vertices (own normals per face) and 12 triangles.
  static std::shared_ptr<TMesh> CreateCube(const std::shared_ptr<TEntity>& parent = nullptr);
  // Null unless 2 <= segments <= 100.
  static std::shared_ptr<TMesh> CreateSphere(int segments = 8,
                                             const std::shared_ptr<TEntity>& parent = nullptr);
  // Null unless 3 <= segments <= 100; `solid` 1 adds a surface with the caps.
  static std::shared_ptr<TMesh> CreateCylinder(int segments = 8, int solid = 1,
                                               const std::shared_ptr<TEntity>& parent = nullptr);
  static std::shared_ptr<TMesh> CreateCone(int segments = 8, int solid = 1,
                                           const std::shared_ptr<TEntity>& parent = nullptr);
  // The model in `file` (a name ending in ".3ds" has every ".3ds" turned into ".b3d"): its root
  // mesh under `parent`, or null when the reader refuses it (engine/resources/model.h). A name that
  // is not a file answers a unit cube without parent in its place.
  static std::shared_ptr<TMesh> LoadAnimMesh(const std::string& file,
                                             const std::shared_ptr<TEntity>& parent = nullptr);
  // The model collapsed into one new mesh in the entity list under `parent` (every mesh of the
  // hierarchy in its place); the hierarchy itself is freed. Null when the model is refused.
  static std::shared_ptr<TMesh> LoadMesh(const std::string& file,
                                         const std::shared_ptr<TEntity>& parent = nullptr);
  // A new mesh holding copies of this mesh's surfaces.
  std::shared_ptr<TMesh> CopyMesh(const std::shared_ptr<TEntity>& newParent = nullptr);
  // A copy that shares the surfaces (and the collision tree) with this mesh.
  std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& newParent = nullptr) override;
  // The entity's own freeing, then the animated surfaces and bones are dropped. surf_list is
  // kept (copies may share it).
  void FreeEntity() override;

  // ---- Editing every surface ----
  // Appends this mesh's surfaces to `target`: into its first surface with an equal brush, else
  // into a new surface with a copy of the brush. Cost: linear in the vertices appended.
  void AddMesh(TMesh& target);
  void FlipMesh();                      // reverses every winding and normal (stored arrays)
  void PaintMesh(const TBrush& brush);  // surface brushes keep their tex_frame
  void FitMesh(float x, float y, float z, float width, float height, float depth, int uniform = 0);
  void ScaleMesh(float sx, float sy, float sz);         // stored coordinates times the factors
  void RotateMesh(float pitch, float yaw, float roll);  // stored coordinates and normals
  void PositionMesh(float px, float py, float pz);      // public offsets
  void UpdateNormals();                                 // smooth normals per surface
  void TransformMesh(const TMatrix& m);                 // stored arrays; marks nothing

  // ---- Bones and collapsing ----
  // Appends every bone below `ent` (depth-first, in child order) to `list`, counting them.
  static void CopyBonesList(const TEntity& ent, std::vector<std::shared_ptr<TBone>>& list,
                            int& count);
  // Appends this mesh (transformed by its global matrix) and every mesh below it to `target`
  // (a new mesh outside the entity list when null); answers the target. The sources are left
  // transformed.
  std::shared_ptr<TMesh> CollapseAnimMesh(std::shared_ptr<TMesh> target = nullptr);
  static std::shared_ptr<TMesh> CollapseChildren(const TEntity& ent, std::shared_ptr<TMesh> target);

  // ---- Surfaces and queries ----
  // A new surface with a copy of `brush` (or a default brush).
  std::shared_ptr<TSurface> CreateSurface(const std::shared_ptr<TBrush>& brush = nullptr);
  int CountSurfaces() const { return no_surfs; }
  std::shared_ptr<TSurface> GetSurface(int number) const;            // from 1; null outside
  std::shared_ptr<TSurface> FindSurface(const TBrush& brush) const;  // first equal brush, else null
  int CountVertices() const;  // sums over surfaces 1 .. CountSurfaces()
  int CountTriangles() const;
  float MeshWidth();  // GetBounds, then max - min
  float MeshHeight();
  float MeshDepth();

  // ---- Render hooks ----
  bool IsMesh() const override { return true; }
  // Recomputes bounds and (unless set by hand) cull_radius when reset_bounds is set.
  void GetBounds() override;
  bool LocalBoundsCentre(float& x, float& y, float& z) const override;
  // 1 when the mesh is drawn as transparent; sets every surface's alpha_enable.
  int Alpha() override;
  // Draws every surface with the merged entity and surface brushes (mesh_render.cpp).
  void Update() override;
  void EntityBlend(int blend) override;  // also sets the brush of every surface

  // Marks bounds and the collision tree for recomputation.
  void MarkChanged();

 protected:
  // Copies the mesh fields of CopyEntity (steps after the entity's own) into `copy`.
  void CopyMeshFieldsTo(TMesh& copy) const;
  // The draw matrix: mat_sp for sprites, else the global matrix.
  virtual const TMatrix& DrawMatrix() const { return mat; }
};
