// Command functions: engine and frame, the 2D hand-over, creating and freeing entities,
// textures and brushes.

#include "engine/resources/brush.h"
#include "engine/scene/camera.h"
#include "engine/commands.h"
#include "engine/render/debug.h"
#include "engine/engine_state.h"
#include "engine/render/flint2d.h"
#include "engine/render/global.h"
#include "engine/scene/light.h"
#include "engine/resources/mesh.h"
#include "engine/scene/pivot.h"
#include "engine/scene/sprite.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"
#include "platform/console.h"

// ---- Engine and frame ----
int Graphics3D(int width, int height, int depth, int mode, int rate) {
  // Graphics3D and RenderWorld pass on TGlobal's own result, while most of the other int commands
  // in this file return a constant 0 whatever the forwarded call did.
  return TGlobal::Graphics3D(width, height, depth, mode, rate);
}
int AntiAlias(int samples) {
  // The sample count goes to TGlobal unchecked, so any limit on it is enforced there or nowhere.
  TGlobal::AntiAlias(samples);
  return 0;
}
int Wireframe(int enable) {
  TGlobal::Wireframe(enable);
  return 0;
}
int AmbientLight(float red, float green, float blue) {
  TGlobal::AmbientLight(red, green, blue);
  return 0;
}
int Collisions(int src_type, int dest_type, int method, int response) {
  TGlobal::Collisions(src_type, dest_type, method, response);
  return 0;
}
int ClearCollisions() {
  TGlobal::ClearCollisions();
  return 0;
}
int ClearWorld(int entities, int brushes, int textures) {
  // The three ints are forwarded unchanged, so which groups of objects are cleared is decided by
  // TGlobal::ClearWorld, not here.
  TGlobal::ClearWorld(entities, brushes, textures);
  return 0;
}
int ResetEngineState() {
  // This calls the free function resetEngineState rather than a TGlobal member, so it may reach
  // state that TGlobal does not hold.
  resetEngineState();
  return 0;
}
int UpdateWorld(float anim_speed) {
  TGlobal::UpdateWorld(anim_speed);
  return 0;
}
int RenderWorld() { return TGlobal::RenderWorld(); }

// ---- 2D hand-over ----
int BeginTarv2D() {
  // BeginTarv2D and EndTarv2D are forwarded one to one, and nothing here tracks whether they are
  // paired, so the caller or TFlint2D must keep them matched.
  TFlint2D::BeginTarv2D();
  return 0;
}
int EndTarv2D() {
  TFlint2D::EndTarv2D();
  return 0;
}
int Text(int x, int y, std::string_view text) {
  // The text is a string_view, so it only has to stay valid for this call; it is passed on without
  // being copied here.
  TFlint2D::Text(x, y, text);
  return 0;
}

// ---- What the game reads of the engine ----
int VexelInit() {
  TGlobal::VexelInit();
  return 0;
}
// The entity count is the size of TEntity::entity_list, narrowed from the container's unsigned
// size type to int.
int CountEntities() { return static_cast<int>(TEntity::entity_list.size()); }
float CameraRangeNear(const EntityPtr& camera) {
  // dynamic_cast yields null both for an empty pointer and for an entity that is no camera, so
  // either case reads as a range of 0.
  const auto* c = dynamic_cast<const TCamera*>(camera.get());
  return c ? c->range_near : 0;
}
float CameraRangeFar(const EntityPtr& camera) {
  const auto* c = dynamic_cast<const TCamera*>(camera.get());
  return c ? c->range_far : 0;
}

// ---- Debug inspector ----
int DebugWorld() {
  TDebug::DebugWorld();
  return 0;
}
EntityPtr DebugEntity(const EntityPtr& entity, const EntityPtr& camera) {
  // A null or non-camera entity reaches TDebug::DebugEntity as a null camera pointer; what happens
  // then is up to TDebug.
  return TDebug::DebugEntity(entity, dynamic_cast<TCamera*>(camera.get()));
}

