// The engine commands the start-up and the frame loop call, under the engine's command names,
// forwarding to the engine's own operations until the engine's command functions are in place;
// then the callers use those and this file goes. Main thread only.
#pragma once

#include <memory>

class TEntity;
class TCamera;

namespace seam {

void VexelInit();  // the engine's own start; before any other engine call
int Graphics3D(int width, int height, int depth = 0, int mode = 0, int rate = 60);  // opens the display; 0
void ClearTextureFilters();
std::shared_ptr<TCamera> CreateCamera(const std::shared_ptr<TEntity>& parent = nullptr);

// Entities; a nullptr entity is ignored and reads 0.
void PositionEntity(const std::shared_ptr<TEntity>& entity, float x, float y, float z, int global = 0);
void MoveEntity(const std::shared_ptr<TEntity>& entity, float x, float y, float z);
void RotateEntity(const std::shared_ptr<TEntity>& entity, float pitch, float yaw, float roll, int global = 0);
void TurnEntity(const std::shared_ptr<TEntity>& entity, float pitch, float yaw, float roll, int global = 0);
float EntityX(const std::shared_ptr<TEntity>& entity, int global = 0);  // public space
float EntityY(const std::shared_ptr<TEntity>& entity, int global = 0);
float EntityZ(const std::shared_ptr<TEntity>& entity, int global = 0);

// Cameras; a nullptr camera is ignored.
void CameraRange(const std::shared_ptr<TCamera>& camera, float nearDist, float farDist);
void CameraZoom(const std::shared_ptr<TCamera>& camera, float zoom);
void CameraClsColor(const std::shared_ptr<TCamera>& camera, float red, float green, float blue);
void CameraFogMode(const std::shared_ptr<TCamera>& camera, int mode);
void CameraFogRange(const std::shared_ptr<TCamera>& camera, float nearDist, float farDist);
void CameraFogColor(const std::shared_ptr<TCamera>& camera, float red, float green, float blue);

int RenderWorld();
void BeginTarv2D();
void EndTarv2D();

}  // namespace seam
