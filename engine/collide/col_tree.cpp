#include "engine/collide/col_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/resources/mesh.h"
#include "engine/resources/surface.h"

TColTree::~TColTree() { C_DeleteColTree(c_col_tree); }

void TColTree::TreeCheck(const TMesh& mesh) {
  if (reset_col_tree == 1) {
    C_DeleteColTree(c_col_tree);
    c_col_tree = nullptr;
    reset_col_tree = 0;
  }
  if (c_col_tree) return;

  // Scratch kept between builds: a rebuild of a mesh no larger than the last allocates only
  // inside the library.
  static std::vector<uint32_t> indices;
  static std::vector<float> coords;

  C_MeshInfo* info = C_NewMeshInfo();
  uint32_t offset = 0;
  float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
  bool finite = true;
  for (int s = 1; s <= mesh.CountSurfaces(); ++s) {
    const auto surf = mesh.GetSurface(s);
    if (!surf) continue;
    // The counts, not the arrays' capacities, say what the surface holds.
    const int no_tris = std::min(surf->no_tris, static_cast<int>(surf->tris.size() / 3));
    const int no_verts = std::min(surf->no_verts, static_cast<int>(surf->vert_coords.size() / 3));
    if (no_tris <= 0 || no_verts <= 0) continue;

    // Surfaces keep each triangle's corners in reverse order and every z negated; the library
    // gets the triangle as it was given, in entity space.
    indices.resize(static_cast<size_t>(no_tris) * 3);
    for (int t = 0; t < no_tris; ++t) {
      indices[t * 3 + 0] = offset + surf->tris[t * 3 + 2];
      indices[t * 3 + 1] = offset + surf->tris[t * 3 + 1];
      indices[t * 3 + 2] = offset + surf->tris[t * 3 + 0];
    }
    coords.assign(surf->vert_coords.begin(), surf->vert_coords.begin() + no_verts * 3);
    for (int v = 0; v < no_verts; ++v) {
      coords[v * 3 + 2] = -coords[v * 3 + 2];
      for (int a = 0; a < 3; ++a) {
        const float c = coords[v * 3 + a];
        finite = finite && std::isfinite(c);
        lo[a] = std::min(lo[a], c), hi[a] = std::max(hi[a], c);
      }
    }

    C_AddSurface32(info, no_tris, no_verts, indices.data(), coords.data(), s);
    offset += static_cast<uint32_t>(no_verts);
  }
  bound_radius = -1;
  placed = false;
  if (finite && offset > 0) {
    bound_x = (lo[0] + hi[0]) / 2, bound_y = (lo[1] + hi[1]) / 2, bound_z = (lo[2] + hi[2]) / 2;
    bound_radius = std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]) / 2;
  }
  c_col_tree = C_CreateColTree(info);
  C_DeleteMeshInfo(info);
}
