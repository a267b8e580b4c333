// Command functions: moving, reading and parenting entities, their appearance, animation state,
// picking and collision settings and results, transforms between spaces, cameras, lights and
// sprites.

#include "engine/resources/brush.h"
#include "engine/scene/camera.h"
#include "engine/commands.h"
#include "engine/scene/entity.h"
#include "engine/scene/light.h"
#include "engine/resources/mesh.h"
#include "engine/collide/pick.h"
#include "engine/scene/sprite.h"
#include "engine/math/vector.h"

namespace {

// The entity as a mesh (sprites included), or null.
TMesh* AsMesh(const EntityPtr& entity) { return dynamic_cast<TMesh*>(entity.get()); }
// Each cast helper yields null for an empty pointer or for an entity of another type, so a single
// if on the result guards against both cases.
TSprite* AsSprite(const EntityPtr& entity) { return dynamic_cast<TSprite*>(entity.get()); }
TCamera* AsCamera(const EntityPtr& entity) { return dynamic_cast<TCamera*>(entity.get()); }
TLight* AsLight(const EntityPtr& entity) { return dynamic_cast<TLight*>(entity.get()); }

}  // namespace

// ---- Moving entities ----
int PositionEntity(const EntityPtr& entity, float x, float y, float z, int global) {
  // The int global is passed on as a flag, and a null entity is ignored with the usual 0 result;
  // the other movers follow the same pattern.
  if (entity) entity->PositionEntity(x, y, z, global);
  return 0;
}
int MoveEntity(const EntityPtr& entity, float x, float y, float z) {
  if (entity) entity->MoveEntity(x, y, z);
  return 0;
}
int TranslateEntity(const EntityPtr& entity, float x, float y, float z, int global) {
  if (entity) entity->TranslateEntity(x, y, z, global);
  return 0;
}
int ScaleEntity(const EntityPtr& entity, float x, float y, float z, int global) {
  if (entity) entity->ScaleEntity(x, y, z, global);
  return 0;
}
int RotateEntity(const EntityPtr& entity, float pitch, float yaw, float roll, int global) {
  if (entity) entity->RotateEntity(pitch, yaw, roll, global);
  return 0;
}
int TurnEntity(const EntityPtr& entity, float pitch, float yaw, float roll, int global) {
  if (entity) entity->TurnEntity(pitch, yaw, roll, global);
  return 0;
}
int PointEntity(const EntityPtr& entity, const EntityPtr& target, float roll) {
  // Both pointers must be set, because PointEntity receives the target itself and would otherwise
  // be given a null target.
  if (entity && target) entity->PointEntity(target, roll);
  return 0;
}
int AlignToVector(const EntityPtr& entity, float x, float y, float z) {
  // The vector components are forwarded without a check for a zero-length vector.
  if (entity) entity->AlignToVector(x, y, z);
  return 0;
}

