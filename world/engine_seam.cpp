/*
 * Forwards each engine command to the matching operation of the engine's global, texture, camera,
 * entity or 2D class. The entity and camera commands test their pointer first, so a nullptr one
 * does nothing and a position read gives 0. The static calls pass straight through and return the
 * engine's result unchanged.
 */
#include "world/engine_seam.h"

#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/flint2d.h"
#include "engine/global.h"
#include "engine/texture.h"

namespace seam {

void VexelInit() { TGlobal::VexelInit(); }
// All five arguments are passed on; when callers leave them out, the header's defaults apply
// (depth 0, mode 0, rate 60).
int Graphics3D(int width, int height, int depth, int mode, int rate) {
  return TGlobal::Graphics3D(width, height, depth, mode, rate);
}
void ClearTextureFilters() { TTexture::ClearTextureFilters(); }
// A nullptr parent, the header's default, is handed on as it is.
std::shared_ptr<TCamera> CreateCamera(const std::shared_ptr<TEntity>& parent) { return TCamera::CreateCamera(parent); }

void PositionEntity(const std::shared_ptr<TEntity>& e, float x, float y, float z, int global) {
  if (e) e->PositionEntity(x, y, z, global);
}
void MoveEntity(const std::shared_ptr<TEntity>& e, float x, float y, float z) {
  if (e) e->MoveEntity(x, y, z);
}
void RotateEntity(const std::shared_ptr<TEntity>& e, float pitch, float yaw, float roll, int global) {
  if (e) e->RotateEntity(pitch, yaw, roll, global);
}
void TurnEntity(const std::shared_ptr<TEntity>& e, float pitch, float yaw, float roll, int global) {
  if (e) e->TurnEntity(pitch, yaw, roll, global);
}
// A nullptr entity reads 0, which the caller cannot tell apart from a real coordinate of 0.
float EntityX(const std::shared_ptr<TEntity>& e, int global) { return e ? e->EntityX(global) : 0; }
float EntityY(const std::shared_ptr<TEntity>& e, int global) { return e ? e->EntityY(global) : 0; }
float EntityZ(const std::shared_ptr<TEntity>& e, int global) { return e ? e->EntityZ(global) : 0; }

void CameraRange(const std::shared_ptr<TCamera>& c, float n, float f) {
  if (c) c->CameraRange(n, f);
}
void CameraZoom(const std::shared_ptr<TCamera>& c, float zoom) {
  if (c) c->CameraZoom(zoom);
}
void CameraClsColor(const std::shared_ptr<TCamera>& c, float r, float g, float b) {
  if (c) c->CameraClsColor(r, g, b);
}
void CameraFogMode(const std::shared_ptr<TCamera>& c, int mode) {
  if (c) c->CameraFogMode(mode);
}
void CameraFogRange(const std::shared_ptr<TCamera>& c, float n, float f) {
  if (c) c->CameraFogRange(n, f);
}
void CameraFogColor(const std::shared_ptr<TCamera>& c, float r, float g, float b) {
  if (c) c->CameraFogColor(r, g, b);
}

// The engine's result is returned as it is.
int RenderWorld() { return TGlobal::RenderWorld(); }
void BeginTarv2D() { TFlint2D::BeginTarv2D(); }
void EndTarv2D() { TFlint2D::EndTarv2D(); }

}  // namespace seam
