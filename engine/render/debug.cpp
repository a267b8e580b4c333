/*
 * Draws the inspector. DebugEntity reads the keypad into the static choices, picks the entity and
 * surface, refreshes the two helper meshes, then draws the markers and one text screen through
 * TFlint2D::Text; DebugWorld only counts and prints.
 */
#include "engine/render/debug.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/bone.h"
#include "engine/resources/brush.h"
#include "engine/scene/camera.h"
#include "engine/render/flint2d.h"
#include "engine/scene/light.h"
#include "engine/resources/mesh.h"
#include "engine/scene/pivot.h"
#include "engine/scene/sprite.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"
#include "platform/input.h"
#include "platform/text.h"

namespace {

using platform::Str;

// Pad 1 to 5 are taken as consecutive codes after pad 0, which the screen loop in DebugEntity
// relies on.
constexpr int KEY_PAD_0 = platform::KEY_NUM0, KEY_PAD_1 = platform::KEY_NUM0 + 1;
using platform::KEY_ADD, platform::KEY_DIVIDE, platform::KEY_MULTIPLY, platform::KEY_SUBTRACT;

void Text(int x, int y, const std::string& text) { TFlint2D::Text(x, y, text); }

// A value as the screens show it: tiny values as 0.
std::string Value(float v) { return Str((v > -0.0001f && v < 0.0001f) ? 0.0f : v); }

// The IsMesh test comes first, so a non-mesh gives null without a cast.
TMesh* AsMesh(TEntity& e) { return e.IsMesh() ? dynamic_cast<TMesh*>(&e) : nullptr; }

// The world position of a mesh's bounds centre; false for entities without geometry.
bool WorldBoundsCentre(TEntity& entity, float& x, float& y, float& z) {
  // Bounds are refreshed before the centre is read. The centre is then carried from the entity's
  // space to world space, and the answer comes back through the static tformed_ fields.
  entity.GetBounds();
  if (!entity.LocalBoundsCentre(x, y, z)) return false;
  TEntity::TFormPoint(x, y, z, &entity, nullptr);
  x = TEntity::tformed_x, y = TEntity::tformed_y, z = TEntity::tformed_z;
  return true;
}

// A mesh of the inspector's own, made again when a ClearWorld freed it.
bool Missing(const std::shared_ptr<TMesh>& mesh) { return !mesh || mesh->Freed(); }

// One brush column of screen 3 from y 100 on: its settings and its textured layers 0-3.
void BrushColumn(int x, const TBrush* brush) {
  // Each present layer takes three rows, 60 pixels apart per layer: layer 2 starts at y 360. Empty
  // layers leave their rows blank.
  if (!brush) {
    Text(x, 100, "No brush");
    return;
  }
  Text(x, 100, "Name: " + brush->name);
  Text(x, 120, "Red: " + Str(brush->red));
  Text(x, 140, "Green: " + Str(brush->green));
  Text(x, 160, "Blue: " + Str(brush->blue));
  Text(x, 180, "Alpha: " + Str(brush->alpha));
  Text(x, 200, "Blend: " + Str(brush->blend));
  Text(x, 220, "FX: " + Str(brush->fx));
  for (int layer = 0; layer < 4; ++layer) {
    const auto& tex = brush->tex[static_cast<size_t>(layer)];
    if (!tex) continue;
    const std::string label = "Tex" + Str(layer);
    const int y = 240 + 60 * layer;
    Text(x, y, label + " Name: " + tex->file);
    Text(x, y + 20, label + " Flags: " + Str(tex->flags));
    Text(x, y + 40, label + " Blend: " + Str(tex->blend));
  }
}

}  // namespace

// Kinds are tested independently, so one entity can add to several counts; subclasses count with
// their bases.
void TDebug::DebugWorld() {
  int all = 0, cameras = 0, lights = 0, pivots = 0, meshes = 0, sprites = 0, bones = 0;
  for (const auto& e : TEntity::entity_list) {
    ++all;
    if (dynamic_cast<const TCamera*>(e.get())) ++cameras;
    if (dynamic_cast<const TLight*>(e.get())) ++lights;
    if (dynamic_cast<const TPivot*>(e.get())) ++pivots;
    if (e->IsMesh()) ++meshes;
    if (dynamic_cast<const TSprite*>(e.get())) ++sprites;
    if (dynamic_cast<const TBone*>(e.get())) ++bones;
  }
  Text(0, 120, "Entities: " + Str(all));
  Text(0, 140, "Cameras: " + Str(cameras));
  Text(0, 160, "Lights: " + Str(lights));
  Text(0, 180, "Pivots: " + Str(pivots));
  Text(0, 200, "Meshes: " + Str(meshes));
  Text(0, 220, "Sprites: " + Str(sprites));
  Text(0, 240, "Bones: " + Str(bones));
}

