#include "collision/mesh_collider.h"

#include <algorithm>
#include <cmath>

#include "collision/collision.h"
#include "collision/interface.h"

namespace collision {

std::vector<Vector> tri_centres;

namespace {

float axisValue(const Vector& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Box of b's eight corners mapped by t.
Box mapBox(const Box& b, const Transform& t) {
  Box out;
  for (int n = 0; n < 8; ++n) out.update(t * b.corner(n));
  return out;
}

bool finite(const MeshCollider::Vertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

MeshCollider::MeshCollider(std::vector<Vertex> vertices, std::vector<Triangle> triangles)
    : vertices_(std::move(vertices)) {
  // A triangle that points outside the vertex list would read out of bounds on every query; one
  // with a non-finite corner can never be hit and would spoil the boxes and the split order.
  const int vertex_count = static_cast<int>(vertices_.size());
  triangles_.reserve(triangles.size());
  for (const Triangle& tri : triangles) {
    bool usable = true;
    for (int v : tri.verts) usable = usable && v >= 0 && v < vertex_count && finite(vertices_[v]);
    if (usable) triangles_.push_back(tri);
  }

  tri_centres.clear();
  std::vector<int> list;
  list.reserve(triangles_.size());
  triangle_boxes_.reserve(triangles_.size());
  for (int t = 0; t < static_cast<int>(triangles_.size()); ++t) {
    const Triangle& tri = triangles_[t];
    triangle_boxes_.push_back(triangleBox(tri));
    tri_centres.push_back(((vertex(tri.verts[0]) + vertex(tri.verts[1])) + vertex(tri.verts[2])) /
                          3.0f);
    list.push_back(t);
  }
  tree_ = createNode(std::move(list));
}

std::unique_ptr<MeshCollider::Node> MeshCollider::createNode(std::vector<int> list) {
  if (list.size() <= static_cast<size_t>(max_leaf_triangles)) return createLeaf(std::move(list));

  auto node = std::make_unique<Node>();
  node->box = nodeBox(list);
  const float dx = node->box.max.x - node->box.min.x;
  const float dy = node->box.max.y - node->box.min.y;
  const float dz = node->box.max.z - node->box.min.z;
  const float largest = std::max(dx, std::max(dy, dz));
  // Ties go to y, then z.
  const int axis = dy == largest ? 1 : dz == largest ? 2 : 0;

  // Median split by centre; equal centres keep their incoming order.
  std::stable_sort(list.begin(), list.end(), [axis](int a, int b) {
    return axisValue(tri_centres[a], axis) < axisValue(tri_centres[b], axis);
  });
  const auto half = list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2);
  node->left = createNode(std::vector<int>(list.begin(), half));
  node->right = createNode(std::vector<int>(half, list.end()));
  return node;
}

std::unique_ptr<MeshCollider::Node> MeshCollider::createLeaf(std::vector<int> list) {
  auto node = std::make_unique<Node>();
  node->box = nodeBox(list);
  node->triangles = std::move(list);
  leaves_.push_back(node.get());
  return node;
}

Box MeshCollider::nodeBox(const std::vector<int>& list) const {
  Box box;
  for (int t : list) {
    for (int v : triangles_[t].verts) box.update(vertex(v));
  }
  return box;
}

Box MeshCollider::triangleBox(const Triangle& tri) const {
  Box box(vertex(tri.verts[0]));
  box.update(vertex(tri.verts[1]));
  box.update(vertex(tri.verts[2]));
  return box;
}

bool MeshCollider::collide(const Line& line, float radius, const Transform& transform,
                           Collision& collision) const {
  if (!tree_) return false;
  Box world(line.origin);
  world.update(line.origin + line.dir);
  // Hits just behind the start reach up to radius + COLLISION_EPSILON from it; the extra slack
  // keeps rounding at the box faces from culling them.
  const float world_reach = radius + 2.0f * COLLISION_EPSILON;
  world.expand(world_reach);

  Transform& inv = Transform::alloc_tmp();
  inv = transform.inverse();
  LocalQuery query;
  query.box = mapBox(world, inv);
  query.origin = inv * line.origin;
  query.dir = inv * (line.origin + line.dir) - query.origin;
  // The Frobenius norm bounds how far the inverse can stretch a world distance.
  const Matrix& m = inv.mat;
  const float stretch = std::sqrt(m.i.dot(m.i) + m.j.dot(m.j) + m.k.dot(m.k));
  // Slack for rounding, relative to the size of the numbers involved.
  const Box& root = tree_->box;
  const float magnitude =
      std::max({std::fabs(root.min.x), std::fabs(root.min.y), std::fabs(root.min.z),
                std::fabs(root.max.x), std::fabs(root.max.y), std::fabs(root.max.z)});
  const float scale = 1.0f + std::fabs(query.origin.x) + std::fabs(query.origin.y) +
                      std::fabs(query.origin.z) + query.dir.length() +
                      (std::isfinite(magnitude) ? magnitude : 0.0f);
  query.reach = world_reach * stretch + 1e-5f * scale;
  return collide(query, line, radius, transform, collision, *tree_);
}

namespace {

// Whether the segment origin + dir t, 0 <= t <= t_max, passes within reach of the box (on every
// axis at once). Conservative: a NaN anywhere keeps the box.
bool segmentNearBox(const Vector& origin, const Vector& dir, float reach, float t_max,
                    const Box& box) {
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {dir.x, dir.y, dir.z};
  const float lo[3] = {box.min.x - reach, box.min.y - reach, box.min.z - reach};
  const float hi[3] = {box.max.x + reach, box.max.y + reach, box.max.z + reach};
  float t0 = 0.0f;
  float t1 = t_max;
  for (int a = 0; a < 3; ++a) {
    if (d[a] == 0.0f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    float ta = (lo[a] - o[a]) / d[a];
    float tb = (hi[a] - o[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    if (ta > t0) t0 = ta;
    if (tb < t1) t1 = tb;
    if (t0 > t1) return false;
  }
  return true;
}

// Only hits no later than the best so far can be accepted, so the segment beyond it can be cut
// off, with slack so that equal times are still tried. A hit before the start lies within reach
// of the start itself.
float cutOff(const Collision& collision) { return std::max(collision.time, 0.0f) + 1e-4f; }

}  // namespace

bool MeshCollider::collide(const LocalQuery& query, const Line& line, float radius,
                           const Transform& transform, Collision& collision,
                           const Node& node) const {
  if (!node.box.overlaps(query.box)) return false;
  if (!segmentNearBox(query.origin, query.dir, query.reach, cutOff(collision), node.box)) {
    return false;
  }
  bool hit = false;
  if (!node.triangles.empty()) {
    for (int t : node.triangles) {
      const Triangle& tri = triangles_[t];
      const Box& tri_box = triangle_boxes_[t];
      if (!tri_box.overlaps(query.box)) continue;
      if (!segmentNearBox(query.origin, query.dir, query.reach, cutOff(collision), tri_box)) {
        continue;
      }
      const Vector a = transform * vertex(tri.verts[0]);
      const Vector b = transform * vertex(tri.verts[1]);
      const Vector c = transform * vertex(tri.verts[2]);
      if (collision.triangleCollide(line, radius, a, b, c)) {
        collision.surface = tri.surface;
        collision.index = tri.index;
        hit = true;
      }
    }
    return hit;
  }
  if (node.left) hit = collide(query, line, radius, transform, collision, *node.left) || hit;
  if (node.right) hit = collide(query, line, radius, transform, collision, *node.right) || hit;
  return hit;
}

bool MeshCollider::intersects(const MeshCollider& other, const Transform& transform) const {
  if (!tree_ || !other.tree_) return false;
  if (!mapBox(tree_->box, transform).overlaps(other.tree_->box)) return false;

  Vector mapped[max_leaf_triangles][3];
  for (const Node* leaf : leaves_) {
    const Box leaf_box = mapBox(leaf->box, transform);
    bool leaf_mapped = false;
    for (const Node* other_leaf : other.leaves_) {
      if (!leaf_box.overlaps(other_leaf->box)) continue;
      if (!leaf_mapped) {
        for (size_t n = 0; n < leaf->triangles.size(); ++n) {
          const Triangle& tri = triangles_[leaf->triangles[n]];
          for (int c = 0; c < 3; ++c) mapped[n][c] = transform * vertex(tri.verts[c]);
        }
        leaf_mapped = true;
      }
      for (int t : other_leaf->triangles) {
        const Triangle& tri = other.triangles_[t];
        const Vector theirs[3] = {other.vertex(tri.verts[0]), other.vertex(tri.verts[1]),
                                  other.vertex(tri.verts[2])};
        for (size_t n = 0; n < leaf->triangles.size(); ++n) {
          if (triTest(mapped[n], theirs) || triTest(theirs, mapped[n])) return true;
        }
      }
    }
  }
  return false;
}

bool triTest(const Vector first[3], const Vector second[3]) {
  const Vector& a = first[0];
  const Vector& b = first[1];
  const Vector& c = first[2];
  const Vector n = (b - a).cross(c - a).normalized();
  Vector edge_normals[3];
  float edge_dists[3];
  bool planes_ready = false;
  for (int e = 0; e < 3; ++e) {
    const Vector& start = second[e];
    const Vector& end = second[(e + 1) % 3];
    const float s = -(n.dot(start) - n.dot(a)) / n.dot(end - start);
    if (s < 0.0f || s > 1.0f) continue;
    const Vector x = start + (end - start) * s;
    if (!planes_ready) {
      for (int k = 0; k < 3; ++k) {
        edge_normals[k] = n.cross(first[(k + 1) % 3] - first[k]).normalized();
        edge_dists[k] = -edge_normals[k].dot(first[k]);
      }
      planes_ready = true;
    }
    // Written as "not outside" so that an edge lying in the plane (a NaN crossing) counts.
    bool outside = false;
    for (int k = 0; k < 3; ++k) outside = outside || edge_normals[k].dot(x) + edge_dists[k] < 0.0f;
    if (!outside) return true;
  }
  return false;
}

}  // namespace collision

using collision::MeshCollider;
using collision::MeshInfo;

extern "C" {

MeshInfo* C_NewMeshInfo(void) { return std::make_unique<MeshInfo>().release(); }

void C_AddSurface(MeshInfo* info, int no_tris, int no_verts, const uint16_t* tris,
                  const float* verts, int surface) {
  if (!info) return;
  if (no_tris > 0 && tris) {
    for (int t = 0; t < no_tris; ++t) {
      // Indices are unsigned 16-bit: all 65536 of them address vertices.
      info->triangles.push_back({surface, {tris[3 * t], tris[3 * t + 1], tris[3 * t + 2]}, t});
    }
  }
  if (no_verts > 0 && verts) {
    for (int v = 0; v < no_verts; ++v) {
      info->vertices.push_back({verts[3 * v], verts[3 * v + 1], verts[3 * v + 2]});
    }
  }
}

void C_AddSurface32(MeshInfo* info, int no_tris, int no_verts, const uint32_t* tris,
                    const float* verts, int surface) {
  if (!info) return;
  if (no_tris > 0 && tris) {
    // An index past the int range becomes -1, which the tree build leaves out like any other
    // index outside the vertex list.
    auto index = [](uint32_t i) { return i > 0x7fffffffu ? -1 : static_cast<int>(i); };
    for (int t = 0; t < no_tris; ++t) {
      info->triangles.push_back(
          {surface, {index(tris[3 * t]), index(tris[3 * t + 1]), index(tris[3 * t + 2])}, t});
    }
  }
  C_AddSurface(info, 0, no_verts, nullptr, verts, surface);
}

MeshCollider* C_CreateColTree(MeshInfo* info) {
  if (!info)
    return std::make_unique<MeshCollider>(std::vector<MeshCollider::Vertex>{},
                                          std::vector<MeshCollider::Triangle>{})
        .release();
  return std::make_unique<MeshCollider>(info->vertices, info->triangles).release();
}

// Objects made by the flat interface are owned by the caller; these take the ownership back.
void C_DeleteMeshInfo(MeshInfo* info) { std::unique_ptr<MeshInfo> owned(info); }

void C_DeleteColTree(MeshCollider* tree) { std::unique_ptr<MeshCollider> owned(tree); }

}  // extern "C"
