#pragma once
// TColTree: a mesh's handle on its collision tree (the box tree over its triangles that picking
// and swept collision test against). Copies of a mesh share one handle with the mesh.
//
// Geometry edits only set reset_col_tree; the tree itself is (re)built from the mesh's surfaces
// by the picking code the next time it needs it. Main thread only.

class TColTree {
 public:
  int reset_col_tree = 1;  // 1 when the tree must be rebuilt before the next test
};
