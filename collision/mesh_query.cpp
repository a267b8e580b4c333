// The sweep of a sphere (or a ray) against a mesh collision tree, walking its compact copy.
#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "collision/collision.h"
#include "collision/mesh_collider.h"

namespace collision {

namespace {

// Four floats worked on at once; the compiler maps them onto the machine's vector registers.
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t IntLanes __attribute__((vector_size(16)));

Lanes splat(float f) { return Lanes{f, f, f, f}; }

// Four grid steps of a wide node's bound, as floats (exact: every step fits in 24 bits).
Lanes load(const uint16_t* four) {
#if defined(__SSE2__)
  const __m128i steps = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(four));
  return reinterpret_cast<Lanes>(_mm_cvtepi32_ps(_mm_unpacklo_epi16(steps, _mm_setzero_si128())));
#else
  typedef uint16_t Steps __attribute__((vector_size(8)));
  Steps steps;
  std::memcpy(&steps, four, sizeof steps);
  return __builtin_convertvector(steps, Lanes);
#endif
}

// One bit per lane that has its bits set.
int bits(IntLanes lanes) {
#if defined(__SSE__)
  return _mm_movemask_ps(reinterpret_cast<__m128>(lanes));
#else
  return (lanes[0] & 1) | (lanes[1] & 2) | (lanes[2] & 4) | (lanes[3] & 8);
#endif
}

// The swept segment origin + dir t on the wide nodes' grid, set up for slab tests of four boxes
// at a time, each grown by a reach that bounds the swept sphere there (plus slack for rounding):
// a grown min side is met at (min - low) / dir, a grown max side at (max - high) / dir. The
// grid is the mesh's own space scaled per axis and moved, so t means the same in both.
struct LocalSegment {
  Lanes low_x, low_y, low_z;     // origin + reach
  Lanes high_x, high_y, high_z;  // origin - reach
  Lanes inv_x, inv_y, inv_z;     // 1 / dir
  bool finite = true;            // false when some number above is not

  // origin, dir and reach in the mesh's space; base and scale place its grid.
  LocalSegment(const Vector& origin, const Vector& dir, float reach, const Vector& base,
               const Vector& scale) {
    // A component too small to invert is taken as a tiny one of its sign: the slab times stay
    // finite or infinite, never NaN.
    auto inverse = [](float d) {
      return 1.0f / (std::fabs(d) >= 1e-30f ? d : std::copysign(1e-30f, d));
    };
    const Vector o((origin.x - base.x) * scale.x, (origin.y - base.y) * scale.y,
                   (origin.z - base.z) * scale.z);
    const Vector d(dir.x * scale.x, dir.y * scale.y, dir.z * scale.z);
    const Vector r(reach * scale.x, reach * scale.y, reach * scale.z);
    const Vector low = o + r, high = o - r;
    // Finite low and high mean finite o and r too; the grid scales are finite and positive, so
    // the numbers in the mesh's space are finite as well. x - x is 0 for a finite x, else NaN.
    const Lanes zeros =
        Lanes{low.x, low.y, low.z, 0.0f} - Lanes{low.x, low.y, low.z, 0.0f} +
        (Lanes{high.x, high.y, high.z, 0.0f} - Lanes{high.x, high.y, high.z, 0.0f}) +
        (Lanes{d.x, d.y, d.z, 0.0f} - Lanes{d.x, d.y, d.z, 0.0f});
    finite = bits(zeros == splat(0.0f)) == 0xf;
    low_x = splat(low.x), low_y = splat(low.y), low_z = splat(low.z);
    high_x = splat(high.x), high_y = splat(high.y), high_z = splat(high.z);
    inv_x = splat(inverse(d.x)), inv_y = splat(inverse(d.y)), inv_z = splat(inverse(d.z));
  }

