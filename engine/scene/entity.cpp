/*
 * Keeps TEntity's scene tree, engine-list memberships and global matrices, and answers transforms
 * and queries in public space. A transform writes the local fields (with z and pitch negated),
 * then Rebuild composes mat from the parent's mat, and UpdateChildren carries the change down the
 * subtree, so every global query can read mat directly. An entity joins and leaves entity_list,
 * the collision-type lists and the pick list through Register or CopyBaseFrom at creation,
 * EntityType and EntityPickMode on change, and FreeEntity at the end; a freed entity joins nothing
 * again. TFormPoint, TFormVector and TFormNormal share one file-level scratch matrix and write the
 * static tformed_x/y/z, so each call overwrites the last answer. The animation members keep only
 * frame ranges and state, and posing goes through the animate_mesh hook.
 */
#include "engine/scene/entity.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angles.h"
#include "engine/collide/collision_pair.h"
#include "engine/collide/pick.h"

namespace {

// Treats anything within 0.0001 of zero as zero, so rounding residue in a matrix entry does not
// sway the angles read from it.
float Snap(float v) { return (v > -0.0001f && v < 0.0001f) ? 0.0f : v; }

// The one scratch matrix of TFormPoint, TFormVector and TFormNormal.
TMatrix tform_scratch;

// Moves the scratch by (x, y, z) (public space) along its axes and reads its translation row
// back into (x, y, z).
void TakeThrough(TMatrix& s, float& x, float& y, float& z) {
  // Translate composes on the right, so the translation row becomes the point carried through s. z
  // is negated on the way in and again on the way out, between public and matrix space.
  s.Translate(x, y, -z);
  x = s.grid[3][0], y = s.grid[3][1], z = -s.grid[3][2];
}

// scratch = the inverse of `dest`'s global transform, built from the local values of `dest` and
// each ancestor up to the root, in that order; the positions are left out for directions.
void LoadIntoSpace(TMatrix& s, const TEntity* dest, bool with_position) {
  s.LoadIdentity();
  for (const TEntity* e = dest; e; e = e->parent) {
    // Undoes the local T x Ry x Rx x Rz x S in reverse order (scale, roll, pitch, yaw, then
    // position), starting at dest and moving up to the root. This builds inverse(root ... dest),
    // since inv(AB) = inv(B) inv(A). The stored px..pz are already in matrix space, so they are
    // negated as they stand.
    s.Scale(1.0f / e->sx, 1.0f / e->sy, 1.0f / e->sz);
    s.RotateRoll(-e->rz);
    s.RotatePitch(-e->rx);
    s.RotateYaw(-e->ry);
    if (with_position) s.Translate(-e->px, -e->py, -e->pz);
  }
}

// TFormPoint (is_point) and TFormVector: from `source`'s space to world (a direction takes the
// source matrix without its translation), then from world into `dest`'s space.
void TForm(float x, float y, float z, const TEntity* source, const TEntity* dest, bool is_point) {
  TMatrix& s = tform_scratch;
  if (source) {
    s = source->mat;
    // A direction drops the translation row and the projective column, so only rotation and scale
    // apply. For example, TFormVector of (0, 0, 1) from an unrotated, unscaled entity at (5, 0, 0)
    // gives (0, 0, 1), whereas TFormPoint would give (5, 0, 1).
    if (!is_point) {
      s.grid[3][0] = s.grid[3][1] = s.grid[3][2] = 0;
      s.grid[0][3] = s.grid[1][3] = s.grid[2][3] = 0;
      s.grid[3][3] = 1;
    }
    TakeThrough(s, x, y, z);
  }
  // A null dest leaves the point in world space, and a null source takes the input as world
  // already.
  if (dest) {
    LoadIntoSpace(s, dest, is_point);
    TakeThrough(s, x, y, z);
  }
  TEntity::tformed_x = x, TEntity::tformed_y = y, TEntity::tformed_z = z;
}

}  // namespace

std::shared_ptr<TBrush> TBrush::GetEntityBrush(const std::shared_ptr<TEntity>& entity) {
  return entity ? entity->brush.Copy() : nullptr;
}

// ---- Life, lists and tree ----