// ---- Reading entities ----
float EntityX(const EntityPtr& entity, int global) {
  // Readers return 0.0f for a null entity, which cannot be told apart from an entity whose value
  // really is zero.
  return entity ? entity->EntityX(global) : 0.0f;
}
float EntityY(const EntityPtr& entity, int global) {
  return entity ? entity->EntityY(global) : 0.0f;
}
float EntityZ(const EntityPtr& entity, int global) {
  return entity ? entity->EntityZ(global) : 0.0f;
}
float EntityPitch(const EntityPtr& entity, int global) {
  return entity ? entity->EntityPitch(global) : 0.0f;
}
float EntityYaw(const EntityPtr& entity, int global) {
  return entity ? entity->EntityYaw(global) : 0.0f;
}
float EntityRoll(const EntityPtr& entity, int global) {
  return entity ? entity->EntityRoll(global) : 0.0f;
}
float EntityScaleX(const EntityPtr& entity, int global) {
  return entity ? entity->EntityScaleX(global) : 0.0f;
}
float EntityScaleY(const EntityPtr& entity, int global) {
  return entity ? entity->EntityScaleY(global) : 0.0f;
}
float EntityScaleZ(const EntityPtr& entity, int global) {
  return entity ? entity->EntityScaleZ(global) : 0.0f;
}
float GetMatElement(const EntityPtr& entity, int row, int column) {
  // Row and column are not range-checked here; TEntity::GetMatElement gets them as given.
  return entity ? entity->GetMatElement(row, column) : 0.0f;
}
float EntityDistance(const EntityPtr& a, const EntityPtr& b) {
  // Both entities are required, since b is dereferenced to pass it by reference; a missing one
  // gives a distance of 0.
  return a && b ? a->EntityDistance(*b) : 0.0f;
}
float DeltaYaw(const EntityPtr& a, const EntityPtr& b) { return a && b ? a->DeltaYaw(*b) : 0.0f; }
// As with DeltaYaw, a missing entity on either side gives 0 rather than an angle.
float DeltaPitch(const EntityPtr& a, const EntityPtr& b) {
  return a && b ? a->DeltaPitch(*b) : 0.0f;
}
std::string EntityClass(const EntityPtr& entity) {
  // Name and class readers give an empty string for a null entity.
  return entity ? entity->EntityClass() : std::string();
}
std::string EntityName(const EntityPtr& entity) {
  return entity ? entity->EntityName() : std::string();
}
// A null entity reports type 0, the same as an entity that has type 0 set.
int GetEntityType(const EntityPtr& entity) { return entity ? entity->GetEntityType() : 0; }

// ---- Entity tree ----
int EntityParent(const EntityPtr& entity, const EntityPtr& parent, int global) {
  // Only the child is checked; a null parent is passed to EntityParent as it is.
  if (entity) entity->EntityParent(parent, global);
  return 0;
}
EntityPtr GetParent(const EntityPtr& entity) { return entity ? entity->GetParent() : nullptr; }
int CountChildren(const EntityPtr& entity) { return entity ? entity->CountChildren() : 0; }
EntityPtr GetChild(const EntityPtr& entity, int number) {
  // The child number is forwarded unchecked, and a null entity gives null.
  return entity ? entity->GetChild(number) : nullptr;
}
EntityPtr FindChild(const EntityPtr& entity, const std::string& name) {
  return entity ? entity->FindChild(name) : nullptr;
}
int NameEntity(const EntityPtr& entity, const std::string& name) {
  if (entity) entity->NameEntity(name);
  return 0;
}

// ---- Entity appearance ----
int EntityColor(const EntityPtr& entity, float red, float green, float blue) {
  // The appearance setters below act on any entity type, unlike EntityTexture and PaintEntity,
  // which first require a mesh.
  if (entity) entity->EntityColor(red, green, blue);
  return 0;
}
int EntityAlpha(const EntityPtr& entity, float alpha) {
  if (entity) entity->EntityAlpha(alpha);
  return 0;
}
int EntityShininess(const EntityPtr& entity, float shine) {
  if (entity) entity->EntityShininess(shine);
  return 0;
}
int EntityTexture(const EntityPtr& entity, const std::shared_ptr<TTexture>& texture, int frame,
                  int index) {
  // Textures are for meshes (sprites included); other entities are left alone.
  if (TMesh* mesh = AsMesh(entity)) mesh->EntityTexture(texture, frame, index);
  return 0;
}
int EntityBlend(const EntityPtr& entity, int blend) {
  if (entity) entity->EntityBlend(blend);
  return 0;
}
int EntityFX(const EntityPtr& entity, int fx) {
  if (entity) entity->EntityFX(fx);
  return 0;
}
int EntityAutoFade(const EntityPtr& entity, float near_dist, float far_dist) {
  if (entity) entity->EntityAutoFade(near_dist, far_dist);
  return 0;
}
int PaintEntity(const EntityPtr& entity, const std::shared_ptr<TBrush>& brush) {
  // The brush is dereferenced to pass it by reference, so the call needs both a mesh and a brush;
  // a missing one does nothing.
  if (TMesh* mesh = AsMesh(entity); mesh && brush) mesh->PaintEntity(*brush);
  return 0;
}
int EntityOrder(const EntityPtr& entity, int order) {
  if (entity) entity->EntityOrder(order);
  return 0;
}
int ShowEntity(const EntityPtr& entity) {
  if (entity) entity->ShowEntity();
  return 0;
}
int HideEntity(const EntityPtr& entity) {
  if (entity) entity->HideEntity();
  return 0;
}
int MeshCullRadius(const EntityPtr& entity, float radius) {
  // This reaches every entity through the base type, not just meshes, so it is a TEntity member.
  if (entity) entity->MeshCullRadius(radius);
  return 0;
}

