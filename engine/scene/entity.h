// TEntity: the scene node every placed engine object derives from (cameras, lights, pivots,
// bones, meshes, sprites).
//
// Coordinates. The public space is left-handed: x right, y up, z forward. Matrices and OpenGL use
// the right-handed space with z negated. An entity stores its local z position negated (pz = -z)
// and its pitch negated (rx = -pitch); ry (yaw) and rz (roll) are stored as given. Every
// operation takes and answers public values unless it says otherwise. Angles are degrees:
// positive pitch turns the forward axis down, positive yaw turns it left (toward -x), positive
// roll turns the up axis left.
//
// Matrices are brought up to date eagerly: every transform rebuilds `mat` (parent's mat x
// T x Ry x Rx x Rz x S) and its descendants' mats. Scratch matrices are values; nothing here
// allocates per call except the answers that are new objects.
//
// Ownership. `entity_list` owns every live entity (std::shared_ptr); a parent's `child_list`
// also owns its children; `parent` is a raw back link that never owns (cleared when the child
// leaves the parent or either is freed). FreeEntity unlinks the entity from every engine list
// and frees its subtree; the object itself lives on while a caller holds it, and operations on a
// freed entity are harmless: transforms only touch its own fields, list-joining operations
// (parenting, types, pick modes, orders, copies) do nothing.
//
// Render hooks. The renderer (global.cpp) draws only meshes. TMesh (engine/resources/mesh.h,
// written with the surface and mesh code) overrides IsMesh, GetBounds, Alpha, Update and
// LocalBoundsCentre; TSprite (engine/scene/sprite.h) overrides UpdateSpriteMatrix.
//
// Main thread only.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/brush.h"
#include "engine/scene/list_slot.h"
#include "engine/math/matrix.h"

class TEntity;
class TCamera;
class TSurface;

using EntityList = std::list<std::shared_ptr<TEntity>>;

// One collision of the last UpdateWorld, in public space. The entity and surface hit are weak
// so that two entities that hit each other do not keep each other alive.
struct TCollisionImpact {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float time = 0;
  std::weak_ptr<TEntity> ent;
  std::weak_ptr<TSurface> surf;
  int tri = 0;
};

class TEntity : public std::enable_shared_from_this<TEntity> {
 public:
  // Every live entity: positive orders first (highest first), then order 0 in creation order,
  // then negative orders (-1 before -2).
  static inline EntityList entity_list;
  // Result of the last TFormPoint, TFormVector or TFormNormal (public space).
  static inline float tformed_x = 0, tformed_y = 0, tformed_z = 0;
  // The transform result back as at launch (entity_list empties as its entities are freed); for
  // resetEngineState (engine/engine_state.h). The animation hooks below stay.
  static void ResetState() { tformed_x = tformed_y = tformed_z = 0; }
  // Pose `entity`'s bones for frame `frame` of the sequence first..last (AnimateMesh), or blend
  // from the last pose toward its first keys by `weight` (AnimateMesh2). They start as the
  // animation's (engine/scene/animation.h); a test may put a counter in their place. Null skips.
  static void (*animate_mesh)(TEntity& entity, float frame, int first, int last);
  static void (*animate_mesh2)(TEntity& entity, float weight, int first, int last);
  // EntityDistanceSquared's answer for a freed entity.
  static constexpr float kFreedDistanceSquared = 1316134912.0f;

