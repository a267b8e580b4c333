#pragma once
// TColTree: a mesh's handle on its collision tree, the collision library's box tree over the
// mesh's triangles that polygon picks (TPick) and swept collisions test against. Copies of a
// mesh made by CopyEntity share one handle with the mesh.
//
// Built lazily: the mesh operations that change its geometry as a whole (AddMesh on the
// receiving mesh, FlipMesh, FitMesh, ScaleMesh, RotateMesh, PositionMesh, CreateSurface) only
// set reset_col_tree; the next TreeCheck throws the old tree away and builds a new one.
// Editing vertices or triangles through a surface alone does not set it.
//
// Ownership: the handle owns the library's tree and frees it when it dies. Main thread only
// (the library's tree build uses process-wide scratch).

#include "collision/interface.h"

class TMesh;

class TColTree {
 public:
  C_MeshCollider* c_col_tree = nullptr;  // the library's tree (owned), null while none is built
  int reset_col_tree = 0;                // 1: the next TreeCheck rebuilds the tree
  // A sphere around every vertex the tree was built from (entity space), for a quick miss test
  // before the tree is searched; bound_radius < 0 when there is none (no vertices, or one that
  // is not finite).
  float bound_x = 0, bound_y = 0, bound_z = 0, bound_radius = -1;
  // That sphere placed in public space by the entity matrix `placed_grid`, kept for the picks
  // that follow (TPick): a mesh picked again where it stood is not placed again. `placed` is
  // false until the first pick after a build.
  bool placed = false;
  float placed_grid[4][4] = {};
  float placed_x = 0, placed_y = 0, placed_z = 0, placed_radius = 0;
  float placed_slack = 0;  // the miss test's margin for rounding there

  TColTree() = default;
  ~TColTree();  // C_DeleteColTree on the tree
  TColTree(const TColTree&) = delete;
  TColTree& operator=(const TColTree&) = delete;

  // Makes sure c_col_tree holds a tree of `mesh`'s current triangles: when reset_col_tree is set
  // the old tree is deleted and the flag cleared; with no tree a new one is built from surfaces
  // 1 .. CountSurfaces() in entity space (each triangle as its author gave it, z as public),
  // tagged with its surface number and numbered within it. Surfaces without triangles or
  // vertices are skipped. Indices are offset across surfaces in 32 bits, so a mesh of more
  // than 65,536 vertices in all is addressed whole. Cost: O(n log^2 n) for n triangles when it
  // builds, nothing otherwise.
  void TreeCheck(const TMesh& mesh);
};