void TEntity::FreeEntity() {
  if (freed_) return;
  const auto self = shared_from_this();  // the lists below may hold the last references
  // The flag is set before unlinking, so a re-entrant call (for example, through a child that
  // reaches back) returns at once.
  freed_ = true;
  entity_slot.Remove();
  // Every collision-type list that holds the entity, not only its current type's: a change
  // between two non-zero types keeps the old membership.
  for (auto& [type, it] : type_slots) TCollisionPair::ent_lists[type].erase(it);
  type_slots.clear();
  pick_slot.Remove();
  if (parent) {
    child_slot.Remove();
    parent = nullptr;
  }
  const EntityList children = child_list;  // each child leaves child_list as it is freed
  for (const auto& child : children) child->FreeEntity();
}

void TEntity::Register(const std::shared_ptr<TEntity>& new_parent) {
  // The order matters: AddParent first, so that Rebuild composes from the parent's mat and the
  // entity is already in the child list when it is listed.
  AddParent(new_parent);
  EntityListAdd(entity_list, entity_slot);
  Rebuild();
}

void TEntity::AddParent(const std::shared_ptr<TEntity>& p) {
  // A freed entity takes no parent and a freed parent takes no children: they stay out of the
  // engine's lists.
  if (freed_ || !p || p->freed_) {
    parent = nullptr;
    return;
  }
  parent = p.get();
  // mat starts as the parent's, so that a following UpdateMat(0) composes the local transform onto
  // it.
  mat = p->mat;
  child_slot.Append(p->child_list, shared_from_this());
}

void TEntity::EntityListAdd(EntityList& list, ListSlot<TEntity>& slot) {
  if (freed_) return;
  auto self = shared_from_this();
  // Positive orders walk forward past every entry with a higher positive order and insert before
  // equals. For example, order 2 into [5, 2, 0, -1] gives [5, 2(new), 2, 0, -1], so the newest
  // comes first among equal positive orders.
  if (order >= 1) {
    auto it = list.begin();
    while (it != list.end() && (*it)->order > order && (*it)->order >= 1) ++it;
    slot.InsertBefore(list, it, std::move(self));
  } else {
    // Order 0 or negative walks back from the end only past negatives lower than itself. For
    // example, -1 into [3, 0, -1, -2] lands after the old -1 and before -2. Order 0 lands after
    // every non-negative entry, so creation order is kept.
    auto it = list.end();
    while (it != list.begin()) {
      const auto& prev = *std::prev(it);
      if (prev->order >= order || prev->order >= 0) break;
      --it;
    }
    slot.InsertBefore(list, it, std::move(self));
  }
}

void TEntity::CopyChildrenFrom(const TEntity& src) {
  const auto self = shared_from_this();
  const EntityList children = src.child_list;  // copying under src itself grows its list
  for (const auto& child : children) child->CopyEntity(self);
}

void TEntity::CopyBaseFrom(const TEntity& src, const std::shared_ptr<TEntity>& new_parent,
                           bool join_engine_lists) {
  // Listed with order 0, like every new entity: the order is copied below, so entity_list keeps
  // creation places. (A camera copy joins cam_list after this, by the order it copied.)
  AddParent(new_parent);
  EntityListAdd(entity_list, entity_slot);
  // The iterator that insert returns is kept in type_slots, so FreeEntity and EntityType can erase
  // the entry without searching the list.
  if (join_engine_lists && src.collision_type != 0) {
    auto& list = TCollisionPair::ent_lists[src.collision_type];
    type_slots.emplace_back(src.collision_type, list.insert(list.end(), shared_from_this()));
  }
  if (join_engine_lists && src.pick_mode != 0)
    pick_slot.Append(TPick::ent_list, shared_from_this());
  // Without a parent, the copy takes src's global matrix as it stands. Under a parent, src's
  // global matrix is composed onto the parent's. The locals copied below are not used to rebuild
  // it here.
  if (parent) {
    mat = parent->mat;
  } else {
    mat.LoadIdentity();
  }
  mat.Multiply(src.mat);
  px = src.px, py = src.py, pz = src.pz;
  sx = src.sx, sy = src.sy, sz = src.sz;
  rx = src.rx, ry = src.ry, rz = src.rz;
  qw = src.qw, qx = src.qx, qy = src.qy, qz = src.qz;
  name = src.name;
  class_name = src.class_name;
  order = src.order;
  // The copy is shown even when src was hidden.
  hide = 0;
  // A copy outside the pick and collision lists (a bone) keeps a new entity's settings for them:
  // a type or pick mode without the list membership could never join the list later.
  if (join_engine_lists) {
    collision_type = src.collision_type;
    cull_radius = src.cull_radius;
    radius_x = src.radius_x, radius_y = src.radius_y;
    box_x = src.box_x, box_y = src.box_y, box_z = src.box_z;
    box_w = src.box_w, box_h = src.box_h, box_d = src.box_d;
    pick_mode = src.pick_mode;
    obscurer = src.obscurer;
  }
  // The children were copied before this matrix existed: give them their place under it.
  if (!child_list.empty()) UpdateChildren(*this);
}

