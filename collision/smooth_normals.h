// Smooth vertex normals (C_UpdateNormals in the flat interface).
#pragma once

#include <cstdint>

namespace collision {

// Vertex index of corner 0, 1 or 2 of triangle tri in a 16-bit index array, corners counted
// backwards: corner 0 is entry 3 tri + 2, corner 1 entry 3 tri + 1, corner 2 entry 3 tri.
inline int TriangleVertex(int tri, int corner, const uint16_t* tris) {
  return tris[3 * tri + 2 - corner];
}

}  // namespace collision
