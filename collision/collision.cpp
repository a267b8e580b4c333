#include "collision/collision.h"

#include <cmath>

namespace collision {

namespace {

// Smaller root of a t^2 + b t + c = 0 (roots in double precision, rounded to float). False when
// a = 0, the discriminant is negative, or the smaller root is later than best.
bool smallerRoot(float a, float b, float c, float best, float& t) {
  if (a == 0.0f) return false;
  const float disc = b * b - 4.0f * a * c;
  if (disc < 0.0f) return false;
  const double root = std::sqrt(static_cast<double>(disc));
  const float t1 = static_cast<float>((-b + root) / (2.0 * a));
  const float t2 = static_cast<float>((-b - root) / (2.0 * a));
  t = t1 < t2 ? t1 : t2;
  return !(t > best);
}

// Unit normal of the plane through an edge from start to end that contains the face normal n,
// pointing into the face.
Vector edgeNormal(const Vector& n, const Vector& start, const Vector& end) {
  return n.cross(end - start).normalized();
}

bool inside(const Vector& edge_normal, const Vector& start, const Vector& p) {
  return edge_normal.dot(p) + -edge_normal.dot(start) >= 0.0f;
}

}  // namespace

bool Collision::update(const Line& line, float t, const Vector& n, float radius,
                       bool start_touches) {
  // A non-finite time or normal comes from degenerate input; accepting it would turn the
  // caller's positions into NaN.
  if (!std::isfinite(t)) return false;
  if (t > time) return false;
  const float dn = line.dir.dot(n);
  if (!(dn < 0.0f)) return false;
  if (-t * dn < -COLLISION_EPSILON) return false;
  // A move that grazes a target at a shallow angle passes the test above even when the contact
  // lies a whole move behind the start, where the sphere never touched it during this move:
  // such a phantom would stop or deflect the mover. A hit before the start counts only while
  // the start sphere still reaches the target, so a mover that starts touching it (within the
  // tolerance) is still caught, however shallow its angle.
  if (t < 0.0f && !start_touches &&
      (line.dir * t - n * radius).length() > radius + COLLISION_EPSILON) {
    return false;
  }
  time = t;
  normal = n;
  return true;
}

bool Collision::sphereCollide(const Line& line, float radius, const Vector& centre,
                              float target_radius) {
  const Vector e = line.origin - centre;
  const float a = line.dir.dot(line.dir);
  const float b = 2.0f * line.dir.dot(e);
  const float rr = radius + target_radius;
  const float c = e.dot(e) - rr * rr;
  float t;
  if (!smallerRoot(a, b, c, time, t)) return false;
  return update(line, t, (e + line.dir * t).normalized(), radius,
                e.length() <= rr + COLLISION_EPSILON);
}

bool Collision::triangleCollide(const Line& line, float radius, const Vector& a, const Vector& b,
                                const Vector& c, float* plane_time) {
  const Vector n = (b - a).cross(c - a).normalized();
  if (!n.finite()) return false;
  const float dist = -n.dot(a);

  // One-sided: only a sphere moving against the normal can touch the front.
  const float s = n.dot(line.dir);
  if (!(s < 0.0f)) return false;

  const float t = (radius - n.dot(line.origin) - dist) / s;
  if (t > time) return false;
  if (plane_time) *plane_time = t;

  // Edge planes are built only as far as needed: a ray stops at the first one it lies outside.
  const Vector p = line.at(t);
  const Vector m0 = edgeNormal(n, a, b);
  const bool in0 = inside(m0, a, p);
  if (!in0 && !(radius > 0.0f)) return false;
  const Vector m1 = edgeNormal(n, b, c);
  const bool in1 = in0 && inside(m1, b, p);
  if (!in1 && !(radius > 0.0f)) return false;
  const Vector m2 = edgeNormal(n, c, a);
  if (in1 && inside(m2, c, p)) {
    // Before the start, the start centre itself over the face means the start sphere touches it.
    const Vector& o = line.origin;
    return update(line, t, n, radius,
                  t < 0.0f && inside(m0, a, o) && inside(m1, b, o) && inside(m2, c, o));
  }

  if (!(radius > 0.0f)) return false;
  bool hit = edgeTest(a, b, n, m0, line, radius, *this);
  hit = edgeTest(b, c, n, m1, line, radius, *this) || hit;
  hit = edgeTest(c, a, n, m2, line, radius, *this) || hit;
  return hit;
}

bool edgeTest(const Vector& a, const Vector& b, const Vector& face_normal,
              const Vector& edge_normal, const Line& line, float radius, Collision& collision) {
  // Frame: x across the edge (into the face), y along the edge, z along the face normal.
  Matrix& frame = Matrix::alloc_tmp();
  frame = Matrix(edge_normal, (b - a).normalized(), face_normal);
  const Vector rel = line.origin - a;
  const Vector ls(frame.i.dot(rel), frame.j.dot(rel), frame.k.dot(rel));
  const Vector ld(frame.i.dot(line.dir), frame.j.dot(line.dir), frame.k.dot(line.dir));

  // Infinite cylinder of the sphere's radius around the edge.
  float t;
  if (!smallerRoot(ld.x * ld.x + ld.z * ld.z, 2.0f * (ls.x * ld.x + ls.z * ld.z),
                   ls.x * ls.x + ls.z * ls.z - radius * radius, collision.time, t)) {
    return false;
  }
  const float y = t * ld.y + rel.dot(frame.j);
  const float length = (b - a).length();
  // Past the far end: the next edge's corner test covers that corner.
  if (y > length) return false;

  Vector local;
  bool start_touches = false;
  if (y >= 0.0f) {
    local = Vector(ls.x + ld.x * t, 0.0f, ls.z + ld.z * t);
    // The start sphere within reach of the edge itself (not only of its line).
    const float reach = radius + COLLISION_EPSILON;
    start_touches = ls.y >= 0.0f && ls.y <= length && ls.x * ls.x + ls.z * ls.z <= reach * reach;
  } else {
    // Before the near end: the corner a itself.
    if (!smallerRoot(ld.dot(ld), 2.0f * ls.dot(ld), ls.dot(ls) - radius * radius, collision.time,
                     t)) {
      return false;
    }
    local = ls + ld * t;
  }
  const Vector n = (frame.i * local.x + frame.j * local.y + frame.k * local.z).normalized();
  // At a corner the contact point is the corner itself, which update measures from the start.
  return collision.update(line, t, n, radius, start_touches);
}

bool Collision::boxCollide(const Line& line, float radius, const Box& box) {
  static constexpr int faces[6][4] = {{2, 3, 1, 0}, {3, 7, 5, 1}, {7, 6, 4, 5},
                                      {6, 2, 0, 4}, {6, 7, 3, 2}, {0, 1, 5, 4}};
  bool hit = false;
  for (const auto& face : faces) {
    const Vector q[4] = {box.corner(face[0]), box.corner(face[1]), box.corner(face[2]),
                         box.corner(face[3])};
    const Vector n = (q[1] - q[0]).cross(q[2] - q[0]).normalized();
    const float dist = -n.dot(q[0]);
    const float s = n.dot(line.dir);
    if (s >= 0.0f) continue;
    const float t = (radius - n.dot(line.origin) - dist) / s;
    // The sphere cannot reach the box before it has passed every front face's plane. A hit
    // already accepted from an earlier face stays accepted (the answer must match what this
    // collision now holds).
    if (t > time) return hit;
    const Vector p = line.at(t);
    Vector m[4];
    bool in = true;
    for (int e = 0; e < 4; ++e) {
      m[e] = edgeNormal(n, q[e], q[(e + 1) % 4]);
      in = in && inside(m[e], q[e], p);
    }
    if (in) {
      bool start_touches = t < 0.0f;
      for (int e = 0; e < 4; ++e) start_touches = start_touches && inside(m[e], q[e], line.origin);
      hit = update(line, t, n, radius, start_touches) || hit;
    } else if (radius > 0.0f) {
      for (int e = 0; e < 4; ++e)
        hit = edgeTest(q[e], q[(e + 1) % 4], n, m[e], line, radius, *this) || hit;
    }
  }
  return hit;
}

}  // namespace collision