void TEntity::EntityParent(const std::shared_ptr<TEntity>& p_in, int global) {
  if (freed_) return;
  // A freed parent counts as none, so the entity is detached instead.
  std::shared_ptr<TEntity> p = (p_in && !p_in->freed_) ? p_in : nullptr;
  // Parenting to itself or to one of its own descendants would make a loop: ignored.
  for (const TEntity* a = p.get(); a; a = a->parent)
    if (a == this) return;
  // The global values are read from mat before unlinking, because detaching makes the following
  // UpdateMat rebuild mat.
  const float gx = EntityX(1), gy = EntityY(1), gz = EntityZ(1);
  const float gpitch = EntityPitch(1), gyaw = EntityYaw(1), groll = EntityRoll(1);
  const float gsx = EntityScaleX(1), gsy = EntityScaleY(1), gsz = EntityScaleZ(1);
  const auto self = shared_from_this();
  if (parent) {
    child_slot.Remove();
    parent = nullptr;
  }
  // The world values become the locals (pz = -z and rx = -pitch, as stored). With no new parent,
  // the entity therefore stays where it was in the world. With global 0 under a parent, the same
  // numbers count as parent-relative, so the entity moves with the parent.
  px = gx, py = gy, pz = -gz;
  rx = -gpitch, ry = gyaw, rz = groll;
  sx = gsx, sy = gsy, sz = gsz;
  if (!p) {
    UpdateMat(1);
  } else {
    AddParent(p);
    if (global == 1) {
      PositionEntity(gx, gy, gz, 1);
      RotateEntity(gpitch, gyaw, groll, 1);
      ScaleEntity(gsx, gsy, gsz, 1);
    } else {
      UpdateMat(0);
    }
  }
  // The UpdateMat paths do not reach the descendants. The global path has already updated them
  // through Rebuild, but repeating that is harmless.
  if (!child_list.empty()) UpdateChildren(*this);
}

std::shared_ptr<TEntity> TEntity::GetParent() const {
  return parent ? parent->shared_from_this() : nullptr;
}

std::shared_ptr<TEntity> TEntity::GetChild(int n) const {
  if (n < 1 || n > CountChildren()) return nullptr;
  // A linear walk: child_list is a std::list.
  return *std::next(child_list.begin(), n - 1);
}

std::shared_ptr<TEntity> TEntity::FindChild(const std::string& child_name) const {
  for (const auto& child : child_list) {
    // Depth-first: a child is compared before its own subtree, and the first name that matches
    // wins.
    if (child->EntityName() == child_name) return child;
    if (auto found = child->FindChild(child_name)) return found;
  }
  return nullptr;
}

int TEntity::CountAllChildren(const TEntity& entity, int count) {
  // Each child adds one and then its own subtree. For a root with child A, and A with two
  // children, the count is 1 (A), then 2, then 3.
  for (const auto& child : entity.child_list) count = CountAllChildren(*child, count + 1);
  return count;
}

