// Meshes and owning handles shared by the collision library's tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "collision/interface.h"

namespace collision_test {

struct Deleter {
  void operator()(C_Vector* p) const { C_DeleteVecObject(p); }
  void operator()(C_Line* p) const { C_DeleteLineObject(p); }
  void operator()(C_Matrix* p) const { C_DeleteMatrixObject(p); }
  void operator()(C_TForm* p) const { C_DeleteTFormObject(p); }
  void operator()(C_Collision* p) const { C_DeleteCollisionObject(p); }
  void operator()(C_CollisionInfo* p) const { C_DeleteCollisionInfoObject(p); }
  void operator()(C_MeshInfo* p) const { C_DeleteMeshInfo(p); }
  void operator()(C_MeshCollider* p) const { C_DeleteColTree(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, Deleter>;

// One surface as the engine hands it over: three indices per triangle, x, y, z per vertex.
struct Surface {
  std::vector<uint16_t> tris;
  std::vector<float> verts;

  int vertexCount() const { return static_cast<int>(verts.size() / 3); }
  int triangleCount() const { return static_cast<int>(tris.size() / 3); }
  int addVertex(float x, float y, float z) {
    verts.insert(verts.end(), {x, y, z});
    return vertexCount() - 1;
  }
  void addTriangle(int a, int b, int c) {
    tris.insert(tris.end(),
                {static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c)});
  }
  // Quad a, b, c, d as triangles (a, b, c) and (a, c, d).
  void addQuad(int a, int b, int c, int d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
  }
};

// A tree over the surfaces, numbered 1, 2, ... and offset as the engine does.
inline Owned<C_MeshCollider> makeTree(const std::vector<Surface>& surfaces) {
  Owned<C_MeshInfo> info(C_NewMeshInfo());
  int offset = 0;
  for (size_t s = 0; s < surfaces.size(); ++s) {
    std::vector<uint16_t> tris = surfaces[s].tris;
    for (auto& i : tris) i = static_cast<uint16_t>(i + offset);
    C_AddSurface(info.get(), surfaces[s].triangleCount(), surfaces[s].vertexCount(), tris.data(),
                 surfaces[s].verts.data(), static_cast<int>(s) + 1);
    offset += surfaces[s].vertexCount();
  }
  return Owned<C_MeshCollider>(C_CreateColTree(info.get()));
}

// Two triangles covering x, z in [-size, size] at height y, front side up.
inline Surface floorSurface(float y = 0.0f, float size = 10.0f) {
  Surface s;
  const int a = s.addVertex(-size, y, -size);
  const int b = s.addVertex(-size, y, size);
  const int c = s.addVertex(size, y, size);
  const int d = s.addVertex(size, y, -size);
  s.addQuad(a, b, c, d);
  return s;
}

// A room-like mesh: a grid of cells x cells raised columns, each with a top quad and four
// outward wall quads down to y = 0 (10 triangles per cell), cell size 1, heights 0.5 to 3.
inline Surface roomSurface(int cells) {
  Surface s;
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 16) & 0x7fff) / 32767.0f;
  };
  for (int cz = 0; cz < cells; ++cz) {
    for (int cx = 0; cx < cells; ++cx) {
      const float x0 = static_cast<float>(cx), x1 = x0 + 1.0f;
      const float z0 = static_cast<float>(cz), z1 = z0 + 1.0f;
      const float h = 0.5f + 2.5f * next();
      // Top, facing +y.
      s.addQuad(s.addVertex(x0, h, z0), s.addVertex(x0, h, z1), s.addVertex(x1, h, z1),
                s.addVertex(x1, h, z0));
      // Walls facing -z, +x, +z, -x.
      s.addQuad(s.addVertex(x0, 0, z0), s.addVertex(x0, h, z0), s.addVertex(x1, h, z0),
                s.addVertex(x1, 0, z0));
      s.addQuad(s.addVertex(x1, 0, z0), s.addVertex(x1, h, z0), s.addVertex(x1, h, z1),
                s.addVertex(x1, 0, z1));
      s.addQuad(s.addVertex(x1, 0, z1), s.addVertex(x1, h, z1), s.addVertex(x0, h, z1),
                s.addVertex(x0, 0, z1));
      s.addQuad(s.addVertex(x0, 0, z1), s.addVertex(x0, h, z1), s.addVertex(x0, h, z0),
                s.addVertex(x0, 0, z0));
    }
  }
  return s;
}

}  // namespace collision_test
