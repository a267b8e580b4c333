#include "engine/collide/pick.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/camera.h"
#include "engine/collide/col_tree.h"
#include "engine/scene/entity_tform.h"
#include "engine/render/global.h"
#include "engine/resources/mesh.h"

namespace {

// The library objects every pick reuses, made on the first pick and kept for the whole run.
struct PickObjects {
  C_Vector* zero[3];
  C_CollisionInfo* info;  // carries only each target's radius and box
  C_Line* line;
  TEntityTForm placement;
  C_Collision* coll;  // the nearest hit of the pick in progress; reset at its start

  PickObjects() {
    for (auto& z : zero) z = C_CreateVecObject(0, 0, 0);
    info = C_CreateCollisionInfoObject(zero[0], zero[1], zero[2]);
    line = C_CreateLineObject(0, 0, 0, 0, 0, 0);
    coll = C_CreateCollisionObject();
  }
  ~PickObjects() {
    C_DeleteCollisionObject(coll);
    C_DeleteLineObject(line);
    C_DeleteCollisionInfoObject(info);
    for (auto z : zero) C_DeleteVecObject(z);
  }
  PickObjects(const PickObjects&) = delete;
  PickObjects& operator=(const PickObjects&) = delete;
};

PickObjects& Objects() {
  static PickObjects objects;
  return objects;
}

// The part of MayHit's margin that belongs to a sphere around c: the library's touching
// tolerance and rounding relative to the size of c.
float Slack(const float c[3]) {
  return 0.01f + std::max({std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2]), 1.0f}) * 1e-5f;
}

// False only when the segment from a by d, swept by `radius`, passes clearly outside the sphere
// of radius r around c (slack: Slack(c)): no test against what lies inside can hit then.
// Anything not a number keeps the target in. Worked without a division: where the nearest point
// lies inside the segment, its squared distance times d.d is c.c d.d - (c.d)^2, in double,
// where the products of floats are exact.
bool MayHit(const float a[3], const float d[3], float radius, const float c[3], float r,
            float slack) {
  const float ac[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const float limit = (r + std::fabs(radius)) * 1.001f + slack;
  const double dd = double(d[0]) * d[0] + double(d[1]) * d[1] + double(d[2]) * d[2];
  const double p = double(ac[0]) * d[0] + double(ac[1]) * d[1] + double(ac[2]) * d[2];
  const double cc = double(ac[0]) * ac[0] + double(ac[1]) * ac[1] + double(ac[2]) * ac[2];
  const double ll = double(limit) * limit;
  if (p <= 0) return !(cc > ll);
  if (p >= dd) {
    const double e[3] = {double(ac[0]) - d[0], double(ac[1]) - d[1], double(ac[2]) - d[2]};
    return !(e[0] * e[0] + e[1] * e[1] + e[2] * e[2] > ll);
  }
  return !(cc * dd - p * p > ll * dd);
}

// Places the tree's sphere of built vertices by the entity matrix `g` (public space) and keeps
// it with the matrix.
void Place(TColTree& ct, const float (&g)[4][4]) {
  const float pos[3] = {g[3][0], g[3][1], -g[3][2]};
  const float i[3] = {g[0][0], g[0][1], -g[0][2]}, j[3] = {g[1][0], g[1][1], -g[1][2]},
              k[3] = {-g[2][0], -g[2][1], g[2][2]};
  float c[3];
  for (int n = 0; n < 3; ++n)
    c[n] = pos[n] + i[n] * ct.bound_x + j[n] * ct.bound_y + k[n] * ct.bound_z;
  const float stretch = std::sqrt(
      std::max({i[0] * i[0] + i[1] * i[1] + i[2] * i[2], j[0] * j[0] + j[1] * j[1] + j[2] * j[2],
                k[0] * k[0] + k[1] * k[1] + k[2] * k[2]}));
  std::memcpy(ct.placed_grid, g, sizeof ct.placed_grid);
  ct.placed_x = c[0], ct.placed_y = c[1], ct.placed_z = c[2];
  ct.placed_radius = ct.bound_radius * stretch;
  ct.placed_slack = Slack(c);
  ct.placed = true;
}

std::shared_ptr<TEntity> Miss() {
  TPick::picked_ent = nullptr;
  TPick::picked_time = 1;
  return nullptr;
}

}  // namespace

