// TCamera: the entity through which the scene is drawn.
//
// A camera owns a viewport (OpenGL window coordinates, origin bottom-left), how it is cleared,
// the clip range, a zoom (1 / tan of half the horizontal field of view), a projection mode and
// linear fog. Update (once per camera and render pass) sets OpenGL up for it and keeps the
// resulting matrices and frustum planes: CameraProject, picking and culling read them, so between
// frames they describe the last frame drawn. Class name "Camera". Main thread; Update and the
// projection need the display's OpenGL context.
#pragma once

#include <memory>

#include "engine/scene/entity.h"

class TCamera : public TEntity {
 public:
  // Cameras sorted by order (EntityListAdd); RenderWorld draws them in this order.
  static inline EntityList cam_list;
  // Result of the last CameraProject of any camera: pixels from the viewport's top-left corner
  // (y down) and the window depth 0-1.
  static inline float projected_x = 0, projected_y = 0, projected_z = 0;
  // The projection back as at launch (cam_list empties as its cameras are freed); for
  // resetEngineState (engine/engine_state.h).
  static void ResetState() { projected_x = projected_y = projected_z = 0; }

  int vx = 0, vy = 0, vwidth = 0, vheight = 0;  // viewport, OpenGL window coordinates
  float cls_r = 0, cls_g = 0, cls_b = 0;        // clear colour 0-1
  int cls_color = 1, cls_zbuffer = 1;
  float range_near = 1, range_far = 1000;
  float zoom = 1;
  int proj_mode = 1;  // 1 perspective, 2 orthographic, else identity
  int fog_mode = 0;   // <= 0 none, 2 radial, other positive eye-plane
  float fog_r = 0, fog_g = 0, fog_b = 0;
  float fog_range_near = 1, fog_range_far = 1000;
  double mod_mat[16] = {};   // modelview as OpenGL returned it in Update
  double proj_mat[16] = {};  // projection likewise
  int viewport[4] = {};
  float frustum[6][4] = {};  // right, left, bottom, top, far, near; normalised

  ListSlot<TEntity> cam_slot;  // place in cam_list

  // A new camera over the whole display (TGlobal::width x height), in entity_list and cam_list.
  static std::shared_ptr<TCamera> CreateCamera(const std::shared_ptr<TEntity>& parent = nullptr);

  std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& newParent = nullptr) override;
  void FreeEntity() override;                // the entity's freeing, then leaves cam_list
  void EntityOrder(int new_order) override;  // re-sorts cam_list
  // Viewport, clear, fog, projection (jittered while anti-aliasing), view; saves the matrices and
  // the frustum. Needs a non-empty viewport (RenderCamera skips empty ones).
  void Update() override;

  void CameraViewport(int x, int y, int width, int height);  // x, y from the display's top-left
  void CameraClsColor(float red, float green, float blue);   // 0-255
  void CameraClsMode(int color, int zbuffer) { cls_color = color, cls_zbuffer = zbuffer; }
  void CameraRange(float near_dist, float far_dist) {
    range_near = near_dist, range_far = far_dist;
  }
  void CameraZoom(float z) { zoom = z; }
  void CameraProjMode(int mode) { proj_mode = mode; }
  void CameraFogMode(int mode) { fog_mode = mode; }
  void CameraFogColor(float red, float green, float blue);  // 0-255
  void CameraFogRange(float near_dist, float far_dist) {
    fog_range_near = near_dist, fog_range_far = far_dist;
  }
  // Projects a public-space point with the matrices of the last Update into projected_x/y/z.
  // No test whether the point is in front of the camera.
  void CameraProject(float x, float y, float z);
  static float ProjectedX() { return projected_x; }
  static float ProjectedY() { return projected_y; }
  static float ProjectedZ() { return projected_z; }
  // TPick::CameraPick through this camera (engine/collide/pick.h): window pixels, y down from the
  // top.
  std::shared_ptr<TEntity> CameraPick(float x, float y) const;
  // Brings a mesh's bounds up to date, then EntityInFrustum.
  float EntityInView(TEntity& entity);
  // 0 when the entity's culling sphere lies outside a plane of the last Update's frustum, else
  // the near-plane distance plus the radius (> 0).
  float EntityInFrustum(const TEntity& entity) const;
  void ExtractFrustum();  // reads the current projection and modelview back from OpenGL
  void accPerspective(float fovy, float aspect, float near_dist, float far_dist, float pixdx,
                      float pixdy, float eyedx, float eyedy, float focus);
  void accFrustum(float left, float right, float bottom, float top, float near_dist, float far_dist,
                  float pixdx, float pixdy, float eyedx, float eyedy, float focus);
};