std::shared_ptr<TEntity> TEntity::GetChildFromAll(int n, int& count, const TEntity* entity) const {
  if (!entity) entity = this;
  for (const auto& child : entity->child_list) {
    // count is shared through every level by reference and must start at 0. For root→A→B, n = 1
    // answers A and n = 2 answers B.
    if (++count == n) return child;
    if (auto found = GetChildFromAll(n, count, child.get())) return found;
  }
  return nullptr;
}

// ---- Matrices ----

void TEntity::UpdateMat(int load_identity) {
  // With load_identity other than 1, mat must already hold the parent's mat, as Rebuild and
  // UpdateChildren put it there. pz is already in matrix space.
  if (load_identity == 1) mat.LoadIdentity();
  mat.Translate(px, py, pz);
  mat.Rotate(rx, ry, rz);
  mat.Scale(sx, sy, sz);
}

void TEntity::UpdateChildren(TEntity& entity) {
  for (const auto& child : entity.child_list) {
    // Each child is rebuilt from its own locals onto the new parent mat, before its own children,
    // so every level reads an up-to-date parent.
    child->mat = entity.mat;
    child->UpdateMat(0);
    UpdateChildren(*child);
  }
}

void TEntity::Rebuild(bool children_always) {
  if (parent) {
    mat = parent->mat;
    UpdateMat(0);
  } else {
    UpdateMat(1);
  }
  if (children_always || !child_list.empty()) UpdateChildren(*this);
}

// ---- Transforms ----

void TEntity::PositionEntity(float x, float y, float z, int global) {
  px = x, py = y, pz = -z;
  // The world point goes into the parent's space through the parent's inverse scale and rotations.
  // Pitch is undone with a plain +pitch because rx stores -pitch. For example, with an unrotated,
  // unscaled parent at (10, 0, 0), PositionEntity(12, 0, 0, 1) sets px = 2. grid[3][2] is already
  // in matrix space, so it goes into pz unnegated.
  if (global == 1 && parent) {
    TMatrix s;
    s.LoadIdentity();
    s.Scale(1.0f / parent->EntityScaleX(1), 1.0f / parent->EntityScaleY(1),
            1.0f / parent->EntityScaleZ(1));
    s.RotateRoll(-parent->EntityRoll(1));
    s.RotatePitch(parent->EntityPitch(1));
    s.RotateYaw(-parent->EntityYaw(1));
    s.Translate(x - parent->EntityX(1), y - parent->EntityY(1), -(z - parent->EntityZ(1)));
    px = s.grid[3][0], py = s.grid[3][1], pz = s.grid[3][2];
  }
  Rebuild();
}

void TEntity::MoveEntity(float x, float y, float z) {
  TMatrix s;
  s.LoadIdentity();
  // The offset (x, y, -z) turns by the entity's own local rotation only, without scale, and is
  // added to the parent-relative position.
  s.RotateYaw(ry);
  s.RotatePitch(rx);
  s.RotateRoll(rz);
  s.Translate(x, y, -z);
  px += s.grid[3][0], py += s.grid[3][1], pz += s.grid[3][2];
  Rebuild(true);
}

void TEntity::TranslateEntity(float x, float y, float z, int global) {
  // With global set, the world offset is turned into the parent's frame by the parent's global
  // angles (scale is not undone). Without it, the offset is added in parent space, with z negated
  // for storage.
  if (global == 1 && parent) {
    TMatrix s;
    s.LoadIdentity();
    s.RotateRoll(-parent->EntityRoll(1));
    s.RotatePitch(parent->EntityPitch(1));
    s.RotateYaw(-parent->EntityYaw(1));
    s.Translate(x, y, -z);
    px += s.grid[3][0], py += s.grid[3][1], pz += s.grid[3][2];
  } else {
    px += x, py += y, pz += -z;
  }
  Rebuild();
}

void TEntity::ScaleEntity(float x, float y, float z, int global) {
  sx = x, sy = y, sz = z;
  if (global == 1 && parent) {
    // Divides by each ancestor's local scale, so the product up to the root, which is what
    // EntityScaleX(1) reports, equals the request. For example, a parent with sx 2 and a requested
    // global 4 gives a local sx of 2.
    for (const TEntity* a = parent; a; a = a->parent) {
      sx /= a->sx;
      sy /= a->sy;
      sz /= a->sz;
    }
  }
  Rebuild();
}

