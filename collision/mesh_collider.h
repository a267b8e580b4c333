// Triangle meshes with a bounding-box tree over their triangles: the polygon test of the
// collision library. Node boxes are in the mesh's own coordinates; a query maps its segment into
// them once (by the inverse transform) and maps to world space only the vertices of triangles
// that survive the box tests.
//
// The tree is kept twice: as linked nodes (the shape the build makes, read by intersects and by
// whoever inspects the tree) and as a compact copy that queries walk: nodes of eight children in
// one array, each node two cache lines with its boxes in 16-bit grid steps laid out to be tested
// four at a time, and the triangles' corners in one array, so a query passes few levels, touches
// few cache lines and never follows a pointer.
#pragma once

#include <cstdint>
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

  // A node of the compact tree that queries walk (see below): two cache lines.
  // Eight children's boxes on a grid of 65,535 steps per axis over the root box (grid_base,
  // grid_scale), minimum sides rounded down and maximum sides up, so that each holds its
  // child's true box; one array per bound so that they load as vectors, four at a time. A child
  // is a wide node (child >= 0) or a triangle (flat triangle ~child); an unused slot holds
  // no_child.
  static constexpr int node_width = 8;
  struct alignas(64) WideNode {
    uint16_t min_x[node_width], min_y[node_width], min_z[node_width];
    uint16_t max_x[node_width], max_y[node_width], max_z[node_width];
    int32_t child[node_width];
  };
  static constexpr int32_t no_child = INT32_MIN;

  // Builds the tree over copies of the lists. Triangles with an index outside the vertex list
  // or a non-finite corner are left out (the rest keep their surface and index). Uses the
  // process-wide tri_centres scratch: main thread only. Cost O(n log^2 n).
  MeshCollider(std::vector<Vertex> vertices, std::vector<Triangle> triangles);

  // Sweeps a sphere of `radius` (0: a ray) along line, in world space, against every triangle
  // placed by transform. True when some triangle was hit no later than collision.time; the
  // collision then holds the nearest such hit with its surface and index. The answer is the one
  // of testing every triangle in leaf order (depth first, left before right, then list order),
  // so on equal times the later triangle wins. The walk visits nearer nodes first and passes
  // over any node the sphere can reach only after the best hit so far; the few triangles whose
  // hits come within rounding of the best are then tested again in leaf order, because a
  // triangle's own test depends on the best time it is given. No allocation.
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
  Vector vertex(int v) const { return {vertices_[v].x, vertices_[v].y, vertices_[v].z}; }

  // The compact tree is built in two steps: a binary tree that splits each leaf of the linked
  // one further, down to single triangles (BinaryNode, build scratch), then collapsed into nodes
  // of up to eight children whose boxes a query tests at once (WideNode).
  struct BinaryNode {
    Box box;
    int32_t first;  // inner: the right child (the left one follows the node); leaf: its triangle
    int32_t count;  // inner: -1; leaf: 1
  };
  // A triangle's corners in mesh coordinates, its surface and its index there. flat_tris_ holds
  // the triangles in leaf order (of the linked tree), the order whose later triangle wins a tie.
  struct FlatTriangle {
    Vertex corners[3];
    int32_t surface, index;
  };
  // source: the place in triangles_ of each triangle of flat_tris_ (build scratch).
  void flatten(const Node& node, std::vector<BinaryNode>& binary, std::vector<int>& source);
  // Appends a binary subtree over list (places in flat_tris_).
  void flattenLeaf(std::vector<int32_t> list, std::vector<BinaryNode>& binary,
                   const std::vector<int>& source);
  // Appends the wide node for binary node b (and its subtree); answers its index.
  int32_t widen(const std::vector<BinaryNode>& binary, int32_t b);
  // The sphere against flat triangle k placed by transform (Collision::triangleCollide, after a
  // quick look at which way the face is turned; plane_time as there). Surface and index are left
  // to the caller.
  bool sweep(int k, const Line& line, float radius, const Transform& transform,
             Collision& collision, float* plane_time = nullptr) const;

  std::vector<Vertex> vertices_;
  std::vector<Triangle> triangles_;
  std::unique_ptr<Node> tree_;
  std::vector<const Node*> leaves_;
  std::vector<WideNode> wide_;  // the root first; empty for a mesh without triangles
  // The grid of the wide nodes' boxes: a point p lies at (p - grid_base) * grid_scale on it.
  Vector grid_base;
  Vector grid_scale;
  std::vector<FlatTriangle> flat_tris_;
  // The inverse of the transform of the last query, and how far it can stretch a distance.
  struct InverseCache {
    Transform transform;
    Transform inverse;
    float stretch = 0.0f;
    bool valid = false;
  };
  mutable InverseCache inverse_;
  float magnitude_ = 0.0f;  // the largest coordinate size of the root box (0 when not finite)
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