  // Per child g to g + 3 of the node: whether the segment, 0 <= t <= t_max, passes within reach
  // of its box (on every axis at once; all bits set when it does), and enter, the first such t.
  IntLanes enters(const MeshCollider::WideNode& node, int g, float t_max, Lanes& enter) const {
    const Lanes x0 = (load(node.min_x + g) - low_x) * inv_x;
    const Lanes x1 = (load(node.max_x + g) - high_x) * inv_x;
    const Lanes y0 = (load(node.min_y + g) - low_y) * inv_y;
    const Lanes y1 = (load(node.max_y + g) - high_y) * inv_y;
    const Lanes z0 = (load(node.min_z + g) - low_z) * inv_z;
    const Lanes z1 = (load(node.max_z + g) - high_z) * inv_z;
    const Lanes near_x = x0 < x1 ? x0 : x1, far_x = x0 < x1 ? x1 : x0;
    const Lanes near_y = y0 < y1 ? y0 : y1, far_y = y0 < y1 ? y1 : y0;
    const Lanes near_z = z0 < z1 ? z0 : z1, far_z = z0 < z1 ? z1 : z0;
    const Lanes zero = splat(0.0f), cut = splat(t_max);
    const Lanes near_xy = near_x > near_y ? near_x : near_y;
    const Lanes near_z0 = near_z > zero ? near_z : zero;
    enter = near_xy > near_z0 ? near_xy : near_z0;
    const Lanes far_xy = far_x < far_y ? far_x : far_y;
    const Lanes far_zc = far_z < cut ? far_z : cut;
    const Lanes exit = far_xy < far_zc ? far_xy : far_zc;
    return enter <= exit;
  }
};

// Only hits no later than the best so far can be accepted, so the segment beyond it can be cut
// off, with slack for hits within rounding of the best (see the horizon in collide). A hit
// before the start lies within reach of the start itself.
constexpr float cull_slack = 1e-3f;
float cutOff(float best) { return std::max(best, 0.0f) + cull_slack; }

// Whether the segment origin + dir t, 0 <= t <= t_max, comes within reach of the plane of the
// triangle v and, for a ray, crosses that plane within twice the reach of the triangle itself.
// Triangles so thin that rounding could tip their plane, and rays nearly along the plane, are
// always let through.
bool mayHit(const MeshCollider::Vertex* v, const Vector& origin, const Vector& dir, float reach,
            float t_max, bool ray) {
  const Vector a(v[0].x, v[0].y, v[0].z);
  const Vector b(v[1].x, v[1].y, v[1].z);
  const Vector c(v[2].x, v[2].y, v[2].z);
  const Vector e1 = b - a, e2 = c - a;
  const Vector n = e1.cross(e2);
  const float nn = n.dot(n);
  // The sine of the corner at a, squared, at least 0.05 squared.
  if (!(nn >= 0.0025f * e1.dot(e1) * e2.dot(e2))) return true;
  const float h0 = n.dot(origin - a);
  const float hd = n.dot(dir);
  const float h1 = h0 + t_max * hd;
  if (h0 * h1 > 0.0f && std::min(h0 * h0, h1 * h1) > reach * reach * nn) return false;
  if (!ray) return true;
  // Where the line crosses the plane, when it does so at more than about six degrees: each
  // edge's (q - p) x (x - p) . n is its distance inside times |q - p| |n|.
  if (!(hd * hd >= 0.01f * nn * dir.dot(dir))) return true;
  const Vector x = origin + dir * (-h0 / hd);
  const float limit = 4.0f * reach * reach * nn;
  const Vector corners[3] = {a, b, c};
  for (int e = 0; e < 3; ++e) {
    const Vector& p = corners[e];
    const Vector edge = corners[(e + 1) % 3] - p;
    const float w = edge.cross(x - p).dot(n);
    if (w < 0.0f && w * w > limit * edge.dot(edge)) return false;
  }
  return true;
}

}  // namespace

bool MeshCollider::sweep(int k, const Line& line, float radius, const Transform& transform,
                         Collision& collision, float* plane_time) const {
  const Vertex* v = flat_tris_[static_cast<size_t>(k)].corners;
  const Vector a = transform * Vector(v[0].x, v[0].y, v[0].z);
  const Vector b = transform * Vector(v[1].x, v[1].y, v[1].z);
  const Vector c = transform * Vector(v[2].x, v[2].y, v[2].z);

  // The triangle test answers no hit unless the sphere moves against the face. Its normal's
  // direction, before the square root, tells a face turned away well outside rounding: the
  // margin is forty times the rounding of the dot product (sums too small for that bound are
  // left to the full test).
  const Vector n = (b - a).cross(c - a);
  const float s = n.dot(line.dir);
  const float size =
      std::fabs(n.x * line.dir.x) + std::fabs(n.y * line.dir.y) + std::fabs(n.z * line.dir.z);
  if (size > 1e-30f && s > 1e-5f * size) return false;
  return collision.triangleCollide(line, radius, a, b, c, plane_time);
}

