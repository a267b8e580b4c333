// Triangle meshes with a bounding-box tree over their triangles: the polygon test of the
// collision library. Node boxes are in the mesh's own coordinates; a query maps its box into
// them once (by the inverse transform) and maps to world space only the vertices of triangles
// that survive the box tests.
#pragma once

#include <memory>
#include <vector>

#include "collision/geometry.h"

namespace collision {

struct Collision;

class MeshCollider {
 public:
  struct Vertex {
    float x, y, z;
  };
  struct Triangle {
    int surface;   // surface number given by the caller
    int verts[3];  // vertex indices, in the order given
    int index;     // position within its surface
  };
  // Inner nodes have both children and no triangles; leaves have no children and 0 to 16
  // triangles. Every box is the tight box of its triangles' vertices.
  struct Node {
    Box box;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    std::vector<int> triangles;  // indices into the mesh's triangle list
  };

  static constexpr int max_leaf_triangles = 16;

  // Builds the tree over copies of the lists. Triangles with an index outside the vertex list
  // or a non-finite corner are left out (the rest keep their surface and index). Uses the
  // process-wide tri_centres scratch: main thread only. Cost O(n log^2 n).
  MeshCollider(std::vector<Vertex> vertices, std::vector<Triangle> triangles);

  // Sweeps a sphere of `radius` (0: a ray) along line, in world space, against every triangle
  // placed by transform. True when some triangle was hit no later than collision.time; the
  // collision then holds the nearest such hit with its surface and index. No allocation.
  bool collide(const Line& line, float radius, const Transform& transform,
               Collision& collision) const;

  // True when some triangle of this mesh, placed by transform, crosses some triangle of other.
  bool intersects(const MeshCollider& other, const Transform& transform) const;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<Triangle>& triangles() const { return triangles_; }
  const Node* tree() const { return tree_.get(); }
  // Every leaf in the order made: depth first, left before right.
  const std::vector<const Node*>& leaves() const { return leaves_; }

 private:
  std::unique_ptr<Node> createNode(std::vector<int> list);
  std::unique_ptr<Node> createLeaf(std::vector<int> list);
  Box nodeBox(const std::vector<int>& list) const;
  Box triangleBox(const Triangle& tri) const;
  Vector vertex(int v) const { return {vertices_[v].x, vertices_[v].y, vertices_[v].z}; }
  // A query in the mesh's own coordinates: the query box, and the swept segment with a reach
  // that bounds the swept sphere (plus slack for rounding) for a tighter, still conservative cull.
  struct LocalQuery {
    Box box;
    Vector origin;
    Vector dir;
    float reach;
  };
  bool collide(const LocalQuery& query, const Line& line, float radius, const Transform& transform,
               Collision& collision, const Node& node) const;

  std::vector<Vertex> vertices_;
  std::vector<Triangle> triangles_;
  std::vector<Box> triangle_boxes_;  // each triangle's vertex box, made once at build
  std::unique_ptr<Node> tree_;
  std::vector<const Node*> leaves_;
};

// True when some edge of second crosses the plane of first at a point on or inside first.
bool triTest(const Vector first[3], const Vector second[3]);

// Triangle centres of the mesh being built, cleared at the start of every build.
extern std::vector<Vector> tri_centres;

// The lists a tree is built from, filled surface by surface.
struct MeshInfo {
  std::vector<MeshCollider::Triangle> triangles;
  std::vector<MeshCollider::Vertex> vertices;
};

}  // namespace collision