void TEntity::RotateEntity(float pitch, float yaw, float roll, int global) {
  rx = -pitch, ry = yaw, rz = roll;
  if (global == 1 && parent) {
    // Parent angles are subtracted component by component. For example, a parent yaw of 30 with a
    // requested global yaw of 90 gives ry = 60. Pitch adds back because rx is stored negated.
    rx = -pitch + parent->EntityPitch(1);
    ry = yaw - parent->EntityYaw(1);
    rz = roll - parent->EntityRoll(1);
  }
  Rebuild();
}

void TEntity::TurnEntity(float pitch, float yaw, float roll, int /*global*/) {
  // Adds to the stored angles; pitch is subtracted because rx = -pitch.
  rx -= pitch, ry += yaw, rz += roll;
  Rebuild();
}

void TEntity::PointEntity(const std::shared_ptr<TEntity>& target, float roll) {
  if (!target) return;
  // The differences run from the target to this entity. A lower target gives dy > 0 and so a
  // positive pitch, which turns the forward axis down.
  const float dx = EntityX(1) - target->EntityX(1);
  const float dy = EntityY(1) - target->EntityY(1);
  const float dz = EntityZ(1) - target->EntityZ(1);
  const float pitch = ATan2(dy, std::sqrt(dx * dx + dz * dz));
  const float yaw = ATan2(dx, -dz);
  RotateEntity(pitch, yaw, roll, 1);
}

void TEntity::AlignToVector(float x, float y, float z) {
  // Each angle is read from the vector after turning it by the angles already found: first yaw,
  // then pitch on the un-yawed forward part z1, then roll. The result is set as local angles, so
  // (x, y, z) is taken in the parent's space.
  const float yaw = -ATan2(x, z);
  const float x1 = z * Sin(yaw) + x * Cos(yaw);
  const float z1 = z * Cos(yaw) - x * Sin(yaw);
  const float pitch = -ATan2(y, z1);
  const float y2 = y * Cos(pitch) - z1 * Sin(pitch);
  float roll = -ATan2(x1, y2);
  if (y < 0) roll += 180;
  RotateEntity(pitch, yaw, roll, 0);
}

// ---- Queries ----

float TEntity::EntityX(int global) const { return global ? mat.grid[3][0] : px; }
float TEntity::EntityY(int global) const { return global ? mat.grid[3][1] : py; }
// The global z comes from the matrix translation row, and the local from the stored pz; both are
// negated back to public space.
float TEntity::EntityZ(int global) const { return global ? -mat.grid[3][2] : -pz; }

float TEntity::EntityPitch(int global) const {
  if (!global) return -rx;
  const auto& g = mat.grid;
  // Global angles are read from the matrix rows (pitch and yaw from the forward row, roll from the
  // x and y rows). Local angles are the stored values, with pitch un-negated.
  return Snap(ATan2(g[2][1], std::sqrt(g[2][0] * g[2][0] + g[2][2] * g[2][2])));
}

float TEntity::EntityYaw(int global) const {
  if (!global) return ry;
  return ATan2(Snap(mat.grid[2][0]), Snap(mat.grid[2][2]));
}

float TEntity::EntityRoll(int global) const {
  if (!global) return rz;
  return ATan2(Snap(mat.grid[0][1]), Snap(mat.grid[1][1]));
}

float TEntity::EntityScaleX(int global) const {
  float s = sx;
  if (global == 1)
    for (const TEntity* a = parent; a; a = a->parent) s *= a->sx;
  return s;
}

float TEntity::EntityScaleY(int global) const {
  float s = sy;
  if (global == 1)
    for (const TEntity* a = parent; a; a = a->parent) s *= a->sy;
  return s;
}

float TEntity::EntityScaleZ(int global) const {
  float s = sz;
  if (global == 1)
    for (const TEntity* a = parent; a; a = a->parent) s *= a->sz;
  return s;
}

float TEntity::GetMatElement(int row, int col) const {
  // Answers 0 for an index outside 0-3.
  if (row < 0 || row > 3 || col < 0 || col > 3) return 0;
  return mat.grid[row][col];
}

