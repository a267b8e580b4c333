#include "world/rooms/tplane.h"

#include <algorithm>
#include <cmath>

#include "engine/handles.h"
#include "engine/commands.h"
#include "platform/console.h"

std::shared_ptr<TPlane> TPlane::CreatePlane() {
  auto plane = std::make_shared<TPlane>();
  planeList.push_back(plane);
  return plane;
}

void TPlane::rebuild(float r) {
  platform::Print("redrawn!");
  range = r;
  if (mesh) ::FreeEntity(mesh);
  mesh = CreateMesh(nullptr);
  surf = CreateSurface(mesh);
  // Texture coordinates equal x and z: the texture repeats once per engine unit.
  AddVertex(surf, -r, 0, r, -r, r);
  AddVertex(surf, r, 0, r, r, r);
  AddVertex(surf, r, 0, -r, r, -r);
  AddVertex(surf, -r, 0, -r, -r, -r);
  AddTriangle(surf, 0, 1, 2);
  AddTriangle(surf, 0, 2, 3);
  if (texture) EntityTexture(mesh, texture, 0, 0);
  UpdateNormals(mesh);
}

void TPlane::UpdatePlanes(const std::shared_ptr<TCamera>& camera) {
  if (!camera) return;
  const float r = CameraRangeFar(camera) - CameraRangeNear(camera);
  // A copy, so that a plane freed meanwhile cannot disturb the walk.
  const auto planes = planeList;
  for (const auto& plane : planes) {
    if (std::fabs(plane->range - r) > 0.0001f || !plane->mesh) plane->rebuild(r);
    const float cx = EntityX(camera, 1), cz = EntityZ(camera, 1);
    if (plane->texture) PositionTexture(plane->texture, -cx, -cz);
    PositionEntity(plane->mesh, cx, 0, cz);
  }
}

void TPlane::SetTexture(const std::shared_ptr<TTexture>& tex) {
  texture = tex;
  if (mesh) EntityTexture(mesh, texture, 0, 0);
}

void TPlane::FreeEntity() {
  surf = nullptr;
  mesh = nullptr;
  const auto self = std::find_if(planeList.begin(), planeList.end(),
                                 [this](const auto& p) { return p.get() == this; });
  if (self != planeList.end()) planeList.erase(self);
}
