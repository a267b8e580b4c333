/*
 * Drives one swept move of an ellipsoid through a C interface: create the move, set a target's
 * sphere radius or box, detect hits target by target, then respond to the nearest hit and finish.
 * Detection works in the y-scaled space kept by CollisionInfo and dispatches by method to the
 * sphere, mesh-tree or box test. Every accepted hit is copied into the shared col_ results. Each
 * response pulls the mover back just short of the hit plane and aims dest along that plane, or
 * along its crease with the plane before. It then hands back a new move_line for the next pass.
 * C_CollisionFinal then unscales dest into col_pos, or gives back the start after ten hits.
 */
#include "collision/collision_info.h"

#include <cmath>
#include <memory>

#include "collision/collision.h"
#include "collision/interface.h"
#include "collision/mesh_collider.h"
#include "collision/results.h"

namespace collision {

namespace {

// Two hit normals whose |dot| reaches this count as parallel, so no crease between them is sought.
constexpr float parallel_limit = 0.999999f;
// A slide no longer than this ends the move instead of starting another pass.
constexpr float smallest_slide = 0.000001f;

float horizontalLength(const Vector& v) { return Vector(v.x, 0.0f, v.z).length(); }

}  // namespace

// Example: radii (2, 4, 2) give y_scale 0.5 and y_scale_inv 2. A src.y of 10 becomes 5, and the
// ellipsoid's y half-axis 4 becomes 2, the sphere radius; start keeps 10.
CollisionInfo::CollisionInfo(const Vector& destination, const Vector& start_, const Vector& radii_)
    : dest(destination), src(start_), radii(radii_), start(start_), radius(radii_.x) {
  // A radius that is zero, negative or not finite would make the scale or its inverse infinite
  // and every position NaN: such a mover is treated as a sphere of radius radii.x.
  if (radii.x != radii.y && radii.x > 0.0f && radii.y > 0.0f && std::isfinite(radii.x) &&
      std::isfinite(radii.y)) {
    y_scale = radii.x / radii.y;
    y_scale_inv = 1.0f / y_scale;
    dest.y *= y_scale;
    src.y *= y_scale;
  }
  scale_tform.mat.j = Vector(0.0f, y_scale, 0.0f);
  move_line = Line(src, dest - src);
  move_dir = dest - src;
  move_len = move_dir.length();
  move_len_xz = horizontalLength(move_dir);
}

bool hitTest(const Line& line, float radius, const Transform& transform, const MeshCollider* tree,
             int method, Collision& collision, const CollisionInfo& info) {
  switch (method) {
    case C_METHOD_SPHERE:
      return collision.sphereCollide(line, radius, transform.pos, info.target_radius);
    case C_METHOD_POLYGON:
      return tree && tree->collide(line, radius, transform, collision);
    case C_METHOD_BOX: {
      // The box is tested in a frame built from the transform's normalized axes, with its
      // transpose as the inverse. The hit normal is rotated back afterwards. Both temporaries come
      // from the pools.
      Matrix& rot = Matrix::alloc_tmp();
      rot = Matrix(transform.mat.i.normalized(), transform.mat.j.normalized(),
                   transform.mat.k.normalized());
      Transform& inv = Transform::alloc_tmp();
      inv.mat = rot.transposed();
      inv.pos = -(inv.mat * transform.pos);
      const Vector local_origin = inv * line.origin;
      const Line local(local_origin, inv * (line.origin + line.dir) - local_origin);
      if (!collision.boxCollide(local, radius, info.target_box)) return false;
      collision.normal = rot * collision.normal;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace collision

using namespace collision;

namespace {

void publishHit(const Collision& coll) {
  col_time = coll.time;
  col_normal = coll.normal;
  col_surface = coll.surface;
  col_index = coll.index;
}

}  // namespace

extern "C" {

// Tests any given line in unscaled space, apart from the stored move. col_coords gets the contact
// point: the centre at the hit time moved radius against the normal.
int C_Pick(CollisionInfo* info, Line* line, float radius, Collision* coll, Transform* tform,
           MeshCollider* tree, int method) {
  if (!info || !line || !coll || !tform) return 0;
  if (!hitTest(*line, radius, *tform, tree, method, *coll, *info)) return 0;
  publishHit(*coll);
  col_coords = line->at(coll->time) - coll->normal * radius;
  return 1;
}

// Missing arguments count as the zero vector, and a zero radius keeps y_scale at 1. The caller
// owns the result until C_DeleteCollisionInfoObject.
CollisionInfo* C_CreateCollisionInfoObject(Vector* destination, Vector* start, Vector* radii) {
  const Vector zero;
  return std::make_unique<CollisionInfo>(destination ? *destination : zero, start ? *start : zero,
                                         radii ? *radii : zero)
      .release();
}

void C_UpdateCollisionInfoObject(CollisionInfo* info, float radius, float x0, float y0, float z0,
                                 float x1, float y1, float z1) {
  if (!info) return;
  info->target_radius = radius;
  info->target_box = Box(Vector(x0, y0, z0), Vector(x1, y1, z1));
}

void C_DeleteCollisionInfoObject(CollisionInfo* info) {
  std::unique_ptr<CollisionInfo> owned(info);
}

int C_CollisionDetect(CollisionInfo* info, Collision* coll, Transform* tform, MeshCollider* tree,
                      int method) {
  if (!info || !coll || !tform) return 0;
  const Transform* target = tform;
  if (info->y_scale != 1.0f) {
    // Squash the target into the mover's scaled space.
    Transform& scaled = Transform::alloc_tmp();
    // The scaling is applied after the target's own transform, so the target lands where the
    // scaled mover sees it. The temporary stays valid until 64 more are handed out.
    scaled = info->scale_tform * *tform;
    target = &scaled;
  }
  if (!hitTest(info->move_line, info->radius, *target, tree, method, *coll, *info)) return 0;
  publishHit(*coll);
  return 1;
}

int C_CollisionResponse(CollisionInfo* info, Collision* coll, int response) {
  if (!info || !coll) return 0;
  const Vector o = info->move_line.origin;
  const Vector d = info->move_line.dir;
  const Vector n = coll->normal;
  const float t = coll->time;

  col_coords = info->move_line.at(t) - n * info->radius;
  col_coords.y /= info->y_scale;

  // The tenth response gives up; C_CollisionFinal then sees hit_count above 9 and returns the
  // start.
  if (++info->hit_count == 10) return 0;

  // Plane of the hit, pushed back so that the mover stops just short of it.
  const float plane_d = -n.dot(info->move_line.at(t)) - COLLISION_EPSILON;
  // Since n faces against d, t_stop lies before t, and at or below 0 the mover stays at src.
  // Example: a move_len of 10 and a t_stop of 0.4 leave 6 to cover.
  const float t_stop = -(n.dot(o) + plane_d) / n.dot(d);
  coll->time = t_stop;
  // A collision that holds no hit (normal not against the move) gives no finite stop time.
  if (t_stop > 0.0f && std::isfinite(t_stop)) {
    info->src = o + d * t_stop;
    info->move_len *= 1.0f - t_stop;
    info->move_len_xz *= 1.0f - t_stop;
  }

  auto finish = [info] {
    info->dest = info->src;
    return 0;
  };
  if (response == C_RESPONSE_STOP) return finish();

  // Slide target: dest projected onto the hit plane, kept off the planes hit before.
  const Vector nv = info->dest - n * (n.dot(info->dest) + plane_d);
  if (info->plane_count == 0) {
    info->dest = nv;
  } else if (info->plane_count == 1) {
    // With one earlier plane, the projected target is kept when it lies on that plane's front
    // side, and the earlier plane is then dropped.
    const Vector k = info->planes[0].normal;
    const float h = info->planes[0].d;
    if (k.dot(nv) + h >= 0.0f) {
      info->dest = nv;
      info->plane_count = 0;
    } else if (std::fabs(n.dot(k)) >= parallel_limit) {
      // Two facing walls: no way on. The mover goes back to its start.
      info->hit_count = 10;
      return 0;
    } else {
      // Slide along the crease of the two planes.
      const Vector c = n.cross(k).normalized();
      // q is a point on the pushed hit plane, and across runs in that plane square to the crease.
      // s moves q along across onto the earlier plane, giving x on both planes; dest is then
      // projected onto the crease through x.
      Vector q = -n * plane_d;
      q = q - n * (n.dot(q) + plane_d);
      const Vector across = n.cross(c);
      const float s = -(k.dot(q) + h) / k.dot(across);
      const Vector x = q + across * s;
      info->dest = x + c * ((info->dest - x).dot(c) / c.dot(c));
    }
  } else {
    // Two planes are stored only after a crease slide. Here either both are cleared or the move
    // stops, so the store index never passes 1.
    const bool clear = info->planes[0].normal.dot(nv) + info->planes[0].d >= 0.0f &&
                       info->planes[1].normal.dot(nv) + info->planes[1].d >= 0.0f;
    if (!clear) return finish();
    info->dest = nv;
    info->plane_count = 0;
  }

  Vector delta = info->dest - info->src;
  // The slide turned back against the first direction of the move.
  if (delta.dot(info->move_dir) <= 0.0f) return finish();

  if (response == C_RESPONSE_SLIDE) {
    const float len = delta.length();
    if (len <= smallest_slide) return finish();
    // Caps the slide at the length left: a slide of 8 with 6 left is scaled by 0.75.
    if (len > info->move_len) delta = delta * (info->move_len / len);
  } else if (response == C_RESPONSE_SLIDE_XZ) {
    const float h = horizontalLength(delta);
    if (h <= smallest_slide) return finish();
    if (h > info->move_len_xz) delta = delta * (info->move_len_xz / h);
  }

  // Returning 1 leaves move_line ready for another detection pass, with this hit plane stored for
  // the next response.
  info->move_line = Line(info->src, delta);
  info->dest = info->src + delta;
  info->planes[info->plane_count] = {n, plane_d};
  ++info->plane_count;
  return 1;
}

int C_CollisionFinal(CollisionInfo* info) {
  // Without any response there is no hit and nothing to publish.
  if (!info || info->hit_count == 0) return 0;
  if (info->hit_count > 9) {
    col_pos = info->start;
  } else {
    // Multiplying by y_scale_inv undoes the constructor's y scaling.
    info->dest.y *= info->y_scale_inv;
    col_pos = info->dest;
  }
  return 1;
}

}  // extern "C"