float TEntity::EntityDistance(const TEntity& other) const {
  return std::sqrt(EntityDistanceSquared(other));
}

float TEntity::EntityDistanceSquared0(const TEntity& other) const {
  // Reads public global values. The z negation does not change the square, so unlike
  // EntityDistanceSquared, this gives no special answer for freed entities.
  const float dx = EntityX(1) - other.EntityX(1);
  const float dy = EntityY(1) - other.EntityY(1);
  const float dz = EntityZ(1) - other.EntityZ(1);
  return dx * dx + dy * dy + dz * dz;
}

float TEntity::EntityDistanceSquared(const TEntity& other) const {
  if (freed_ || other.freed_) return kFreedDistanceSquared;
  const float dx = mat.grid[3][0] - other.mat.grid[3][0];
  const float dy = mat.grid[3][1] - other.mat.grid[3][1];
  const float dz = mat.grid[3][2] - other.mat.grid[3][2];
  return dx * dx + dy * dy + dz * dz;
}

float TEntity::DeltaYaw(const TEntity& other) const {
  const float dx = other.EntityX(1) - EntityX(1);
  const float dz = other.EntityZ(1) - EntityZ(1);
  return -ATan2(dx, dz);
}

float TEntity::DeltaPitch(const TEntity& other) const {
  const float dx = other.EntityX(1) - EntityX(1);
  const float dy = other.EntityY(1) - EntityY(1);
  const float dz = other.EntityZ(1) - EntityZ(1);
  return -ATan2(dy, std::sqrt(dx * dx + dz * dz));
}

int TEntity::Hidden() const {
  // The walk goes up the ancestors, because a hidden parent hides its subtree. Only hide == 1
  // counts.
  for (const TEntity* e = this; e; e = e->parent)
    if (e->hide == 1) return 1;
  return 0;
}

void TEntity::BoundingSphereNew(float& x, float& y, float& z, float& radius) const {
  float cx, cy, cz;
  // For meshes, the box centre is carried to world space, overwriting tformed_x/y/z. The radius is
  // scaled by the largest global scale: for example, cull_radius -3 with scales (1, 2, 1) gives 6.
  // Other entities use their position and the unscaled |cull_radius|.
  if (LocalBoundsCentre(cx, cy, cz)) {
    TFormPoint(cx, cy, cz, this, nullptr);
    x = tformed_x, y = tformed_y, z = tformed_z;
    const float scale = std::max({EntityScaleX(1), EntityScaleY(1), EntityScaleZ(1)});
    radius = std::fabs(std::fabs(cull_radius) * scale);
  } else {
    x = EntityX(1), y = EntityY(1), z = EntityZ(1);
    radius = std::fabs(cull_radius);
  }
}

// ---- Appearance ----

void TEntity::EntityColor(float red, float green, float blue) {
  brush.BrushColor(red, green, blue);
}

void TEntity::EntityAutoFade(float near_dist, float far_dist) {
  auto_fade = 1;
  fade_near = near_dist;
  fade_far = far_dist;
}

// Only stores the order: entity_list keeps the entity's current place.
void TEntity::EntityOrder(int new_order) { order = new_order; }

// ---- Picking and collision settings ----

void TEntity::EntityRadius(float rx_, float ry_) {
  radius_x = rx_;
  // A zero second radius makes the ellipsoid a sphere of rx_.
  radius_y = (ry_ == 0) ? rx_ : ry_;
}

void TEntity::EntityBox(float x, float y, float z, float w, float h, float d) {
  box_x = x, box_y = y, box_z = z, box_w = w, box_h = h, box_d = d;
}

