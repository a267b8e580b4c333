/*
 * Cameras keep a viewport, clear colour, fog, ranges, zoom and projection mode, and Update applies
 * them in turn. It sets the viewport and scissor, clears, and sets fog. It then builds the
 * jittered projection through accPerspective and accFrustum and loads the inverse of the camera's
 * global matrix as the view. Last it stores the matrices and viewport, and extracts six frustum
 * planes that CameraProject and EntityInFrustum read later.
 */
#include "engine/scene/camera.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

#include "engine/math/angles.h"
#include "engine/render/global.h"

std::shared_ptr<TCamera> TCamera::CreateCamera(const std::shared_ptr<TEntity>& parent) {
  auto cam = std::make_shared<TCamera>();
  // A new camera covers the whole display as sized when it is made.
  cam->vx = 0, cam->vy = 0, cam->vwidth = TGlobal::width, cam->vheight = TGlobal::height;
  cam->class_name = "Camera";
  cam->Register(parent);
  cam->EntityListAdd(cam_list, cam->cam_slot);
  return cam;
}

std::shared_ptr<TEntity> TCamera::CopyEntity(const std::shared_ptr<TEntity>& newParent) {
  if (Freed()) return nullptr;
  auto copy = std::make_shared<TCamera>();
  copy->CopyChildrenFrom(*this);
  copy->CopyBaseFrom(*this, newParent);
  copy->EntityListAdd(cam_list, copy->cam_slot);
  copy->vx = vx, copy->vy = vy, copy->vwidth = vwidth, copy->vheight = vheight;
  copy->cls_r = cls_r, copy->cls_g = cls_g, copy->cls_b = cls_b;
  copy->cls_color = cls_color, copy->cls_zbuffer = cls_zbuffer;
  copy->range_near = range_near, copy->range_far = range_far;
  copy->zoom = zoom;
  copy->proj_mode = proj_mode;
  copy->fog_mode = fog_mode;
  copy->fog_r = fog_r, copy->fog_g = fog_g, copy->fog_b = fog_b;
  copy->fog_range_near = fog_range_near, copy->fog_range_far = fog_range_far;
  return copy;
}

void TCamera::FreeEntity() {
  if (Freed()) return;
  // Holds the camera alive until its slot is removed, in case freeing releases the last other
  // reference.
  const auto self = shared_from_this();
  TEntity::FreeEntity();
  cam_slot.Remove();
}

void TCamera::EntityOrder(int new_order) {
  order = new_order;
  // The order is stored even on a freed camera; only a live one leaves cam_list and joins it
  // again.
  if (Freed()) return;
  const auto self = shared_from_this();
  cam_slot.Remove();
  EntityListAdd(cam_list, cam_slot);
}

void TCamera::CameraViewport(int x, int y, int width, int height) {
  vx = x;
  // Callers give y from the top, while OpenGL counts from the bottom. On a 600-high display, a
  // 200-high viewport at y 0 gets vy 400.
  vy = TGlobal::height - height - y;
  vwidth = width;
  vheight = height;
}

void TCamera::CameraClsColor(float red, float green, float blue) {
  cls_r = red / 255.0f, cls_g = green / 255.0f, cls_b = blue / 255.0f;
}

void TCamera::CameraFogColor(float red, float green, float blue) {
  fog_r = red / 255.0f, fog_g = green / 255.0f, fog_b = blue / 255.0f;
}

void TCamera::Update() {
  glViewport(vx, vy, vwidth, vheight);
  glScissor(vx, vy, vwidth, vheight);
  glClearColor(cls_r, cls_g, cls_b, 1.0f);
  // glClear writes depth only while the depth mask is on, so it is switched on first.
  if (cls_color == 1 && cls_zbuffer == 1) {
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cls_color == 1) {
    glClear(GL_COLOR_BUFFER_BIT);
  } else if (cls_zbuffer == 1) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  if (fog_mode <= 0) {
    glDisable(GL_FOG);
  } else {
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    // Distance mode is set only when the NV extension exists: mode 2 is radial, and other positive
    // modes are planar.
    if (GLEW_NV_fog_distance)
      glFogi(GL_FOG_DISTANCE_MODE_NV, fog_mode == 2 ? GL_EYE_RADIAL_NV : GL_EYE_PLANE_ABSOLUTE_NV);
    glFogf(GL_FOG_START, fog_range_near);
    glFogf(GL_FOG_END, fog_range_far);
    // The camera keeps three components; the fourth is 1, an opaque fog colour (OpenGL's
    // default is 0). Fixed-function fog blends only red, green and blue, so it shows nowhere.
    const GLfloat colour[4] = {fog_r, fog_g, fog_b, 1.0f};
    glFogfv(GL_FOG_COLOR, colour);
  }

  float pixdx = 0, pixdy = 0;
  // With antialiasing on, the projection is shifted by the current jitter sample, in pixels.
  if (TGlobal::aa == 1) {
    pixdx = TGlobal::j[TGlobal::jitter][0];
    pixdy = TGlobal::j[TGlobal::jitter][1];
  }
  const float aspect = static_cast<float>(vwidth) / static_cast<float>(vheight);
  // A zoom of 1 at aspect 1 gives 2 x ATan(1), a quarter turn; a higher zoom narrows the view.
  const float fovy = 2.0f * ATan(1.0f / (aspect * zoom));
  accPerspective(fovy, aspect, range_near, range_far, pixdx, pixdy, 0, 0, 1.0f);

  const TMatrix view = mat.Inverse();
  glLoadMatrixf(view.data());

  // Kept in double precision for CameraProject.
  glGetDoublev(GL_MODELVIEW_MATRIX, mod_mat);
  glGetDoublev(GL_PROJECTION_MATRIX, proj_mat);
  glGetIntegerv(GL_VIEWPORT, viewport);
  ExtractFrustum();
}