bool MeshCollider::collide(const Line& line, float radius, const Transform& transform,
                           Collision& collision) const {
  if (wide_.empty()) return false;

  // The inverse and its stretch are kept for the transform last seen: a mesh is mostly tested
  // again and again under the same transform.
  if (!(inverse_.transform.mat.i == transform.mat.i &&
        inverse_.transform.mat.j == transform.mat.j &&
        inverse_.transform.mat.k == transform.mat.k && inverse_.transform.pos == transform.pos &&
        inverse_.valid)) {
    Transform& inv = Transform::alloc_tmp();
    inv = transform.inverse();
    // How far the inverse can stretch a world distance: the square root of the largest row sum
    // of sizes of its axes' dot products bounds the largest eigenvalue of (inverse^T inverse),
    // and is exact when the axes are at right angles (a rotation with scales).
    const Matrix& m = inv.mat;
    const float ii = m.i.dot(m.i), jj = m.j.dot(m.j), kk = m.k.dot(m.k);
    const float ij = std::fabs(m.i.dot(m.j)), jk = std::fabs(m.j.dot(m.k)),
                ki = std::fabs(m.k.dot(m.i));
    inverse_ = {transform, inv,
                std::sqrt(std::max({ii + ij + ki, jj + ij + jk, kk + jk + ki})) * 1.0001f, true};
  }
  const Transform& inv = inverse_.inverse;
  const Vector origin = inv * line.origin;
  const Vector dir = inv * (line.origin + line.dir) - origin;
  // Hits just behind the start reach up to radius + COLLISION_EPSILON from it; the extra slack
  // keeps rounding at the box faces from culling them.
  const float world_reach = radius + 2.0f * COLLISION_EPSILON;
  const float stretch = inverse_.stretch;
  // Slack for rounding, relative to the size of the numbers involved.
  auto size = [](const Vector& v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); };
  const float scale = 1.0f + size(origin) + size(dir) + magnitude_;
  const float reach = world_reach * stretch + 1e-5f * scale;

  // Every triangle in leaf order, each against the collision as the ones before left it.
  auto inOrder = [&](const int* places, int count) {
    bool hit = false;
    for (int n = 0; n < count; ++n) {
      const int k = places ? places[n] : n;
      if (!sweep(k, line, radius, transform, collision)) continue;
      collision.surface = flat_tris_[static_cast<size_t>(k)].surface;
      collision.index = flat_tris_[static_cast<size_t>(k)].index;
      hit = true;
    }
    return hit;
  };
  const LocalSegment segment(origin, dir, reach, grid_base, grid_scale);
  const int all = static_cast<int>(flat_tris_.size());
  if (!segment.finite) return inOrder(nullptr, all);
  const bool ray = !(radius > 0.0f);

  // Nodes still to visit, with the time the segment enters them. A node visited leaves at most
  // seven children here beyond the one taken next, so seven times the depth of the tree bounds
  // the stack: median splits of fewer than 2^31 triangles make fewer than 40 levels.
  struct Pending {
    int32_t node;
    float enter;
  };
  Pending stack[7 * 40 + 1];
  int top = 0;
  stack[top++] = {0, 0.0f};
  // The scouting walk: each triangle reached is tried on its own against the best time so far
  // plus the slack (or the time the collision came in with, if earlier); those that hit are kept
  // with their hit time and the time they touch their plane. The walk passes over what lies
  // beyond the same time.
  const float start_time = collision.time;
  float best = start_time;
  // Plain numbers only: the array is left uninitialised (Vector would zero 128 normals a query).
  struct Candidate {
    int k;
    float time;
    float plane_time;
    float normal[3];
    bool from_start;  // tried against start_time, as the first of the answering pass is
  };
  Candidate candidates[128];
  int found_count = 0;
  bool overflow = false;
  while (top > 0) {
    const Pending pending = stack[--top];
    if (pending.enter > cutOff(best)) continue;
    const WideNode& node = wide_[static_cast<size_t>(pending.node)];
    float enter[node_width];
    unsigned triangles = 0, nodes = 0;
    for (int g = 0; g < node_width; g += 4) {
      Lanes group_enter;
      const IntLanes entered = segment.enters(node, g, cutOff(best), group_enter);
      std::memcpy(enter + g, &group_enter, sizeof group_enter);
      IntLanes children;
      std::memcpy(&children, node.child + g, sizeof children);
      triangles |= static_cast<unsigned>(bits(entered & (children < 0) & (children != no_child)))
                   << g;
      nodes |= static_cast<unsigned>(bits(entered & (children >= 0))) << g;
    }
    // Triangles at once (their test may cut the segment short), then the nodes entered, the
    // nearest last on the stack.
    for (unsigned left = triangles; left != 0; left &= left - 1) {
      const int k = ~node.child[__builtin_ctz(left)];
      if (!mayHit(flat_tris_[static_cast<size_t>(k)].corners, origin, dir, reach, cutOff(best),
                  ray))
        continue;
      Collision trial;
      trial.time = std::min(start_time, best + cull_slack);
      const bool from_start = trial.time == start_time;
      float plane_time = 0.0f;
      if (!sweep(k, line, radius, transform, trial, &plane_time)) continue;
      best = std::min(best, trial.time);
      if (found_count == 128) {
        overflow = true;
        continue;
      }
      candidates[found_count++] = {
          k, trial.time, plane_time, {trial.normal.x, trial.normal.y, trial.normal.z}, from_start};
    }
    Pending* const found = stack + top;
    int count = 0;
    for (unsigned left = nodes; left != 0; left &= left - 1) {
      const int i = __builtin_ctz(left);
      Pending p{node.child[i], enter[i]};
      // The node is fetched while the rest of this one is worked through.
      const char* bytes = reinterpret_cast<const char*>(&wide_[static_cast<size_t>(p.node)]);
      __builtin_prefetch(bytes);
      __builtin_prefetch(bytes + 64);
      int j = count++;
      for (; j > 0 && found[j - 1].enter < p.enter; --j) found[j] = found[j - 1];
      found[j] = p;
    }
    top += count;
  }

  // A triangle's own test gives up on its edges when its plane lies beyond the best time it is
  // given, and rounding can put an edge hit a little before the plane: so which triangles can
  // shape the answer reaches past the best time to the planes of those that hit within it.
  float horizon = best;
  for (bool widened = true; widened;) {
    widened = false;
    for (int n = 0; n < found_count; ++n) {
      const Candidate& c = candidates[n];
      if (c.time <= horizon && c.plane_time > horizon) horizon = c.plane_time, widened = true;
    }
  }
  // The walk kept every triangle hit up to the horizon as long as it lies well within the slack
  // (a triangle whose edge hit comes more than half the slack before its own plane, far beyond
  // rounding, would be missed); past that, or with too many to keep, every triangle is tested.
  if (overflow || !(horizon <= std::max(best, 0.0f) + 0.5f * cull_slack)) {
    return inOrder(nullptr, all);
  }
  // The pass that answers: the triangles hit up to the horizon, in leaf order. Any other
  // triangle hits later than that whatever the time it is given, so it is replaced in the end
  // and cannot change how the others' tests come out.
  int places[128];
  int place_count = 0;
  for (int n = 0; n < found_count; ++n) {
    if (!(candidates[n].time <= horizon)) continue;
    // Insertion in order: there are seldom more than a few.
    int j = place_count++;
    for (; j > 0 && places[j - 1] > candidates[n].k; --j) places[j] = places[j - 1];
    places[j] = candidates[n].k;
  }
  if (place_count == 0) return false;
  // The first in leaf order is tested against start_time; when the walk tried it against the
  // same time, its answer stands as it was.
  const Candidate* first = nullptr;
  for (int n = 0; n < found_count && !first; ++n) {
    if (candidates[n].k == places[0]) first = &candidates[n];
  }
  if (!first || !first->from_start) return inOrder(places, place_count);
  collision.time = first->time;
  collision.normal = Vector(first->normal[0], first->normal[1], first->normal[2]);
  collision.surface = flat_tris_[static_cast<size_t>(first->k)].surface;
  collision.index = flat_tris_[static_cast<size_t>(first->k)].index;
  inOrder(places + 1, place_count - 1);
  return true;
}

}  // namespace collision