// ---- Animation ----
int Animate(const EntityPtr& entity, int mode, float speed, int seq, int trans) {
  // Mode, speed, sequence and transition are forwarded unchanged to the entity.
  if (entity) entity->Animate(mode, speed, seq, trans);
  return 0;
}
int SetAnimTime(const EntityPtr& entity, float time, int seq) {
  if (entity) entity->SetAnimTime(time, seq);
  return 0;
}
int AnimSeq(const EntityPtr& entity) { return entity ? entity->AnimSeq() : 0; }
// A null entity reads as sequence 0, length 0, time 0 and not animating.
int AnimLength(const EntityPtr& entity) { return entity ? entity->AnimLength() : 0; }
float AnimTime(const EntityPtr& entity) { return entity ? entity->AnimTime() : 0.0f; }
int Animating(const EntityPtr& entity) { return entity ? entity->Animating() : 0; }
int ExtractAnimSeq(const EntityPtr& entity, int first, int last, int seq) {
  // The entity's own result is returned, or 0 when the entity is null.
  return entity ? entity->ExtractAnimSeq(first, last, seq) : 0;
}

// ---- Picking ----
int EntityPickMode(const EntityPtr& entity, int mode, int obscurer) {
  // Pick mode and obscurer flag are stored on the entity and used by the pick calls below.
  if (entity) entity->EntityPickMode(mode, obscurer);
  return 0;
}
EntityPtr EntityPick(const EntityPtr& entity, float range) {
  // The entity is dereferenced for TPick, so a null source picks nothing and gives null.
  return entity ? TPick::EntityPick(*entity, range) : nullptr;
}
EntityPtr LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
  // LinePick takes no entity; all seven floats go straight to TPick.
  return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}
// A missing source or target answers 0 and picks nothing.
int EntityVisible(const EntityPtr& source, const EntityPtr& target) {
  return (source && target) ? TPick::EntityVisible(*source, *target) : 0;
}
// A missing camera, or an entity that is no camera, picks nothing and leaves the results of the
// last pick as they were.
EntityPtr CameraPick(const EntityPtr& camera, float x, float y) {
  TCamera* c = AsCamera(camera);
  return c ? TPick::CameraPick(*c, x, y) : nullptr;
}
// The Picked readers return class-wide TPick fields rather than per-call results, so they must be
// read after a pick and before the next one overwrites them.
float PickedX() { return TPick::picked_x; }
float PickedY() { return TPick::picked_y; }
float PickedZ() { return TPick::picked_z; }
float PickedNX() { return TPick::picked_nx; }
float PickedNY() { return TPick::picked_ny; }
float PickedNZ() { return TPick::picked_nz; }
float PickedTime() { return TPick::picked_time; }
EntityPtr PickedEntity() { return TPick::picked_ent; }
std::shared_ptr<TSurface> PickedSurface() { return TPick::picked_surface; }
int PickedTriangle() { return TPick::picked_triangle; }