// ---- Creating and freeing entities ----
std::shared_ptr<TCamera> CreateCamera(const EntityPtr& parent) {
  // The create and load wrappers pass parent through as given, even when it is null, so the
  // factories decide what a missing parent means.
  return TCamera::CreateCamera(parent);
}
std::shared_ptr<TLight> CreateLight(int light_type, const EntityPtr& parent) {
  return TLight::CreateLight(light_type, parent);
}
std::shared_ptr<TPivot> CreatePivot(const EntityPtr& parent) { return TPivot::CreatePivot(parent); }
std::shared_ptr<TMesh> CreateMesh(const EntityPtr& parent) { return TMesh::CreateMesh(parent); }
std::shared_ptr<TMesh> CreateCube(const EntityPtr& parent) { return TMesh::CreateCube(parent); }
std::shared_ptr<TMesh> CreateSphere(int segments, const EntityPtr& parent) {
  return TMesh::CreateSphere(segments, parent);
}
std::shared_ptr<TMesh> CreateCylinder(int segments, int solid, const EntityPtr& parent) {
  return TMesh::CreateCylinder(segments, solid, parent);
}
std::shared_ptr<TMesh> CreateCone(int segments, int solid, const EntityPtr& parent) {
  return TMesh::CreateCone(segments, solid, parent);
}

std::shared_ptr<TEntity> LoadAnimMesh(const std::string& file, const EntityPtr& parent) {
  // Unlike LoadMesh, this returns the base entity type, so a caller that needs mesh calls has to
  // cast the result.
  return TMesh::LoadAnimMesh(file, parent);
}
std::shared_ptr<TMesh> LoadMesh(const std::string& file, const EntityPtr& parent) {
  return TMesh::LoadMesh(file, parent);
}

std::shared_ptr<TSprite> CreateSprite(const EntityPtr& parent) {
  return TSprite::CreateSprite(parent);
}
std::shared_ptr<TSprite> LoadSprite(const std::string& file, int flags, const EntityPtr& parent) {
  return TSprite::LoadSprite(file, flags, parent);
}
EntityPtr CopyEntity(const EntityPtr& entity, const EntityPtr& parent) {
  // A null entity yields null without any call, so copying nothing gives nothing.
  return entity ? entity->CopyEntity(parent) : nullptr;
}
int FreeEntity(const EntityPtr& entity) {
  // A null entity is ignored; the caller's own pointer is not reset here and still holds the
  // object after the free.
  if (entity) entity->FreeEntity();
  return 0;
}