std::shared_ptr<TEntity> TPick::Pick(float ax, float ay, float az, float bx, float by, float bz,
                                     float radius) {
  PickObjects& o = Objects();
  picked_time = 1;

  C_UpdateLineObject(o.line, ax, ay, az, bx - ax, by - ay, bz - az);
  C_ResetCollisionObject(o.coll);

  // One collision object for every target: a hit counts only when no later than the best so
  // far, so the nearest wins and, at equal times, the later entity in the list.
  const std::shared_ptr<TEntity>* hit = nullptr;
  const TMesh* picked_mesh = nullptr;
  const float a[3] = {ax, ay, az}, d[3] = {bx - ax, by - ay, bz - az};
  for (const auto& e : ent_list) {
    if (e->pick_mode == 0 || e->Hidden()) continue;
    const auto& g = e->mat.grid;
    const float pos[3] = {g[3][0], g[3][1], -g[3][2]};
    // Every entity that answers IsMesh is a TMesh.
    const TMesh* mesh = e->IsMesh() ? static_cast<const TMesh*>(e.get()) : nullptr;
    C_MeshCollider* tree = nullptr;
    // Only a polygon test reads the tree: a mesh picked by sphere or box never builds one.
    if (e->pick_mode == C_METHOD_POLYGON) {
      if (!mesh || !mesh->col_tree) continue;  // nothing to hit without triangles
      TColTree& ct = *mesh->col_tree;
      ct.TreeCheck(*mesh);
      tree = ct.c_col_tree;
      if (ct.bound_radius >= 0) {
        if (!ct.placed || std::memcmp(ct.placed_grid, g, sizeof ct.placed_grid) != 0) Place(ct, g);
        const float c[3] = {ct.placed_x, ct.placed_y, ct.placed_z};
        if (!MayHit(a, d, radius, c, ct.placed_radius, ct.placed_slack)) continue;
      }
    } else if (e->pick_mode == C_METHOD_SPHERE && e->radius_x >= 0) {
      if (!MayHit(a, d, radius, pos, e->radius_x, Slack(pos))) continue;
    }
    o.placement.LoadIfChanged(*e);
    if (e->pick_mode != C_METHOD_POLYGON) {
      C_UpdateCollisionInfoObject(o.info, e->radius_x, e->box_x, e->box_y, e->box_z,
                                  e->box_x + e->box_w, e->box_y + e->box_h, e->box_z + e->box_d);
    }
    if (C_Pick(o.info, o.line, radius, o.coll, o.placement.TForm(), tree, e->pick_mode) == 1) {
      hit = &e;
      picked_mesh = mesh;
    }
  }

  // The handles are replaced only when they change: a pick answered by the entity (and surface)
  // of the last one, as repeated picks mostly are, leaves their counts alone.
  if (!hit) {
    if (picked_ent) picked_ent = nullptr;
  } else {
    if (picked_ent != *hit) picked_ent = *hit;
    picked_x = C_CollisionX();
    picked_y = C_CollisionY();
    picked_z = C_CollisionZ();
    picked_nx = C_CollisionNX();
    picked_ny = C_CollisionNY();
    picked_nz = C_CollisionNZ();
    picked_time = C_CollisionTime();
    const int surface = C_CollisionSurface();
    const std::shared_ptr<TSurface>* found = nullptr;
    // As GetSurface: surfaces are numbered from 1 in the (possibly shared) list.
    if (picked_mesh && surface >= 1 && surface <= static_cast<int>(picked_mesh->surf_list->size()))
      found = &(*picked_mesh->surf_list)[static_cast<size_t>(surface - 1)];
    if (!found) {
      if (picked_surface) picked_surface = nullptr;
    } else if (picked_surface != *found) {
      picked_surface = *found;
    }
    picked_triangle = C_CollisionTriangle();
  }
  return picked_ent;
}

std::shared_ptr<TEntity> TPick::CameraPick(const TCamera& cam, float vx, float vy) {
  // The matrices and viewport are the ones kept by the camera's last render; before that there
  // is nothing to unproject through (all zeros), so the pick meets nothing.
  if (cam.viewport[2] <= 0 || cam.viewport[3] <= 0) return Miss();
  const double wx = vx;
  const double wy = static_cast<float>(TGlobal::height) - vy;
  GLdouble nx = 0, ny = 0, nz = 0, fx = 0, fy = 0, fz = 0;
  if (gluUnProject(wx, wy, 0.0, cam.mod_mat, cam.proj_mat, cam.viewport, &nx, &ny, &nz) !=
          GL_TRUE ||
      gluUnProject(wx, wy, 1.0, cam.mod_mat, cam.proj_mat, cam.viewport, &fx, &fy, &fz) !=
          GL_TRUE) {
    return Miss();
  }
  return Pick(static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(-nz),
              static_cast<float>(fx), static_cast<float>(fy), static_cast<float>(-fz), 0);
}

std::shared_ptr<TEntity> TPick::EntityPick(const TEntity& ent, float range) {
  TEntity::TFormPoint(0, 0, 0, &ent, nullptr);
  const float ax = TEntity::tformed_x, ay = TEntity::tformed_y, az = TEntity::tformed_z;
  TEntity::TFormPoint(0, 0, range, &ent, nullptr);
  return Pick(ax, ay, az, TEntity::tformed_x, TEntity::tformed_y, TEntity::tformed_z, 0);
}

std::shared_ptr<TEntity> TPick::LinePick(float x, float y, float z, float dx, float dy, float dz,
                                         float radius) {
  return Pick(x, y, z, x + dx, y + dy, z + dz, radius);
}

int TPick::EntityVisible(const TEntity& src, const TEntity& dest) {
  const float x = picked_x, y = picked_y, z = picked_z;
  const float nx = picked_nx, ny = picked_ny, nz = picked_nz;
  const float time = picked_time;
  auto ent = picked_ent;
  auto surface = picked_surface;
  const int triangle = picked_triangle;

  const auto hit = Pick(src.EntityX(1), src.EntityY(1), src.EntityZ(1), dest.EntityX(1),
                        dest.EntityY(1), dest.EntityZ(1), 0);
  const bool visible = !hit || hit.get() == &dest;

  picked_x = x, picked_y = y, picked_z = z;
  picked_nx = nx, picked_ny = ny, picked_nz = nz;
  picked_time = time;
  picked_ent = std::move(ent);
  picked_surface = std::move(surface);
  picked_triangle = triangle;
  return visible ? 1 : 0;
}

// ---- The entity and camera methods that forward here ----

std::shared_ptr<TEntity> TEntity::EntityPick(float range) const {
  return TPick::EntityPick(*this, range);
}

std::shared_ptr<TEntity> TEntity::LinePick(float x, float y, float z, float dx, float dy, float dz,
                                           float radius) const {
  return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}

int TEntity::EntityVisible(const TEntity& src, const TEntity& dest) {
  return TPick::EntityVisible(src, dest);
}

std::shared_ptr<TEntity> TCamera::CameraPick(float x, float y) const {
  return TPick::CameraPick(*this, x, y);
}