void TEntity::EntityType(int type, int recursive) {
  // Types outside 0 to kTypes-1 are ignored, since they index ent_lists.
  if (freed_ || type < 0 || type >= TCollisionPair::kTypes) return;
  // A list is joined only on a change from 0 to a non-zero type. A change from one non-zero type
  // to another touches no list: the entity stays in the list it joined.
  if (collision_type == 0 && type != 0) {
    auto& list = TCollisionPair::ent_lists[type];
    type_slots.emplace_back(type, list.insert(list.end(), shared_from_this()));
  } else if (type == 0 && collision_type != 0) {
    // Holds the entity alive while the list's reference is dropped, in case that was the last one.
    const auto self = shared_from_this();
    // Only the former type's list: membership kept from a change between two non-zero types
    // stays until the entity is freed.
    for (auto it = type_slots.begin(); it != type_slots.end(); ++it) {
      if (it->first == collision_type) {
        TCollisionPair::ent_lists[it->first].erase(it->second);
        type_slots.erase(it);
        break;
      }
    }
  }
  collision_type = type;
  old_x = EntityX(1), old_y = EntityY(1), old_z = EntityZ(1);
  // Each child recurses with 1, so the type reaches the whole subtree.
  if (recursive == 1)
    for (const auto& child : child_list) child->EntityType(type, 1);
}

void TEntity::EntityPickMode(int mode, int obscurer_) {
  if (freed_) return;
  // The pick list is joined or left only when the mode crosses 0. A change between non-zero modes
  // only stores the mode.
  if (pick_mode == 0 && mode != 0) {
    pick_slot.Append(TPick::ent_list, shared_from_this());
  } else if (pick_mode != 0 && mode == 0) {
    const auto self = shared_from_this();
    pick_slot.Remove();
  }
  pick_mode = mode;
  obscurer = obscurer_;
}

void TEntity::ResetEntity() {
  no_collisions = 0;
  collision.clear();
  old_x = EntityX(1), old_y = EntityY(1), old_z = EntityZ(1);
}

const TCollisionImpact* TEntity::Impact(int index) const {
  // Indices run from 1 and must lie within both no_collisions and the stored impacts.
  if (index < 1 || index > no_collisions || index > static_cast<int>(collision.size()))
    return nullptr;
  return &collision[index - 1];
}

float TEntity::CollisionX(int i) const {
  auto c = Impact(i);
  return c ? c->x : 0;
}
float TEntity::CollisionY(int i) const {
  auto c = Impact(i);
  return c ? c->y : 0;
}
float TEntity::CollisionZ(int i) const {
  auto c = Impact(i);
  return c ? c->z : 0;
}
float TEntity::CollisionNX(int i) const {
  auto c = Impact(i);
  return c ? c->nx : 0;
}
float TEntity::CollisionNY(int i) const {
  auto c = Impact(i);
  return c ? c->ny : 0;
}
float TEntity::CollisionNZ(int i) const {
  auto c = Impact(i);
  return c ? c->nz : 0;
}
float TEntity::CollisionTime(int i) const {
  auto c = Impact(i);
  return c ? c->time : 0;
}
std::shared_ptr<TEntity> TEntity::CollisionEntity(int i) const {
  auto c = Impact(i);
  return c ? c->ent.lock() : nullptr;
}
std::shared_ptr<TSurface> TEntity::CollisionSurface(int i) const {
  auto c = Impact(i);
  return c ? c->surf.lock() : nullptr;
}
int TEntity::CollisionTriangle(int i) const {
  auto c = Impact(i);
  return c ? c->tri : 0;
}

std::shared_ptr<TEntity> TEntity::EntityCollided(int type) const {
  // First this entity's own impacts, looking for an entity of the given type. Then the impacts of
  // every entity of that type, looking for one that records hitting this entity, so a collision
  // stored only on the other side still counts.
  for (int i = 1; i <= no_collisions; ++i) {
    auto c = Impact(i);
    if (!c) break;
    auto ent = c->ent.lock();
    if (ent && ent->collision_type == type) return ent;
  }
  // The range check guards only the ent_lists index; the scan of this entity's own impacts above
  // needs none.
  if (type < 0 || type >= TCollisionPair::kTypes) return nullptr;
  for (const auto& ent : TCollisionPair::ent_lists[type]) {
    for (int i = 1; i <= ent->no_collisions; ++i) {
      auto c = ent->Impact(i);
      if (!c) break;
      if (c->ent.lock().get() == this) return ent;
    }
  }
  return nullptr;
}

// ---- Transforming between spaces ----

void TEntity::TFormPoint(float x, float y, float z, const TEntity* source, const TEntity* dest) {
  TForm(x, y, z, source, dest, true);
}