// ---- Textures ----
std::shared_ptr<TTexture> CreateTexture(int width, int height, int flags, int frames) {
  // Width, height, flags and frame count are forwarded unchecked; any validation happens in
  // TTexture.
  return TTexture::CreateTexture(width, height, flags, frames);
}
std::shared_ptr<TTexture> LoadTexture(const std::string& file, int flags) {
  return TTexture::LoadTexture(file, flags);
}
std::shared_ptr<TTexture> LoadAnimTexture(const std::string& file, int flags, int frame_width,
                                          int frame_height, int first_frame, int frame_count) {
  return TTexture::LoadAnimTexture(file, flags, frame_width, frame_height, first_frame,
                                   frame_count);
}
std::shared_ptr<TTexture> GetBrushTexture(const std::shared_ptr<TBrush>& brush, int index) {
  // Neither the brush nor the index is checked here, so a null brush reaches
  // TTexture::GetBrushTexture as it is.
  return TTexture::GetBrushTexture(brush, index);
}
int ClearTextureFilters() {
  // Both filter calls are static and take no texture, so their effect is not tied to any one
  // texture object.
  TTexture::ClearTextureFilters();
  return 0;
}
int TextureFilter(const std::string& text, int flags) {
  TTexture::TextureFilter(text, flags);
  return 0;
}
int FreeTexture(const std::shared_ptr<TTexture>& texture) {
  // A null texture is ignored, and the caller's pointer is not cleared after the free.
  if (texture) texture->FreeTexture();
  return 0;
}
int TextureBlend(const std::shared_ptr<TTexture>& texture, int blend) {
  if (texture) texture->TextureBlend(blend);
  return 0;
}
int TextureCoords(const std::shared_ptr<TTexture>& texture, int coords) {
  if (texture) texture->TextureCoords(coords);
  return 0;
}
int ScaleTexture(const std::shared_ptr<TTexture>& texture, float u, float v) {
  if (texture) texture->ScaleTexture(u, v);
  return 0;
}
int PositionTexture(const std::shared_ptr<TTexture>& texture, float u, float v) {
  if (texture) texture->PositionTexture(u, v);
  return 0;
}
int RotateTexture(const std::shared_ptr<TTexture>& texture, float angle) {
  if (texture) texture->RotateTexture(angle);
  return 0;
}
int TextureWidth(const std::shared_ptr<TTexture>& texture) {
  // For a null texture the size readers give 0 and TextureName gives an empty string, values that
  // a real texture could also return.
  return texture ? texture->TextureWidth() : 0;
}
int TextureHeight(const std::shared_ptr<TTexture>& texture) {
  return texture ? texture->TextureHeight() : 0;
}
std::string TextureName(const std::shared_ptr<TTexture>& texture) {
  return texture ? texture->TextureName() : std::string();
}
int SetCubeFace(const std::shared_ptr<TTexture>& texture, int face) {
  // The face and mode numbers are passed on without a range check.
  if (texture) texture->SetCubeFace(face);
  return 0;
}
int SetCubeMode(const std::shared_ptr<TTexture>& texture, int mode) {
  if (texture) texture->SetCubeMode(mode);
  return 0;
}
int BackBufferToTex(const std::shared_ptr<TTexture>& texture, int level, int frame) {
  // Level and frame are forwarded unchecked, and only the texture pointer itself is tested for
  // null.
  if (texture) texture->BackBufferToTex(level, frame);
  return 0;
}

// ---- Brushes ----
std::shared_ptr<TBrush> CreateBrush(float red, float green, float blue) {
  // The colour components go to TBrush as given, with no clamping here.
  return TBrush::CreateBrush(red, green, blue);
}
std::shared_ptr<TBrush> LoadBrush(const std::string& file, int flags, float u_scale,
                                  float v_scale) {
  return TBrush::LoadBrush(file, flags, u_scale, v_scale);
}
std::shared_ptr<TBrush> GetEntityBrush(const EntityPtr& entity) {
  // Unlike most wrappers here, this passes a null entity straight through instead of returning
  // null itself.
  return TBrush::GetEntityBrush(entity);
}
std::shared_ptr<TBrush> GetSurfaceBrush(const std::shared_ptr<TSurface>& surface) {
  return TBrush::GetSurfaceBrush(surface);
}
int FreeBrush(const std::shared_ptr<TBrush>& brush) {
  // A null brush is ignored, and the caller's pointer still holds the brush after the free.
  if (brush) brush->FreeBrush();
  return 0;
}
int BrushColor(const std::shared_ptr<TBrush>& brush, float red, float green, float blue) {
  if (brush) brush->BrushColor(red, green, blue);
  return 0;
}
int BrushAlpha(const std::shared_ptr<TBrush>& brush, float alpha) {
  if (brush) brush->BrushAlpha(alpha);
  return 0;
}
int BrushShininess(const std::shared_ptr<TBrush>& brush, float shine) {
  if (brush) brush->BrushShininess(shine);
  return 0;
}
int BrushTexture(const std::shared_ptr<TBrush>& brush, const std::shared_ptr<TTexture>& texture,
                 int frame, int index) {
  // Only the brush is tested; a null texture is handed to BrushTexture as it is.
  if (brush) brush->BrushTexture(texture, frame, index);
  return 0;
}
int BrushBlend(const std::shared_ptr<TBrush>& brush, int blend) {
  if (brush) brush->BrushBlend(blend);
  return 0;
}
int BrushFX(const std::shared_ptr<TBrush>& brush, int fx) {
  if (brush) brush->BrushFX(fx);
  return 0;
}