// ---- Collision ----
int EntityRadius(const EntityPtr& entity, float radius_x, float radius_y) {
  // The two radii are forwarded as given, and a null entity is ignored.
  if (entity) entity->EntityRadius(radius_x, radius_y);
  return 0;
}
int EntityBox(const EntityPtr& entity, float x, float y, float z, float w, float h, float d) {
  if (entity) entity->EntityBox(x, y, z, w, h, d);
  return 0;
}
int EntityType(const EntityPtr& entity, int type, int recursive) {
  // The recursive flag is passed on as an int; whether it reaches children is decided by
  // EntityType.
  if (entity) entity->EntityType(type, recursive);
  return 0;
}
int ResetEntity(const EntityPtr& entity) {
  if (entity) entity->ResetEntity();
  return 0;
}
EntityPtr EntityCollided(const EntityPtr& entity, int type) {
  // A null entity gives null, meaning no collision.
  return entity ? entity->EntityCollided(type) : nullptr;
}
// A null entity counts 0 collisions; the Collision readers below pass their index unchecked and
// give 0 or null for a null entity.
int CountCollisions(const EntityPtr& entity) { return entity ? entity->CountCollisions() : 0; }
float CollisionX(const EntityPtr& entity, int index) {
  return entity ? entity->CollisionX(index) : 0.0f;
}
float CollisionY(const EntityPtr& entity, int index) {
  return entity ? entity->CollisionY(index) : 0.0f;
}
float CollisionZ(const EntityPtr& entity, int index) {
  return entity ? entity->CollisionZ(index) : 0.0f;
}
float CollisionNX(const EntityPtr& entity, int index) {
  return entity ? entity->CollisionNX(index) : 0.0f;
}
float CollisionNY(const EntityPtr& entity, int index) {
  return entity ? entity->CollisionNY(index) : 0.0f;
}
float CollisionNZ(const EntityPtr& entity, int index) {
  return entity ? entity->CollisionNZ(index) : 0.0f;
}
float CollisionTime(const EntityPtr& entity, int index) {
  return entity ? entity->CollisionTime(index) : 0.0f;
}
EntityPtr CollisionEntity(const EntityPtr& entity, int index) {
  return entity ? entity->CollisionEntity(index) : nullptr;
}
std::shared_ptr<TSurface> CollisionSurface(const EntityPtr& entity, int index) {
  return entity ? entity->CollisionSurface(index) : nullptr;
}
int CollisionTriangle(const EntityPtr& entity, int index) {
  return entity ? entity->CollisionTriangle(index) : 0;
}

// ---- Transforming between spaces ----
int TFormPoint(float x, float y, float z, const EntityPtr& source, const EntityPtr& dest) {
  // The raw source and dest pointers may be null and are passed on as such; the result is not
  // returned here but is read with TFormedX, TFormedY and TFormedZ.
  TEntity::TFormPoint(x, y, z, source.get(), dest.get());
  return 0;
}
int TFormVector(float x, float y, float z, const EntityPtr& source, const EntityPtr& dest) {
  TEntity::TFormVector(x, y, z, source.get(), dest.get());
  return 0;
}
int TFormNormal(float x, float y, float z, const EntityPtr& source, const EntityPtr& dest) {
  TEntity::TFormNormal(x, y, z, source.get(), dest.get());
  return 0;
}
// These read the result kept in TEntity by the most recent TFormPoint, TFormVector or TFormNormal
// call.
float TFormedX() { return TEntity::TFormedX(); }
float TFormedY() { return TEntity::TFormedY(); }
float TFormedZ() { return TEntity::TFormedZ(); }
// The vector helpers need no entity and simply forward to TVector.
float VectorYaw(float x, float y, float z) { return TVector::VectorYaw(x, y, z); }
float VectorPitch(float x, float y, float z) { return TVector::VectorPitch(x, y, z); }