  EntityList child_list;                 // children in the order attached (owned)
  TEntity* parent = nullptr;             // non-owning back link
  TMatrix mat;                           // global matrix (right-handed); all zero until first built
  float px = 0, py = 0, pz = 0;          // local position, pz = -z
  float sx = 1, sy = 1, sz = 1;          // local scale
  float rx = 0, ry = 0, rz = 0;          // local angles: rx = -pitch, ry = yaw, rz = roll (degrees)
  float qw = 0, qx = 0, qy = 0, qz = 0;  // rotation quaternion used by animation only
  std::string name;
  std::string class_name;  // "Camera", "Light", "Pivot", "Bone", "Mesh", "Sprite"
  int hide = 0;
  int order = 0;          // 0 normal; positive drawn first and behind; negative last, in front
  float alpha_order = 0;  // squared camera distance of a transparent mesh this pass, else 0
  int auto_fade = 0;
  float fade_near = 0, fade_far = 0, fade_alpha = 0;
  TBrush brush;           // the entity's own material
  float cull_radius = 0;  // negative: set by hand (MeshCullRadius); its absolute value is used
  float radius_x = 1, radius_y = 1;
  float box_x = -1, box_y = -1, box_z = -1, box_w = 2, box_h = 2, box_d = 2;
  int collision_type = 0;  // 0 none, else 1-99
  int no_collisions = 0;
  std::vector<TCollisionImpact> collision;
  int pick_mode = 0;  // 0 none, 1 sphere, 2 polygon, 3 box
  int obscurer = 0;   // stored only
  int anim = 0, anim_render = 0, anim_mode = 0;
  float anim_time = 0, anim_speed = 0;
  int anim_seq = 0, anim_trans = 0, anim_dir = 1;
  std::vector<int> anim_seqs_first{0}, anim_seqs_last{0};
  int no_seqs = 0, anim_update = 0;
  float old_x = 0, old_y = 0, old_z = 0;  // global position after the last collision update

  // Engine list places (see list_slot.h).
  ListSlot<TEntity> entity_slot;                                 // in entity_list
  ListSlot<TEntity> child_slot;                                  // in the parent's child_list
  ListSlot<TEntity> pick_slot;                                   // in TPick::ent_list
  std::vector<std::pair<int, EntityList::iterator>> type_slots;  // in TCollisionPair::ent_lists

  TEntity() = default;
  TEntity(const TEntity&) = delete;
  TEntity& operator=(const TEntity&) = delete;
  virtual ~TEntity() = default;

  // ---- Per-type operations ----
  // A copy of this entity (and of its children) under `newParent`, shown, with its own default
  // brush; null for a freed entity.
  virtual std::shared_ptr<TEntity> CopyEntity(
      const std::shared_ptr<TEntity>& newParent = nullptr) = 0;
  virtual void Update() = 0;  // per-pass work of the type (camera set-up, light, drawing)
  // Leaves entity_list, every collision-type list, the pick list and the parent; then frees the
  // children. A second call does nothing.
  virtual void FreeEntity();
  bool Freed() const { return freed_; }

  // ---- Render hooks (overridden by meshes and sprites) ----
  virtual bool IsMesh() const { return false; }
  virtual void GetBounds() {}        // bring bounds and cull_radius up to date
  virtual int Alpha() { return 0; }  // 1 when drawn as transparent
  // Mesh-space (public) centre of the bounding box; false for entities without geometry.
  virtual bool LocalBoundsCentre(float& x, float& y, float& z) const { return false; }
  virtual void UpdateSpriteMatrix(const TCamera& camera) {}  // sprites: face the camera

  // ---- Creation steps shared by every create function ----
  // AddParent(parent), EntityListAdd into entity_list, matrix built.
  void Register(const std::shared_ptr<TEntity>& new_parent);
  // parent = p; with p: mat = copy of p's mat and appended to p's child_list. Does not rebuild.
  void AddParent(const std::shared_ptr<TEntity>& p);
  // Inserts into `list` by order (see entity_list) and remembers the place in `slot`.
  void EntityListAdd(EntityList& list, ListSlot<TEntity>& slot);
  // The copy pattern of CopyEntity: the type makes a fresh entity, copies the children under it
  // (CopyChildrenFrom), then CopyBaseFrom attaches it, lists it (entity_list, at order 0's place;
  // with join_engine_lists also src's collision-type list and the pick list), sets mat =
  // parent's (or identity) x src.mat and copies the common fields (the pick and collision
  // settings only with join_engine_lists); the copy is shown, with a default brush.
  void CopyChildrenFrom(const TEntity& src);
  void CopyBaseFrom(const TEntity& src, const std::shared_ptr<TEntity>& new_parent,
                    bool join_engine_lists = true);

