#include "collision/smooth_normals.h"

#include <map>

#include "collision/geometry.h"
#include "collision/interface.h"

using collision::PositionLess;
using collision::TriangleVertex;
using collision::Vector;

namespace {

Vector position(const float* coords, int v) {
  return {coords[3 * v], coords[3 * v + 1], coords[3 * v + 2]};
}

}  // namespace

extern "C" void C_UpdateNormals(int no_tris, int no_verts, const uint16_t* tris,
                                const float* coords, float* norms) {
  if (no_verts <= 0 || !coords || !norms) return;
  if (no_tris < 0 || !tris) no_tris = 0;

  // Summed face normal per position; positions within 0.000001 per axis share one entry, so
  // seam copies of a vertex get the same normal.
  std::map<Vector, Vector, PositionLess> sums;

  for (int t = 0; t < no_tris; ++t) {
    const int i0 = tris[3 * t];
    const int i1 = tris[3 * t + 1];
    const int i2 = tris[3 * t + 2];
    // An index past the vertex array would read outside coords: drop the triangle.
    if (i0 >= no_verts || i1 >= no_verts || i2 >= no_verts) continue;
    const Vector p0 = position(coords, i0);
    const Vector p1 = position(coords, i1);
    const Vector p2 = position(coords, i2);
    const Vector f = (p1 - p0).cross(p2 - p1).normalized();
    // A zero-area or non-finite triangle has no direction to give; adding it would turn every
    // neighbour's normal into NaN.
    if (!f.finite()) continue;
    for (int corner = 0; corner < 3; ++corner) {
      sums[position(coords, TriangleVertex(t, corner, tris))] += f;
    }
  }

  for (int v = 0; v < no_verts; ++v) {
    const Vector p = position(coords, v);
    // A non-finite position belongs to no usable triangle and would upset the map's ordering.
    const Vector sum = p.finite() ? sums[p] : Vector();
    const float len = sum.length();
    // A vertex no triangle uses, or whose faces cancel out, has no normal: write zero, not 0/0.
    const Vector n = len > 0.0f ? sum / len : Vector();
    norms[3 * v] = n.x;
    norms[3 * v + 1] = n.y;
    norms[3 * v + 2] = n.z;
  }
}