std::shared_ptr<TEntity> TDebug::DebugEntity(const std::shared_ptr<TEntity>& entity,
                                             TCamera* camera) {
  // A null entity returns before any key is read, so cno and surf_no keep their values.
  if (!entity) return nullptr;
  // The chosen entity is shown as it is: nothing of it (its colour included) is changed.
  const int n = TEntity::CountAllChildren(*entity);
  // cno is static, so it carries over between frames and between inspected entities. With n 3 and
  // cno 3, pressing + gives 4, clamped back to 3.
  if (platform::KeyHit(KEY_ADD)) ++cno;
  if (platform::KeyHit(KEY_SUBTRACT)) --cno;
  cno = std::clamp(cno, 0, n);
  std::shared_ptr<TEntity> chosen = entity;
  if (cno > 0) {
    int count = 0;
    // count is the running counter of the search from 0. If no descendant is found, the inspected
    // entity itself stays chosen.
    if (auto found = entity->GetChildFromAll(cno, count)) chosen = std::move(found);
  }

  std::shared_ptr<TSurface> surface;
  if (TMesh* mesh = AsMesh(*chosen)) {
    if (platform::KeyHit(KEY_MULTIPLY)) ++surf_no;
    if (platform::KeyHit(KEY_DIVIDE)) --surf_no;
    // Clamped to 1..CountSurfaces. With no surfaces the min gives 0 and the max raises it to 1.
    surf_no = std::max(std::min(surf_no, mesh->CountSurfaces()), 1);
    surface = mesh->GetSurface(surf_no);
  } else {
    // A non-mesh resets the surface choice, so the next mesh starts again from surface 1 after
    // clamping.
    surf_no = 0;
  }
  if (platform::KeyHit(KEY_PAD_0)) show_ents = show_ents == 1 ? 0 : 1;

  // Both helper meshes are updated every frame, even while hidden, so they follow the chosen
  // entity as soon as they are shown.
  UpdateBoundingSphere(*chosen);
  UpdateSurface(*chosen, surface.get());
  UpdateMarker(*chosen, camera);

  // When several number keys are hit in one frame, the highest one wins.
  for (int screen = 1; screen <= 5; ++screen)
    if (platform::KeyHit(KEY_PAD_1 + screen - 1)) info = screen;

  Text(0, 0,
       "Entity: " + Str(cno) + "/" + Str(n) + ". Name: " + chosen->name +
           ". Class: " + chosen->class_name);
  switch (info) {
    case 1:
      EntityInfo1(*chosen);
      break;
    case 2:
      EntityInfo2(*chosen, surface.get());
      break;
    case 3:
      EntityInfo3(*chosen, surface.get());
      break;
    case 4:
    // Screen 5 shows the same camera screen as screen 4.
    case 5:
      EntityInfo4(*chosen, camera);
      break;
    default:
      break;
  }
  return chosen;
}

void TDebug::UpdateBoundingSphere(TEntity& entity) {
  // The sphere is made once, translucent red, and made again only after it was freed.
  if (Missing(bounding_sphere)) {
    bounding_sphere = TMesh::CreateSphere(16);
    bounding_sphere->EntityAlpha(0.25f);
    bounding_sphere->EntityColor(255, 0, 0);
  }
  float x = 0, y = 0, z = 0;
  // The sphere shows only for meshes with bounds, and only while show_ents is 1.
  if (show_ents != 1 || !AsMesh(entity) || !WorldBoundsCentre(entity, x, y, z)) {
    bounding_sphere->HideEntity();
    return;
  }
  bounding_sphere->ShowEntity();
  bounding_sphere->PositionEntity(x, y, z, 1);
  // The cull radius, taken as a magnitude, is multiplied by the largest global scale: a radius of
  // 2 with scales (1, 3, 1) gives 6.
  const float scale =
      std::fabs(entity.cull_radius) *
      std::max({entity.EntityScaleX(1), entity.EntityScaleY(1), entity.EntityScaleZ(1)});
  bounding_sphere->ScaleEntity(scale, scale, scale);
}