  // ---- Transforms (public values; each rebuilds mat and the descendants') ----
  void PositionEntity(float x, float y, float z, int global = 0);
  void MoveEntity(float x, float y, float z);  // along own axes, scale not applied
  void TranslateEntity(float x, float y, float z, int global = 0);
  void ScaleEntity(float x, float y, float z, int global = 0);
  void RotateEntity(float pitch, float yaw, float roll, int global = 0);
  void TurnEntity(float pitch, float yaw, float roll, int global = 0);  // global has no effect
  void PointEntity(const std::shared_ptr<TEntity>& target, float roll = 0);
  void AlignToVector(float x, float y, float z);  // forward axis along (x, y, z)

  // ---- Queries ----
  float EntityX(int global = 0) const;
  float EntityY(int global = 0) const;
  float EntityZ(int global = 0) const;
  float EntityPitch(int global = 0) const;
  float EntityYaw(int global = 0) const;
  float EntityRoll(int global = 0) const;
  float EntityScaleX(int global = 0) const;  // global: product of the local scales up to the root
  float EntityScaleY(int global = 0) const;
  float EntityScaleZ(int global = 0) const;
  float GetMatElement(int row, int col) const;
  float EntityDistance(const TEntity& other) const;
  float EntityDistanceSquared0(const TEntity& other) const;
  // From the two translation rows; kFreedDistanceSquared when either entity was freed.
  float EntityDistanceSquared(const TEntity& other) const;
  float DeltaYaw(const TEntity& other) const;    // the yaw PointEntity(other) would set
  float DeltaPitch(const TEntity& other) const;  // the pitch PointEntity(other) would set
  const std::string& EntityName() const { return name; }
  const std::string& EntityClass() const { return class_name; }
  int GetEntityType() const { return collision_type; }
  int CountCollisions() const { return no_collisions; }
  int Hidden() const;  // 1 when this entity or an ancestor is hidden
  // World position and radius of the culling sphere (meshes: bounding-box centre, radius times
  // the largest global scale).
  void BoundingSphereNew(float& x, float& y, float& z, float& radius) const;

  // ---- Tree ----
  void EntityParent(const std::shared_ptr<TEntity>& p, int global = 1);
  std::shared_ptr<TEntity> GetParent() const;
  int CountChildren() const { return static_cast<int>(child_list.size()); }
  std::shared_ptr<TEntity> GetChild(int n) const;                           // from 1; null outside
  std::shared_ptr<TEntity> FindChild(const std::string& child_name) const;  // depth-first
  static int CountAllChildren(const TEntity& entity, int count = 0);
  // The n-th descendant (from 1, depth-first pre-order) of `entity` (or of this when null).
  std::shared_ptr<TEntity> GetChildFromAll(int n, int& count,
                                           const TEntity* entity = nullptr) const;

  // ---- Matrices ----
  // mat = identity (load_identity 1) or the parent's mat already copied in, x T x R x S.
  void UpdateMat(int load_identity);
  static void UpdateChildren(TEntity& entity);

  // ---- Appearance ----
  void EntityColor(float red, float green, float blue);  // 0-255
  void EntityAlpha(float alpha) { brush.alpha = alpha; }
  void EntityShininess(float shine) { brush.shine = shine; }
  virtual void EntityBlend(int blend) { brush.blend = blend; }  // meshes also set their surfaces
  void EntityFX(int fx) { brush.fx = fx; }
  void EntityTexture(const std::shared_ptr<TTexture>& texture, int frame = 0, int index = 0) {
    brush.BrushTexture(texture, frame, index);
  }
  void PaintEntity(const TBrush& from) { brush.Paint(from); }
  void EntityAutoFade(float near_dist, float far_dist);
  virtual void EntityOrder(int new_order);  // cameras also re-sort cam_list
  void ShowEntity() { hide = 0; }
  void HideEntity() { hide = 1; }
  void NameEntity(const std::string& new_name) { name = new_name; }