// ---- Cameras ----
int CameraViewport(const EntityPtr& camera, int x, int y, int width, int height) {
  // The camera setters do nothing when the entity is null or is not a camera.
  if (TCamera* c = AsCamera(camera)) c->CameraViewport(x, y, width, height);
  return 0;
}
int CameraClsColor(const EntityPtr& camera, float red, float green, float blue) {
  if (TCamera* c = AsCamera(camera)) c->CameraClsColor(red, green, blue);
  return 0;
}
int CameraClsMode(const EntityPtr& camera, int color, int zbuffer) {
  if (TCamera* c = AsCamera(camera)) c->CameraClsMode(color, zbuffer);
  return 0;
}
int CameraRange(const EntityPtr& camera, float near_dist, float far_dist) {
  if (TCamera* c = AsCamera(camera)) c->CameraRange(near_dist, far_dist);
  return 0;
}
int CameraZoom(const EntityPtr& camera, float zoom) {
  if (TCamera* c = AsCamera(camera)) c->CameraZoom(zoom);
  return 0;
}
int CameraProjMode(const EntityPtr& camera, int mode) {
  if (TCamera* c = AsCamera(camera)) c->CameraProjMode(mode);
  return 0;
}
int CameraFogMode(const EntityPtr& camera, int mode) {
  if (TCamera* c = AsCamera(camera)) c->CameraFogMode(mode);
  return 0;
}
int CameraFogColor(const EntityPtr& camera, float red, float green, float blue) {
  if (TCamera* c = AsCamera(camera)) c->CameraFogColor(red, green, blue);
  return 0;
}
int CameraFogRange(const EntityPtr& camera, float near_dist, float far_dist) {
  if (TCamera* c = AsCamera(camera)) c->CameraFogRange(near_dist, far_dist);
  return 0;
}
int CameraProject(const EntityPtr& camera, float x, float y, float z) {
  // Projection results are not returned but kept in TCamera for ProjectedX, ProjectedY and
  // ProjectedZ; a non-camera entity leaves them unchanged.
  if (TCamera* c = AsCamera(camera)) c->CameraProject(x, y, z);
  return 0;
}
float ProjectedX() { return TCamera::ProjectedX(); }
float ProjectedY() { return TCamera::ProjectedY(); }
float ProjectedZ() { return TCamera::ProjectedZ(); }
int EntityInView(const EntityPtr& entity, const EntityPtr& camera) {
  TCamera* c = AsCamera(camera);
  // A null entity or non-camera entity counts as out of view.
  if (!entity || !c) return 0;
  // Truncated toward zero: an answer between 0 and 1 counts as out of view.
  return static_cast<int>(c->EntityInView(*entity));
}

// ---- Lights ----
int LightRange(const EntityPtr& light, float range) {
  // The light setters are skipped for anything that is not a TLight.
  if (TLight* l = AsLight(light)) l->LightRange(range);
  return 0;
}
int LightColor(const EntityPtr& light, float red, float green, float blue) {
  if (TLight* l = AsLight(light)) l->LightColor(red, green, blue);
  return 0;
}
int LightConeAngles(const EntityPtr& light, float inner, float outer) {
  if (TLight* l = AsLight(light)) l->LightConeAngles(inner, outer);
  return 0;
}

// ---- Sprites ----
int RotateSprite(const EntityPtr& sprite, float angle) {
  // The sprite setters act only on TSprite entities and ignore other meshes.
  if (TSprite* s = AsSprite(sprite)) s->RotateSprite(angle);
  return 0;
}
int ScaleSprite(const EntityPtr& sprite, float x, float y) {
  if (TSprite* s = AsSprite(sprite)) s->ScaleSprite(x, y);
  return 0;
}
int HandleSprite(const EntityPtr& sprite, float x, float y) {
  if (TSprite* s = AsSprite(sprite)) s->HandleSprite(x, y);
  return 0;
}
int SpriteViewMode(const EntityPtr& sprite, int mode) {
  if (TSprite* s = AsSprite(sprite)) s->SpriteViewMode(mode);
  return 0;
}
