/*
 * Keeps every ground plane in planeList and fits each one to the camera every frame. UpdatePlanes
 * rebuilds a plane as a square whose half-width is far minus near range whenever that range
 * changes. It then centres the mesh under the camera and offsets the texture by the opposite of
 * the camera position. FreeEntity drops a plane's mesh and its entry in the list.
 */
#include "world/tplane.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "platform/console.h"

std::shared_ptr<TPlane> TPlane::CreatePlane() {
    auto plane = std::make_shared<TPlane>();
    planeList.push_back(plane);
    return plane;
}

void TPlane::rebuild(float r) {
    platform::Print("redrawn!");
    range = r;
    if (mesh) mesh->FreeEntity();
    mesh = TMesh::CreateMesh(nullptr);
    surf = mesh->CreateSurface(nullptr);
    // Texture coordinates equal x and z: the texture repeats once per engine unit.
    surf->AddVertex(-r, 0, r, -r, r);
    surf->AddVertex(r, 0, r, r, r);
    surf->AddVertex(r, 0, -r, r, -r);
    surf->AddVertex(-r, 0, -r, -r, -r);
    surf->AddTriangle(0, 1, 2);
    surf->AddTriangle(0, 2, 3);
    if (texture) mesh->EntityTexture(texture, 0, 0);
    mesh->UpdateNormals();
}

void TPlane::UpdatePlanes(const TCamera& camera) {
    // With the range 15 to 110 set at start-up, r is 95 and the plane spans 190 units.
    const float r = camera.range_far - camera.range_near;
    // A copy, so that a plane freed meanwhile cannot disturb the walk.
    const auto planes = planeList;
    for (const auto& plane : planes) {
        // The tolerance keeps float noise from causing a rebuild every frame, and a plane with no
        // mesh is always built.
        if (std::fabs(plane->range - r) > 0.0001f || !plane->mesh) plane->rebuild(r);
        const float cx = camera.EntityX(1), cz = camera.EntityZ(1);
        if (plane->texture) plane->texture->PositionTexture(-cx, -cz);
        plane->mesh->PositionEntity(cx, 0, cz);
    }
}

void TPlane::SetTexture(const std::shared_ptr<TTexture>& tex) {
    texture = tex;
    if (mesh) mesh->EntityTexture(texture, 0, 0);
}

void TPlane::FreeEntity() {
    surf = nullptr;
    mesh = nullptr;
    const auto self = std::find_if(planeList.begin(), planeList.end(), [this](const auto& p) { return p.get() == this; });
    if (self != planeList.end()) planeList.erase(self);
}