void TEntity::TFormVector(float x, float y, float z, const TEntity* source, const TEntity* dest) {
  TForm(x, y, z, source, dest, false);
}

void TEntity::TFormNormal(float x, float y, float z, const TEntity* source, const TEntity* dest) {
  TFormVector(x, y, z, source, dest);
  // The vector is scaled back to unit length, so any scale in source or dest does not change the
  // length of the answer.
  const float len =
      std::sqrt(tformed_x * tformed_x + tformed_y * tformed_y + tformed_z * tformed_z);
  tformed_x /= len, tformed_y /= len, tformed_z /= len;
}

// ---- Animation state ----

int TEntity::SeqFirst(int seq) const {
  // Sequence 0 always exists, from the initial {0} entries; any other missing sequence answers 0.
  return (seq >= 0 && seq < static_cast<int>(anim_seqs_first.size())) ? anim_seqs_first[seq] : 0;
}

int TEntity::SeqLast(int seq) const {
  return (seq >= 0 && seq < static_cast<int>(anim_seqs_last.size())) ? anim_seqs_last[seq] : 0;
}

void TEntity::Animate(int mode, float speed, int seq, int trans) {
  anim_mode = mode;
  anim_speed = speed;
  anim_seq = seq;
  anim_trans = trans;
  // With a transition, anim_time starts at 0 instead of the sequence's first frame.
  anim_time = trans > 0 ? 0.0f : static_cast<float>(SeqFirst(seq));
  anim_update = 1;
}

void TEntity::SetAnimTime(float time, int seq) {
  // Mode -1 marks a frame set by hand, which AnimTime still reports, while Animating answers 0.
  anim_mode = -1;
  anim_speed = 0;
  anim_seq = seq;
  anim_trans = 0;
  anim_update = 0;
  const int first = SeqFirst(seq), last = SeqLast(seq);
  const int length = last - first;
  // Time counts from the sequence's first frame. For example, with first 10, last 20 and time 25:
  // t = 35, then 25, then 15 after taking off whole lengths of 10.
  float t = time + first;
  // Taking whole lengths off one at a time never ends for a time that is not finite, and takes
  // (nearly) forever for one far outside the sequence, where subtracting a length may not even
  // change it: such a time starts the sequence, or is wrapped in one step.
  if (!std::isfinite(t)) {
    t = static_cast<float>(first);
  } else if (length > 0 &&
             std::fabs(t - static_cast<float>(first)) > 1000.0f * static_cast<float>(length)) {
    // Wraps in one step. For example, with first 0, length 10 and time 12345, r = 5. With length 0
    // the loops below do nothing, so a finite time stays unwrapped.
    double r = std::fmod(static_cast<double>(t) - first, static_cast<double>(length));
    if (r < 0) r += length;
    t = static_cast<float>(first + r);
  }
  while (t > last && length > 0) t -= length;
  while (t < first && length > 0) t += length;
  if (animate_mesh) animate_mesh(*this, t, first, last);
  anim_time = t;
}

int TEntity::AnimLength() const { return SeqLast(anim_seq) - SeqFirst(anim_seq); }

float TEntity::AnimTime() const {
  // Answers 0 during a transition, and 0 when stopped, except after SetAnimTime (mode -1).
  if (anim_trans > 0) return 0;
  if (anim_mode <= 0 && anim_mode != -1) return 0;
  return anim_time - SeqFirst(anim_seq);
}

int TEntity::ExtractAnimSeq(int first, int last, int seq) {
  // first and last are relative to sequence seq's first frame; seq 0 counts from frame 0. For
  // example, if sequence 1 starts at 10, ExtractAnimSeq(2, 5, 1) adds frames 12-15.
  const int offset = seq == 0 ? 0 : SeqFirst(seq);
  ++no_seqs;
  // Sized so that an index equals a sequence number, with index 0 for sequence 0. The answer is
  // the new sequence's number.
  anim_seqs_first.resize(no_seqs + 1, 0);
  anim_seqs_last.resize(no_seqs + 1, 0);
  anim_seqs_first[no_seqs] = first + offset;
  anim_seqs_last[no_seqs] = last + offset;
  return no_seqs;
}
