// TPick: picking, which answers the pickable entity a ray (or a swept sphere) meets first, and
// the results of the last pick.
//
// Space: pick lines are given in the public space (z forward) and results are answered in it;
// each target's global matrix is converted for the collision library (axes (m00, m01, -m02),
// (m10, m11, -m12), (-m20, -m21, m22), position (m30, m31, -m32)).
//
// Targets: every entity of ent_list (kept by TEntity::EntityPickMode, CopyEntity and
// FreeEntity) that is not hidden (itself or an ancestor), by its pick mode: 1 a sphere of
// radius_x around its position, 2 its triangles (meshes only, through the mesh's TColTree, built
// on first need), 3 its box (box_x .. box_x + box_w and so on, in its own frame). The nearest hit
// wins; at equal times the entity later in ent_list. The obscurer flag is not consulted.
//
// Results last until the next pick: a hit sets all of them; a miss sets picked_ent null and
// picked_time 1 and leaves the others at the previous hit's values. picked_surface and
// picked_triangle come from the nearest polygon hit of the pick (a later, nearer sphere or box
// hit keeps them).
//
// Cost: every listed entity is looked at on every pick; a sphere target, or a polygon target
// whose built vertices' bounding sphere the swept line clearly misses, is passed over without a
// library call (the answer is the same). A query allocates nothing once the first pick has made
// the library objects it keeps for the whole run and each mesh's tree is built. Main thread
// only; CameraPick reads the matrices the camera kept at its last render.
#pragma once

#include <memory>

#include "collision/interface.h"
#include "engine/scene/entity.h"

class TCamera;

class TPick {
 public:
  static inline EntityList ent_list;  // entities with a non-zero pick mode (owning)

  static inline float picked_x = 0, picked_y = 0, picked_z = 0;     // contact point
  static inline float picked_nx = 0, picked_ny = 0, picked_nz = 0;  // unit normal there
  static inline float picked_time = 0;  // 0 at the line's start, 1 at its end
  static inline std::shared_ptr<TEntity> picked_ent;
  static inline std::shared_ptr<TSurface> picked_surface;  // mesh picked by polygon, else null
  static inline int picked_triangle = 0;                   // index within picked_surface
  // The results back as at launch (no pick made: nothing picked, every value 0), letting go of
  // the entity and surface last picked; for resetEngineState (engine/engine_state.h). ent_list
  // empties as its entities are freed.
  static void ResetState() {
    picked_x = picked_y = picked_z = 0;
    picked_nx = picked_ny = picked_nz = 0;
    picked_time = 0;
    picked_ent = nullptr;
    picked_surface = nullptr;
    picked_triangle = 0;
  }

  // Sweeps a sphere of `radius` (0: a ray) from a to b; answers the entity hit, or null.
  static std::shared_ptr<TEntity> Pick(float ax, float ay, float az, float bx, float by, float bz,
                                       float radius);
  // Picks along the ray under window point (vx, vy), in pixels with y down from the display's
  // top, from the near to the far plane as the camera last rendered them. A camera that has not
  // rendered yet (no matrices or viewport kept) picks nothing: null and picked_time 1.
  static std::shared_ptr<TEntity> CameraPick(const TCamera& cam, float vx, float vy);
  // From the entity's position along its own z axis for `range` units (scale applied).
  static std::shared_ptr<TEntity> EntityPick(const TEntity& ent, float range);
  // Pick(x, y, z, x + dx, y + dy, z + dz, radius).
  static std::shared_ptr<TEntity> LinePick(float x, float y, float z, float dx, float dy, float dz,
                                           float radius = 0);
  // 1 when a ray from src's global position to dest's meets nothing pickable, or meets dest
  // first; 0 when another entity (src itself included, when pickable) is hit. Every Picked...
  // result is left exactly as it was.
  static int EntityVisible(const TEntity& src, const TEntity& dest);

  static float PickedX() { return picked_x; }
  static float PickedY() { return picked_y; }
  static float PickedZ() { return picked_z; }
  static float PickedNX() { return picked_nx; }
  static float PickedNY() { return picked_ny; }
  static float PickedNZ() { return picked_nz; }
  static float PickedTime() { return picked_time; }
  static std::shared_ptr<TEntity> PickedEntity() { return picked_ent; }
  static std::shared_ptr<TSurface> PickedSurface() { return picked_surface; }
  static int PickedTriangle() { return picked_triangle; }
};