void TDebug::UpdateSurface(TEntity& entity, const TSurface* surface) {
  // A new mesh starts with an empty surface; an existing one is emptied, so the copy is rebuilt
  // from scratch each frame.
  if (Missing(debug_mesh)) {
    debug_mesh = TMesh::CreateMesh();
    debug_surf = debug_mesh->CreateSurface();
    debug_mesh->EntityColor(255, 0, 0);
    debug_mesh->EntityAlpha(0.5f);
    debug_mesh->EntityOrder(-99);
  } else {
    debug_surf->ClearSurface();
  }
  // Hidden when show_ents is 0 or the chosen entity has no surface.
  if (show_ents == 0 || !surface) {
    debug_mesh->HideEntity();
    return;
  }
  debug_mesh->ShowEntity();
  // Vertices are not shared: every triangle adds three new world-space vertices, so a surface of
  // 10 triangles adds 30, and the copy mesh itself stays at the origin.
  for (int t = 0; t < surface->no_tris; ++t) {
    int corner[3];
    for (int c = 0; c < 3; ++c) {
      const int v = surface->TriangleVertex(t, c);
      TEntity::TFormPoint(surface->VertexX(v), surface->VertexY(v), surface->VertexZ(v), &entity,
                          nullptr);
      corner[c] = debug_surf->AddVertex(TEntity::tformed_x, TEntity::tformed_y, TEntity::tformed_z);
    }
    debug_surf->AddTriangle(corner[0], corner[1], corner[2]);
  }
  debug_mesh->PositionMesh(0, 0, 0);  // marks the mesh changed
}

void TDebug::UpdateMarker(TEntity& entity, TCamera* camera) {
  // Without a camera there is nothing to project onto, so no marker is drawn.
  if (!camera) return;
  float x = 0, y = 0, z = 0;
  // X marks the bounds centre of a mesh; O, drawn for any entity, marks its global position.
  if (AsMesh(entity) && WorldBoundsCentre(entity, x, y, z)) {
    camera->CameraProject(x, y, z);
    Text(static_cast<int>(TCamera::projected_x), static_cast<int>(TCamera::projected_y), "X");
  }
  camera->CameraProject(entity.EntityX(1), entity.EntityY(1), entity.EntityZ(1));
  Text(static_cast<int>(TCamera::projected_x), static_cast<int>(TCamera::projected_y), "O");
}

// The global block starts at y 80 and the local one at y 240, with rows 20 pixels apart.
void TDebug::EntityInfo1(const TEntity& entity) {
  Text(0, 40, "1. Entity Position Info");
  const char* labels[6] = {"X: ", "Y: ", "Z: ", "Pitch: ", "Yaw: ", "Roll: "};
  for (int global = 1; global >= 0; --global) {
    const float values[6] = {entity.EntityX(global),   entity.EntityY(global),
                             entity.EntityZ(global),   entity.EntityPitch(global),
                             entity.EntityYaw(global), entity.EntityRoll(global)};
    const int top = global == 1 ? 80 : 240;
    Text(0, top, global == 1 ? "Global:" : "Local:");
    for (int i = 0; i < 6; ++i) Text(0, top + 20 + 20 * i, labels[i] + Value(values[i]));
  }
  // grid[c][r] is printed at column c, row r, so each screen column shows one grid row: the
  // translation row grid[3] appears at x 300.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) Text(100 * c, 400 + 20 * r, Value(entity.mat.grid[c][r]));
}

// A non-mesh gets only the message, without the screen title.
void TDebug::EntityInfo2(TEntity& entity, const TSurface* surface) {
  TMesh* mesh = AsMesh(entity);
  if (!mesh) {
    Text(0, 80, "Entity is not a mesh!");
    return;
  }
  Text(0, 40, "2. Surface Info");
  if (!surface) {
    Text(0, 80, "No surface");
    return;
  }
  Text(0, 80, "Surface " + Str(surf_no) + "/" + Str(mesh->CountSurfaces()));
  Text(0, 100, "Vertices: " + Str(surface->no_verts) + "/" + Str(mesh->CountVertices()));
  Text(0, 120, "Triangles: " + Str(surface->no_tris) + "/" + Str(mesh->CountTriangles()));
  Text(0, 160, "Alpha Enabled: " + Str(surface->alpha_enable));
  Text(0, 200, "Surf Vmin: " + Str(surface->vmin));
  Text(0, 220, "Surf Vmax: " + Str(surface->vmax));
}

// The surface's brush goes in the left column and the entity's own brush in the column at x 200.
void TDebug::EntityInfo3(const TEntity& entity, const TSurface* surface) {
  Text(0, 40, "3. Brush Info");
  if (!surface) {
    Text(0, 100, "No surface");
  } else {
    // The cast can fail, since this screen does not require a mesh; the surface count then shows
    // 0.
    const auto* mesh = dynamic_cast<const TMesh*>(&entity);
    Text(0, 80,
         "Surface " + Str(surf_no) + "/" + Str(mesh ? mesh->CountSurfaces() : 0) + " Brush:");
    BrushColumn(0, surface->brush.get());
  }
  Text(200, 80, "Entity Brush:");
  BrushColumn(200, &entity.brush);
}

void TDebug::EntityInfo4(TEntity& entity, TCamera* camera) {
  Text(0, 40, "3. Camera Info");
  if (!camera) {
    Text(0, 80, "Camera entity not specified!");
    return;
  }
  // Asks the camera whether the entity is in its view and prints the result.
  Text(0, 80, "EntityInView: " + Str(camera->EntityInView(entity)));
}
