// TDebug: an on-screen inspector of the engine's scene, driven by the numeric keypad. DebugWorld
// counts the entities by kind; DebugEntity shows one chosen entity (picked by number among an
// entity and all its descendants): its position and matrix, one of its surfaces, the brushes,
// and its visibility to a camera, with a translucent red sphere around its bounds and a red
// copy of the chosen surface drawn over the scene.
//
// Call once a frame after RenderWorld, between BeginTarv2D and EndTarv2D: the texts are drawn
// with the engine's Text at window pixels. The sphere and the surface copy are meshes of the
// inspector's own (made on first use, in the entity list; made again after ClearWorld freed
// them) and show up from the next RenderWorld. Inspecting leaves the inspected entities as they
// are.
//
// Keys (KeyHit): keypad + / - the next or previous entity, * and / the next or previous surface,
// 0 shows or hides the sphere and the surface copy, 1 to 5 choose the screen. Main thread, with
// the display open for the texts.
#pragma once

#include <memory>

class TCamera;
class TEntity;
class TMesh;
class TSurface;

class TDebug {
 public:
  static inline int cno = 0;        // chosen entity: 0 the inspected one, n its n-th descendant
  static inline int surf_no = 0;    // chosen surface (from 1) of a chosen mesh; 0 otherwise
  static inline int info = 1;       // the screen shown, 1-5
  static inline int show_ents = 1;  // 1 while the sphere and the surface copy are shown
  static inline std::shared_ptr<TMesh> bounding_sphere;
  static inline std::shared_ptr<TMesh> debug_mesh;
  static inline std::shared_ptr<TSurface> debug_surf;
  // The choices back as at launch and the inspector's meshes let go (made again on next use);
  // for resetEngineState (engine/engine_state.h), which has freed them as entities already.
  static void ResetState() {
    cno = surf_no = 0;
    info = show_ents = 1;
    bounding_sphere = debug_mesh = nullptr;
    debug_surf = nullptr;
  }

  // The entity counts: all, cameras, lights, pivots, meshes (sprites included), sprites, bones.
  static void DebugWorld();
  // Inspects `entity` (with `camera` for the markers and the visibility screen; may be null);
  // answers the chosen entity, null when `entity` is null.
  static std::shared_ptr<TEntity> DebugEntity(const std::shared_ptr<TEntity>& entity,
                                              TCamera* camera);

  // The steps of DebugEntity.
  static void UpdateBoundingSphere(TEntity& entity);
  static void UpdateSurface(TEntity& entity, const TSurface* surface);
  static void UpdateMarker(TEntity& entity, TCamera* camera);
  static void EntityInfo1(const TEntity& entity);
  static void EntityInfo2(TEntity& entity, const TSurface* surface);
  static void EntityInfo3(const TEntity& entity, const TSurface* surface);
  static void EntityInfo4(TEntity& entity, TCamera* camera);
};
