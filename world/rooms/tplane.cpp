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
  // Fog is worked out at the vertices: one quad as wide as the view has every corner beyond the
  // fog's end, and would show nothing but the fog colour. A grid of cells a few units wide lets
  // the ground's own colour show near the camera and fade into the fog with distance.
  const int cells = std::clamp(int(std::ceil(2 * r / kCellSize)), 1, kMaxCells);
  const float step = 2 * r / float(cells);
  const auto at = [&](int i) { return i == cells ? r : -r + float(i) * step; };
  // Rows from +z to -z, each from -x to +x; texture coordinates equal x and z, so that the
  // texture repeats once per engine unit.
  for (int row = 0; row <= cells; ++row)
    for (int col = 0; col <= cells; ++col) {
      const float x = at(col), z = -at(row);
      AddVertex(surf, x, 0, z, x, z);
    }
  const int perRow = cells + 1;
  for (int row = 0; row < cells; ++row)
    for (int col = 0; col < cells; ++col) {
      // Corners in the single quad's order: -x +z, +x +z, +x -z, -x -z.
      const int a = row * perRow + col, b = a + 1, c = b + perRow, d = a + perRow;
      AddTriangle(surf, a, b, c);
      AddTriangle(surf, a, c, d);
    }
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
