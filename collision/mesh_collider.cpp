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

// The grid step count per unit along an axis from lo to hi: the whole extent spans at most
// 65,534 steps, so a side rounded up still fits in 16 bits.
float gridScale(float lo, float hi) {
  const double extent = static_cast<double>(hi) - static_cast<double>(lo);
  return extent > 0.0 ? static_cast<float>(std::min(65534.0 / extent, 1e30)) : 1.0f;
}

// Position of v on the grid, rounded down (a minimum side) or up (a maximum side). Worked in
// double, where the product is exact enough that the rounding never cuts into the box.
uint16_t gridStep(float v, float base, float scale, bool up) {
  const double at = (static_cast<double>(v) - static_cast<double>(base)) * scale;
  const double step = up ? std::ceil(at) : std::floor(at);
  return static_cast<uint16_t>(std::clamp(step, 0.0, 65535.0));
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
  for (int t = 0; t < static_cast<int>(triangles_.size()); ++t) {
    const Triangle& tri = triangles_[t];
    tri_centres.push_back(((vertex(tri.verts[0]) + vertex(tri.verts[1])) + vertex(tri.verts[2])) /
                          3.0f);
    list.push_back(t);
  }
  tree_ = createNode(std::move(list));

  std::vector<BinaryNode> binary;
  binary.reserve(2 * triangles_.size());
  flat_tris_.reserve(triangles_.size());
  std::vector<int> source;
  source.reserve(triangles_.size());
  flatten(*tree_, binary, source);
  const Box& root = tree_->box;
  if (!binary.empty()) {
    grid_base = root.min;
    grid_scale = Vector(gridScale(root.min.x, root.max.x), gridScale(root.min.y, root.max.y),
                        gridScale(root.min.z, root.max.z));
    wide_.reserve(triangles_.size() / 2 + 1);
    widen(binary, 0);
  }
  const float magnitude =
      std::max({std::fabs(root.min.x), std::fabs(root.min.y), std::fabs(root.min.z),
                std::fabs(root.max.x), std::fabs(root.max.y), std::fabs(root.max.z)});
  magnitude_ = std::isfinite(magnitude) ? magnitude : 0.0f;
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

void MeshCollider::flatten(const Node& node, std::vector<BinaryNode>& binary,
                           std::vector<int>& source) {
  if (!node.left || !node.right) {
    // The leaf's triangles take the next places in flat_tris_, which is thus in leaf order.
    std::vector<int32_t> list;
    for (int t : node.triangles) {
      const Triangle& tri = triangles_[t];
      list.push_back(static_cast<int32_t>(flat_tris_.size()));
      flat_tris_.push_back(
          {{vertices_[tri.verts[0]], vertices_[tri.verts[1]], vertices_[tri.verts[2]]},
           tri.surface,
           tri.index});
      source.push_back(t);
    }
    if (!list.empty()) flattenLeaf(std::move(list), binary, source);
    return;
  }
  const size_t at = binary.size();
  binary.push_back({node.box, 0, -1});
  flatten(*node.left, binary, source);
  binary[at].first = static_cast<int32_t>(binary.size());
  flatten(*node.right, binary, source);
}

void MeshCollider::flattenLeaf(std::vector<int32_t> list, std::vector<BinaryNode>& binary,
                               const std::vector<int>& source) {
  const size_t at = binary.size();
  Box box;
  for (int32_t k : list) {
    for (int v : triangles_[source[k]].verts) box.update(vertex(v));
  }
  binary.push_back({box, 0, -1});
  if (list.size() == 1) {
    binary[at].first = list.front();
    binary[at].count = 1;
    return;
  }
  // Halves by centre along the box's longest axis, as the linked tree splits.
  const float dx = box.max.x - box.min.x, dy = box.max.y - box.min.y, dz = box.max.z - box.min.z;
  const int axis = dx >= dy && dx >= dz ? 0 : dy >= dz ? 1 : 2;
  std::stable_sort(list.begin(), list.end(), [&source, axis](int32_t a, int32_t b) {
    return axisValue(tri_centres[source[a]], axis) < axisValue(tri_centres[source[b]], axis);
  });
  const auto half = list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2);
  flattenLeaf(std::vector<int32_t>(list.begin(), half), binary, source);
  binary[at].first = static_cast<int32_t>(binary.size());
  flattenLeaf(std::vector<int32_t>(half, list.end()), binary, source);
}

int32_t MeshCollider::widen(const std::vector<BinaryNode>& binary, int32_t b) {
  // The children: the binary node's own two, then, while there is room, the inner child with
  // the largest surface replaced by its two children.
  int32_t slots[node_width];
  int used = 0;
  if (binary[static_cast<size_t>(b)].count >= 0) {
    slots[used++] = b;
  } else {
    slots[used++] = b + 1;
    slots[used++] = binary[static_cast<size_t>(b)].first;
  }
  while (used < node_width) {
    int widest = -1;
    float widest_area = -1.0f;
    for (int i = 0; i < used; ++i) {
      const BinaryNode& n = binary[static_cast<size_t>(slots[i])];
      if (n.count >= 0) continue;
      const Vector e = n.box.max - n.box.min;
      const float area = e.x * e.y + e.y * e.z + e.z * e.x;
      if (area > widest_area) widest = i, widest_area = area;
    }
    if (widest < 0) break;
    const int32_t opened = slots[widest];
    slots[widest] = opened + 1;
    slots[used++] = binary[static_cast<size_t>(opened)].first;
  }

  const size_t at = wide_.size();
  wide_.emplace_back();
  int32_t children[node_width] = {};
  for (int i = 0; i < used; ++i) {
    const BinaryNode& n = binary[static_cast<size_t>(slots[i])];
    children[i] = n.count >= 0 ? ~n.first : widen(binary, slots[i]);
  }
  WideNode& node = wide_[at];
  for (int i = 0; i < node_width; ++i) {
    if (i >= used) {
      node.min_x[i] = node.min_y[i] = node.min_z[i] = 0;
      node.max_x[i] = node.max_y[i] = node.max_z[i] = 0;
      node.child[i] = no_child;
      continue;
    }
    const Box& box = binary[static_cast<size_t>(slots[i])].box;
    node.min_x[i] = gridStep(box.min.x, grid_base.x, grid_scale.x, false);
    node.min_y[i] = gridStep(box.min.y, grid_base.y, grid_scale.y, false);
    node.min_z[i] = gridStep(box.min.z, grid_base.z, grid_scale.z, false);
    node.max_x[i] = gridStep(box.max.x, grid_base.x, grid_scale.x, true);
    node.max_y[i] = gridStep(box.max.y, grid_base.y, grid_scale.y, true);
    node.max_z[i] = gridStep(box.max.z, grid_base.z, grid_scale.z, true);
    node.child[i] = children[i];
  }
  return static_cast<int32_t>(at);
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
