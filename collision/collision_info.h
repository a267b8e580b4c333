// One swept move of an ellipsoid (radii x, y, x) and the target of the next test. The move is
// worked in a space where y is scaled by y_scale so that the ellipsoid becomes a sphere of
// radius radii.x; dest and src are kept scaled, start unscaled.
#pragma once

#include "collision/geometry.h"

namespace collision {

struct Collision;
class MeshCollider;

struct CollisionPlane {
  Vector normal;   // unit
  float d = 0.0f;  // a point p lies on the plane when normal . p + d = 0
};

struct CollisionInfo {
  Vector dest;            // where the move wants to end (y scaled); changed by the response
  Vector src;             // where the current pass starts (y scaled)
  Vector radii;           // as passed (z unused)
  Vector start;           // the start as passed, unscaled: where a mover goes after ten hits
  Transform scale_tform;  // identity but for the j axis (0, y_scale, 0)
  float radius = 0.0f;    // radii.x: the sphere radius in scaled space
  float y_scale_inv = 1.0f;
  float y_scale = 1.0f;
  int plane_count = 0;  // planes stored by the response, 0 to 2
  CollisionPlane planes[2];
  Line move_line;            // origin src, dir dest - src
  Vector move_dir;           // dest - src at creation; never changed
  float move_len = 0.0f;     // length the move may still cover
  float move_len_xz = 0.0f;  // horizontal length the move may still cover
  int hit_count = 0;
  float target_radius = 1.0f;                                          // target of method 1
  Box target_box{Vector(1.0f, 1.0f, 1.0f), Vector(1.0f, 1.0f, 1.0f)};  // target of method 3

  CollisionInfo(const Vector& destination, const Vector& start_, const Vector& radii_);
};

// One target by method: 1 sphere of info.target_radius around the transform's position,
// 2 the tree under the transform (no tree: no hit), 3 info.target_box in the transform's
// rotated frame (scale ignored). Any other method finds nothing.
bool hitTest(const Line& line, float radius, const Transform& transform, const MeshCollider* tree,
             int method, Collision& collision, const CollisionInfo& info);

}  // namespace collision