void TCamera::accPerspective(float fovy, float aspect, float near_dist, float far_dist, float pixdx,
                             float pixdy, float eyedx, float eyedy, float focus) {
  const float half = fovy / 2.0f;
  // top is near x tan(fovy/2), the half-height of the near plane.
  const float top = near_dist / (Cos(half) / Sin(half));
  const float right = top * aspect;
  accFrustum(-right, right, -top, top, near_dist, far_dist, pixdx, pixdy, eyedx, eyedy, focus);
}

void TCamera::accFrustum(float left, float right, float bottom, float top, float near_dist,
                         float far_dist, float pixdx, float pixdy, float eyedx, float eyedy,
                         float focus) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A pixel offset becomes near-plane units: with right - left 2 and vwidth 800, pixdx 0.5 moves
  // the window 0.00125.
  const float dx =
      -(pixdx * (right - left) / static_cast<float>(vwidth) + eyedx * near_dist / focus);
  const float dy =
      -(pixdy * (top - bottom) / static_cast<float>(vheight) + eyedy * near_dist / focus);
  // Any other proj_mode leaves the projection as identity.
  if (proj_mode == 1) {
    glFrustum(left + dx, right + dx, bottom + dy, top + dy, near_dist, far_dist);
  } else if (proj_mode == 2) {
    glOrtho(left + dx, right + dx, bottom + dy, top + dy, near_dist, far_dist);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(-eyedx, -eyedy, 0.0f);
}

void TCamera::ExtractFrustum() {
  float proj[16], modl[16], clip[16];
  glGetFloatv(GL_PROJECTION_MATRIX, proj);
  glGetFloatv(GL_MODELVIEW_MATRIX, modl);
  // clip = P x M, column-major: clip[c * 4 + r] = sum over k of M[c * 4 + k] * P[k * 4 + r].
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += modl[c * 4 + k] * proj[k * 4 + r];
      clip[c * 4 + r] = sum;
    }
  auto col = [&clip](int n, int k) { return clip[n + 4 * k]; };  // element k of "column" n
  // Each plane is the fourth row of clip plus or minus another row, so a point inside gives a
  // positive value for all six.
  for (int k = 0; k < 4; ++k) {
    frustum[0][k] = col(3, k) - col(0, k);  // right
    frustum[1][k] = col(3, k) + col(0, k);  // left
    frustum[2][k] = col(3, k) + col(1, k);  // bottom
    frustum[3][k] = col(3, k) - col(1, k);  // top
    frustum[4][k] = col(3, k) - col(2, k);  // far
    frustum[5][k] = col(3, k) + col(2, k);  // near
  }
  // Unit normals make the plane value a distance, comparable with a sphere's radius.
  for (auto& plane : frustum) {
    const float len = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    for (float& v : plane) v /= len;
  }
}

float TCamera::EntityInFrustum(const TEntity& entity) const {
  float x, y, z, radius;
  entity.BoundingSphereNew(x, y, z, radius);
  // Answers 0 when culled, else how far the sphere's far side lies beyond the near plane.
  float distance = 0;
  for (const auto& plane : frustum) {
    // z is negated as in CameraProject; a sphere lying wholly behind any plane is outside.
    distance = plane[0] * x + plane[1] * y + plane[2] * -z + plane[3];
    if (distance <= -radius) return 0;
  }
  return distance + radius;  // the last plane is the near plane
}

float TCamera::EntityInView(TEntity& entity) {
  if (entity.IsMesh()) entity.GetBounds();
  return EntityInFrustum(entity);
}

void TCamera::CameraProject(float x, float y, float z) {
  GLdouble wx = 0, wy = 0, wz = 0;
  gluProject(x, y, -z, mod_mat, proj_mat, viewport, &wx, &wy, &wz);
  // Window coordinates become viewport pixels from the top-left: with vy 0 and vheight 600, wy 100
  // gives projected_y 500.
  projected_x = static_cast<float>(wx - vx);
  projected_y = static_cast<float>((vy + vheight) - wy);
  projected_z = static_cast<float>(wz);
}