  // ---- Picking and collision settings ----
  void EntityRadius(float rx_, float ry_ = 0);
  void EntityBox(float x, float y, float z, float w, float h, float d);
  void EntityType(int type, int recursive = 0);
  void EntityPickMode(int mode, int obscurer_ = 1);
  // Picks through TPick (engine/collide/pick.h): along this entity's own z axis for `range` units;
  // along the public-space line from (x, y, z) by (dx, dy, dz); and whether nothing pickable but
  // `dest` stands between two entities (1) or something does (0).
  std::shared_ptr<TEntity> EntityPick(float range) const;
  std::shared_ptr<TEntity> LinePick(float x, float y, float z, float dx, float dy, float dz,
                                    float radius = 0) const;
  static int EntityVisible(const TEntity& src, const TEntity& dest);
  void MeshCullRadius(float radius) { cull_radius = -radius; }
  void ResetEntity();
  std::shared_ptr<TEntity> EntityCollided(int type) const;
  // Collision results by index 1..no_collisions; 0 or null outside.
  float CollisionX(int index) const;
  float CollisionY(int index) const;
  float CollisionZ(int index) const;
  float CollisionNX(int index) const;
  float CollisionNY(int index) const;
  float CollisionNZ(int index) const;
  float CollisionTime(int index) const;
  std::shared_ptr<TEntity> CollisionEntity(int index) const;
  std::shared_ptr<TSurface> CollisionSurface(int index) const;
  int CollisionTriangle(int index) const;

  // ---- Transforming points between spaces (results in tformed_x/y/z) ----
  // From `source`'s space (world when null) to `dest`'s space (world when null).
  static void TFormPoint(float x, float y, float z, const TEntity* source, const TEntity* dest);
  static void TFormVector(float x, float y, float z, const TEntity* source, const TEntity* dest);
  static void TFormNormal(float x, float y, float z, const TEntity* source, const TEntity* dest);
  static float TFormedX() { return tformed_x; }
  static float TFormedY() { return tformed_y; }
  static float TFormedZ() { return tformed_z; }

  // ---- Animation state (frames computed by the animation code through TGlobal's hooks) ----
  void Animate(int mode = 1, float speed = 1, int seq = 0, int trans = 0);
  // Poses frame `time` of sequence `seq` (wrapped into it by whole lengths; a time that is not
  // finite poses the first frame) and stops the animation there.
  void SetAnimTime(float time, int seq = 0);
  int AnimSeq() const { return anim_seq; }
  int AnimLength() const;
  float AnimTime() const;
  int Animating() const { return (anim_trans > 0 || anim_mode > 0) ? 1 : 0; }
  int ExtractAnimSeq(int first, int last, int seq = 0);
  // Adds the animation of the model file `file` as a new sequence, answering its number: it
  // starts at the last frame of sequence 0 and is as long as the model's sequence 0, and
  // sequence 0 grows by that length. Every bone of this mesh that has a namesake among the
  // model's bones gives up its key at that last frame for the namesake's keys; the other bones
  // keep theirs. The model is freed again. 0 when the file does not exist or is refused by the
  // model reader (engine/resources/model.h), or when this entity or the model has no animation.
  int LoadAnimSeq(const std::string& file);
  int SeqFirst(int seq) const;  // first frame of a sequence, 0 for a sequence that does not exist
  int SeqLast(int seq) const;

 protected:
  // Rebuilds mat from the parent's (or identity) and the descendants' (always when
  // `children_always`, else only when there are children).
  void Rebuild(bool children_always = false);

 private:
  bool freed_ = false;
  const TCollisionImpact* Impact(int index) const;
};
