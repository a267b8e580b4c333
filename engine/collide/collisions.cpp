#include "engine/collide/collisions.h"

#include "collision/interface.h"
#include "engine/collide/col_tree.h"
#include "engine/collide/collision_pair.h"
#include "engine/scene/entity_tform.h"
#include "engine/resources/mesh.h"
#include "engine/collide/pick.h"

namespace {

// The library objects every update reuses, made on the first update and kept for the run.
struct MoveObjects {
  C_Vector* new_pos;
  C_Vector* old_pos;
  C_Vector* radii;
  TEntityTForm placement;
  C_Collision* coll;  // the nearest hit of the pass in progress; reset at each pass

  MoveObjects() {
    new_pos = C_CreateVecObject(0, 0, 0);
    old_pos = C_CreateVecObject(0, 0, 0);
    radii = C_CreateVecObject(0, 0, 0);
    coll = C_CreateCollisionObject();
  }
  ~MoveObjects() {
    C_DeleteCollisionObject(coll);
    C_DeleteVecObject(radii);
    C_DeleteVecObject(old_pos);
    C_DeleteVecObject(new_pos);
  }
  MoveObjects(const MoveObjects&) = delete;
  MoveObjects& operator=(const MoveObjects&) = delete;
};

MoveObjects& Objects() {
  static MoveObjects objects;
  return objects;
}

// Tests the mover, walked in the list of type `type`, against every target of the rules for that
// type with one collision object; answers the entity of the nearest hit (null for none) and sets
// `response` to its rule's.
TEntity* Pass(MoveObjects& o, TEntity& e, int type, C_CollisionInfo* info, int& response) {
  TEntity* hit = nullptr;
  for (const TCollisionPair& rule : TCollisionPair::list) {
    if (rule.src_type != type) continue;
    if (rule.des_type < 0 || rule.des_type >= TCollisionPair::kTypes) continue;
    for (const auto& t : TCollisionPair::ent_lists[rule.des_type]) {
      if (t.get() == &e || t->Hidden() || QuickCheck(e, *t) == 0) continue;
      o.placement.Load(*t);
      if (rule.col_method != C_METHOD_POLYGON) {
        C_UpdateCollisionInfoObject(info, t->radius_x, t->box_x, t->box_y, t->box_z,
                                    t->box_x + t->box_w, t->box_y + t->box_h, t->box_z + t->box_d);
      }
      // Only a polygon test reads a tree: a mesh met as a sphere or box never builds one.
      C_MeshCollider* tree = nullptr;
      auto* mesh = t->IsMesh() ? dynamic_cast<TMesh*>(t.get()) : nullptr;
      if (rule.col_method == C_METHOD_POLYGON && mesh && mesh->col_tree) {
        mesh->col_tree->TreeCheck(*mesh);
        tree = mesh->col_tree->c_col_tree;
      }
      if (C_CollisionDetect(info, o.coll, o.placement.TForm(), tree, rule.col_method) == 1) {
        hit = t.get();
        response = rule.response;
      }
    }
  }
  return hit;
}

void RecordImpact(TEntity& e, TEntity& hit) {
  TCollisionImpact impact;
  impact.x = C_CollisionX(), impact.y = C_CollisionY(), impact.z = C_CollisionZ();
  impact.nx = C_CollisionNX(), impact.ny = C_CollisionNY(), impact.nz = C_CollisionNZ();
  impact.time = C_CollisionTime();
  impact.ent = hit.shared_from_this();
  if (auto* mesh = dynamic_cast<TMesh*>(&hit)) impact.surf = mesh->GetSurface(C_CollisionSurface());
  impact.tri = C_CollisionTriangle();
  e.collision.push_back(std::move(impact));
  ++e.no_collisions;
}

void UpdateMover(MoveObjects& o, TEntity& e, int type) {
  e.no_collisions = 0;
  e.collision.clear();
  if (e.Hidden()) return;  // keeps its old position for the next shown update
  C_UpdateVecObject(o.new_pos, e.EntityX(1), e.EntityY(1), e.EntityZ(1));
  C_UpdateVecObject(o.old_pos, e.old_x, e.old_y, e.old_z);
  C_UpdateVecObject(o.radii, e.radius_x, e.radius_y, e.radius_x);
  C_CollisionInfo* info = C_CreateCollisionInfoObject(o.new_pos, o.old_pos, o.radii);
  int response = 0;
  for (;;) {
    C_ResetCollisionObject(o.coll);
    TEntity* hit = Pass(o, e, type, info, response);
    if (!hit) break;
    const int more = C_CollisionResponse(info, o.coll, response);
    RecordImpact(e, *hit);
    if (more != 1) break;
  }
  if (C_CollisionFinal(info) == 1) {
    e.PositionEntity(C_CollisionPosX(), C_CollisionPosY(), C_CollisionPosZ(), 1);
  }
  C_DeleteCollisionInfoObject(info);
  e.old_x = e.EntityX(1), e.old_y = e.EntityY(1), e.old_z = e.EntityZ(1);
}

}  // namespace

int QuickCheck(const TEntity& ent, const TEntity& /*ent2*/) {
  return (ent.EntityX(1) != ent.old_x || ent.EntityY(1) != ent.old_y || ent.EntityZ(1) != ent.old_z)
             ? 1
             : 0;
}

void UpdateCollisions() {
  MoveObjects& o = Objects();
  for (int type = 0; type < TCollisionPair::kTypes; ++type) {
    // Moving an entity changes no type list, so the walk is safe.
    for (const auto& e : TCollisionPair::ent_lists[type]) UpdateMover(o, *e, type);
  }
}
