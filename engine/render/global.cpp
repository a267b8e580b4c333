/*
 * Holds the engine's global render state and world commands: opening the display and setting up
 * OpenGL, clearing and animating the world, and rendering. RenderWorld drains deferred GL
 * deletions, then renders either one pass per visible camera or ACSIZE passes summed in the
 * accumulation buffer. Each camera pass builds render_list from the visible meshes, ordered by
 * order and transparency distance, updates the sprite matrices, and then updates each listed mesh
 * in that order.
 */
#include "engine/render/global.h"

#include <GL/glew.h>

#include <list>

#include "engine/scene/camera.h"
#include "engine/collide/collision_pair.h"
#include "engine/collide/collisions.h"
#include "engine/scene/entity.h"
#include "engine/render/gl_release.h"
#include "engine/render/hardware_info.h"
#include "engine/scene/light.h"
#include "engine/collide/pick.h"
#include "engine/resources/texture.h"
#include "platform/display.h"

namespace {

// The jitter tables of the accumulation-buffer technique: sub-pixel offsets (x, y) in 0..1.
constexpr float kJ2[2][2] = {{0.25f, 0.75f}, {0.75f, 0.25f}};
constexpr float kJ3[3][2] = {
    {0.5033922635f, 0.8317967229f}, {0.7806016275f, 0.2504380877f}, {0.2261828938f, 0.4131553612f}};
constexpr float kJ4[4][2] = {{0.375f, 0.25f}, {0.125f, 0.75f}, {0.875f, 0.25f}, {0.625f, 0.75f}};
constexpr float kJ5[5][2] = {{0.5f, 0.5f}, {0.3f, 0.1f}, {0.7f, 0.9f}, {0.9f, 0.3f}, {0.1f, 0.7f}};
constexpr float kJ6[6][2] = {{0.4646464646f, 0.4646464646f}, {0.1313131313f, 0.7979797979f},
                             {0.5353535353f, 0.8686868686f}, {0.8686868686f, 0.5353535353f},
                             {0.7979797979f, 0.1313131313f}, {0.2020202020f, 0.2020202020f}};
constexpr float kJ8[8][2] = {{0.5625f, 0.4375f}, {0.0625f, 0.9375f}, {0.3125f, 0.6875f},
                             {0.6875f, 0.8125f}, {0.8125f, 0.1875f}, {0.9375f, 0.5625f},
                             {0.4375f, 0.0625f}, {0.1875f, 0.3125f}};
constexpr float kJ9[9][2] = {{0.5f, 0.5f},
                             {0.1666666666f, 0.9444444444f},
                             {0.5f, 0.1666666666f},
                             {0.5f, 0.8333333333f},
                             {0.1666666666f, 0.2777777777f},
                             {0.8333333333f, 0.3888888888f},
                             {0.1666666666f, 0.6111111111f},
                             {0.8333333333f, 0.7222222222f},
                             {0.8333333333f, 0.0555555555f}};
constexpr float kJ12[12][2] = {
    {0.4166666666f, 0.625f}, {0.9166666666f, 0.875f}, {0.25f, 0.375f},
    {0.4166666666f, 0.125f}, {0.75f, 0.125f},         {0.0833333333f, 0.125f},
    {0.75f, 0.625f},         {0.25f, 0.875f},         {0.5833333333f, 0.375f},
    {0.9166666666f, 0.375f}, {0.0833333333f, 0.625f}, {0.583333333f, 0.875f}};
constexpr float kJ16[16][2] = {
    {0.375f, 0.4375f}, {0.625f, 0.0625f}, {0.875f, 0.1875f}, {0.125f, 0.0625f},
    {0.375f, 0.6875f}, {0.875f, 0.4375f}, {0.625f, 0.5625f}, {0.375f, 0.9375f},
    {0.625f, 0.3125f}, {0.125f, 0.5625f}, {0.125f, 0.8125f}, {0.375f, 0.1875f},
    {0.875f, 0.9375f}, {0.875f, 0.6875f}, {0.125f, 0.3125f}, {0.625f, 0.8125f}};

// The render list of the current camera pass; its capacity is kept from pass to pass.
std::vector<TEntity*> render_list;

// One pass of every camera that is not hidden, in camera order.
void RenderVisibleCameras() {
  // Only cameras whose Hidden() is not 1 render, in cam_list order.
  for (const auto& cam : TCamera::cam_list)
    if (cam->Hidden() != 1) TGlobal::RenderCamera(static_cast<TCamera&>(*cam));
}

}  // namespace

void TGlobal::VexelInit() {
  // Repeat calls do nothing.
  if (initialised_) return;
  initialised_ = true;
  // The engine's lists and tables are static objects that exist from program start; the
  // platform modules start when the display opens.
}

int TGlobal::Graphics3D(int w, int h, int d, int m, int r) {
  // Any mode other than 0 or 1 forces depth 0; mode 0 or 1 with depth 0 gets 16. For example,
  // (800, 600, 0, 1, 60) opens at depth 16.
  if (m != 0 && m != 1) {
    d = 0;
  } else if (d == 0) {
    d = 16;
  }
  width = w, height = h, depth = d, mode = m, rate = r;
  display_open =
      platform::OpenDisplay(w, h, d, r,
                            platform::GRAPHICS_BACKBUFFER | platform::GRAPHICS_DEPTHBUFFER |
                                platform::GRAPHICS_ACCUMBUFFER);
  // Returns 0 whether or not the display opened; display_open records the outcome.
  if (display_open) GraphicsInit();
  return 0;
}

void TGlobal::GraphicsInit() {
  DefaultTextureFilters();
  // GLEW was initialised by the platform when it made the context current.
  THardwareInfo::GetInfo();
  vbo_enabled = THardwareInfo::VBOSupport;

  PushStacks();
  EnableStates();
  FixedState();
}

void TGlobal::DefaultTextureFilters() { TTexture::TextureFilter("", 9); }

void TGlobal::ResetState() {
  // Ambient goes back to 0.5 on each channel and anti-aliasing is turned off.
  ambient_red = ambient_green = ambient_blue = 0.5f;
  aa = ACSIZE = jitter = 0;
  for (auto& pass : j) pass[0] = pass[1] = 0;
  // With the display still open, only wireframe is switched off and the display settings are kept.
  if (platform::DisplayOpen()) {
    Wireframe(0);
    return;
  }
  width = height = mode = depth = rate = 0;
  display_open = false;
  vbo_enabled = 0;
  THardwareInfo::ResetState();
}

void TGlobal::PushStacks() {
  // BeginTarv2D pops exactly these levels, so both must test ImagingSupport the same way.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  if (THardwareInfo::ImagingSupport) {  // no colour matrix stack without GL_ARB_imaging
    glMatrixMode(GL_COLOR);
    glPushMatrix();
  }
}

void TGlobal::FixedState() {
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  glClearDepth(1.0);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glAlphaFunc(GL_GEQUAL, kMaskedAlphaReference);
}

void TGlobal::EnableStates() {
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_FOG);
  glEnable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_NORMALIZE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
}

void TGlobal::AntiAlias(int samples) {
  // aa starts at 1 and is cleared for 0 and for unsupported counts such as 7, 10 or 20.
  aa = 1;
  const float(*table)[2] = nullptr;
  switch (samples) {
    case 0:
      aa = 0;
      return;
    case 1:
    case 2:
      // 1 and 2 samples both run two passes from kJ2.
      table = kJ2, ACSIZE = 2;
      break;
    case 3:
      table = kJ3, ACSIZE = 3;
      break;
    case 4:
      table = kJ4, ACSIZE = 4;
      break;
    case 5:
      table = kJ5, ACSIZE = 5;
      break;
    case 6:
      table = kJ6, ACSIZE = 6;
      break;
    case 8:
      table = kJ8, ACSIZE = 8;
      break;
    case 9:
      table = kJ9, ACSIZE = 9;
      break;
    case 12:
      table = kJ12, ACSIZE = 12;
      break;
    case 16:
      table = kJ16, ACSIZE = 16;
      break;
    default:
      aa = 0, ACSIZE = 0;
      return;
  }
  // For 1 sample only row 0 is filled; row 1 keeps what it held.
  for (int i = 0; i < samples; ++i) j[i][0] = table[i][0], j[i][1] = table[i][1];
}

void TGlobal::Wireframe(int enable) {
  // Only front faces change mode; with the display closed this does nothing.
  if (display_open) glPolygonMode(GL_FRONT, enable ? GL_LINE : GL_FILL);
}

void TGlobal::AmbientLight(float red, float green, float blue) {
  // Channels go from 0-255 to 0-1: (255, 0, 0) gives (1, 0, 0).
  ambient_red = red / 255.0f, ambient_green = green / 255.0f, ambient_blue = blue / 255.0f;
}

void TGlobal::Collisions(int src_type, int dest_type, int method, int response) {
  for (auto& rule : TCollisionPair::list) {
    // An existing (source, destination) pair is updated in place, so this function never adds a
    // second rule for the same pair.
    if (rule.src_type == src_type && rule.des_type == dest_type) {
      rule.col_method = method;
      rule.response = response;
      return;
    }
  }
  TCollisionPair::list.push_back({src_type, dest_type, method, response});
}

// Empties the rule list: ClearWorld calls it to forget the collision rules along with the
// entities, which a walk that removes nothing would not do.
void TGlobal::ClearCollisions() { TCollisionPair::list.clear(); }

// The brushes argument is unused.
void TGlobal::ClearWorld(int entities, int /*brushes*/, int textures) {
  if (entities != 0) {
    // FreeEntity shrinks entity_list (and frees children further down it): walk a snapshot and
    // skip what an earlier parent already freed.
    const EntityList all = TEntity::entity_list;
    // Entities already freed as children of an earlier one are skipped.
    for (const auto& e : all)
      if (!e->Freed()) e->FreeEntity();
    ClearCollisions();
    // Removes the pick slot of any entity still listed, and clears the last pick's entity and
    // surface so they hold no freed objects.
    const EntityList pickable = TPick::ent_list;  // freed entities left it already
    for (const auto& e : pickable) e->pick_slot.Remove();
    TPick::picked_ent = nullptr;
    TPick::picked_surface = nullptr;
  }
  if (textures != 0) {
    // Walks a copy, as with the entities, so the loop does not depend on FreeTexture changing
    // tex_list.
    const auto all = TTexture::tex_list();
    for (const auto& t : all) t->FreeTexture();
  }
}

void TGlobal::UpdateWorld(float anim_speed) {
  // Collisions are resolved before any animation step.
  UpdateCollisions();
  for (const auto& e : TEntity::entity_list) {
    // Only entities with an animation that still needs updating are stepped.
    if (e->anim == 0 || e->anim_update != 1) continue;
    const int first = e->SeqFirst(e->anim_seq), last = e->SeqLast(e->anim_seq);
    // A transition counts anim_trans down and moves anim_time toward 1. From time 0 and trans 3:
    // the next frame has trans 2 and time 0.5; the one after has trans 1 and time 1, blended, then
    // reset to first; the frame after that runs the sequence normally.
    if (e->anim_trans > 0) {
      --e->anim_trans;
      const bool became_one = e->anim_trans == 1;
      if (e->anim_trans > 0) {
        e->anim_time = e->anim_time + (1.0f - e->anim_time) / static_cast<float>(e->anim_trans);
        if (TEntity::animate_mesh2) TEntity::animate_mesh2(*e, e->anim_time, first, last);
        if (became_one) e->anim_time = static_cast<float>(first);
        continue;
      }
    }
    // The animation hooks may be unset, so each is tested before the call.
    if (TEntity::animate_mesh) TEntity::animate_mesh(*e, e->anim_time, first, last);
    // Mode 0 poses once and then stops updating.
    if (e->anim_mode == 0) e->anim_update = 0;
    const float step = e->anim_speed * anim_speed;
    switch (e->anim_mode) {
      case 1:
        e->anim_time += step;
        // Loop: with first 1, last 10, time 9.5 and step 1, time becomes 10.5, which wraps to 1.5.
        if (e->anim_time > last) e->anim_time = first + (e->anim_time - last);
        break;
      case 2:
        // Ping-pong: an overshoot undoes the step and reverses, and the reverse branch runs in the
        // same frame. With last 10, time 9.5 and step 1, the time goes 10.5, then 9.5, then 8.5.
        if (e->anim_dir == 1) {
          e->anim_time += step;
          if (e->anim_time > last) {
            e->anim_time -= step;
            e->anim_dir = -1;
          }
        }
        if (e->anim_dir == -1) {
          e->anim_time -= step;
          if (e->anim_time < first) {
            e->anim_time += step;
            e->anim_dir = 1;
          }
        }
        break;
      case 3:
        e->anim_time += step;
        // Once: stops at last and switches to mode 0, so the next frame poses at last and stops
        // updating.
        if (e->anim_time > last) {
          e->anim_time = static_cast<float>(last);
          e->anim_mode = 0;
        }
        break;
      default:
        break;
    }
  }
}

int TGlobal::RenderWorld() {
  if (!display_open) return 0;
  // Names released since the last frame are deleted before any drawing.
  gl_release::DrainGLReleases();
  if (aa == 1) return RenderWorldAA();
  RenderVisibleCameras();
  return 0;
}

int TGlobal::RenderWorldAA() {
  // Without an accumulation buffer glAccum is an error: draw one plain pass instead.
  const bool accum = platform::DisplayHasAccumBuffer();
  if (!accum) {
    RenderVisibleCameras();
    return 0;
  }
  // Each pass adds 1/ACSIZE of its image (0.25 for 4 passes), so the sum has full brightness.
  // GL_RETURN then writes it back to the colour buffer.
  glClear(GL_ACCUM_BUFFER_BIT);
  for (jitter = 0; jitter < ACSIZE; ++jitter) {
    RenderVisibleCameras();
    glAccum(GL_ACCUM, 1.0f / static_cast<float>(ACSIZE));
  }
  // jitter is left at 0 after the passes.
  jitter = 0;
  glAccum(GL_RETURN, 1.0f);
  glFlush();
  return 0;
}

int TGlobal::RenderCamera(TCamera& camera) {
  // An empty viewport has nothing to show and would divide by zero in the projection.
  if (camera.vwidth <= 0 || camera.vheight <= 0) return 0;
  // The camera is updated first, then every light is updated for this camera before any mesh.
  camera.Update();
  for (const auto& light : TLight::light_list) light->Update();

  render_list.clear();
  for (const auto& e : TEntity::entity_list) {
    if (!e->IsMesh()) continue;
    // Hidden meshes, meshes with brush alpha 0, and meshes outside the frustum are left out.
    // Bounds are refreshed before the frustum test.
    if (e->Hidden() == 1 || e->brush.alpha == 0) continue;
    e->GetBounds();
    if (static_cast<int>(camera.EntityInFrustum(*e)) == 0) continue;
    if (e->auto_fade == 1) AutoFade(camera, *e);
    // Transparent meshes store their squared camera distance and opaque ones 0; RenderListAdd
    // sorts by this.
    e->alpha_order = e->Alpha() ? camera.EntityDistanceSquared(*e) : 0.0f;
    RenderListAdd(e.get(), render_list);
  }
  UpdateSprites(camera, render_list);
  // Meshes are updated in list order, so the list order is the draw order.
  for (TEntity* mesh : render_list) mesh->Update();
  return 0;
}

int TGlobal::AutoFade(const TCamera& camera, TEntity& mesh) {
  const float d = camera.EntityDistance(mesh);
  if (d > mesh.fade_near && d < mesh.fade_far) {
    // Linear between the fade distances: near 10, far 20, distance 15 gives 0.5. Closer than near
    // gives 0, beyond far gives 1.
    mesh.fade_alpha = (d - mesh.fade_near) / (mesh.fade_far - mesh.fade_near);
  } else if (d < mesh.fade_near) {
    mesh.fade_alpha = 0;
  } else {
    mesh.fade_alpha = 1;
  }
  return 0;
}

// The list keeps positive orders first, from high to low, then order 0, then negative orders from
// -1 down.
int TGlobal::RenderListAdd(TEntity* mesh, std::vector<TEntity*>& list) {
  const int order = mesh->order;
  size_t pos = 0;
  // A positive order is inserted before existing meshes of the same order: [5, 2, 0] with a new 2
  // gives [5, new 2, 2, 0].
  if (order >= 1) {
    while (pos < list.size() && list[pos]->order > order) ++pos;
  } else if (order < 0) {
    // A negative order goes after equal ones: [3, 0, -1, -4] with -2 gives [3, 0, -1, -2, -4].
    pos = list.size();
    while (pos > 0 && list[pos - 1]->order < order) --pos;
  } else if (mesh->alpha_order > 0) {
    // Transparent, order 0: after the farther transparent meshes, before the nearer ones and the
    // negative orders. The walk also stops at a positive order, so that a transparent mesh never
    // goes ahead of the positive orders when no opaque mesh of order 0 is listed.
    pos = list.size();
    // Negatives are skipped, then the walk moves left past nearer transparent meshes. Among
    // [opaque, 50, 20], a distance of 30 lands between 50 and 20, giving far-to-near order after
    // the opaque meshes.
    while (pos > 0) {
      const TEntity* prev = list[pos - 1];
      if (prev->order < 0) {
        --pos;
        continue;
      }
      if (prev->order > 0 || prev->alpha_order >= mesh->alpha_order || prev->alpha_order == 0)
        break;
      --pos;
    }
  } else {
    while (pos < list.size() && list[pos]->order >= 1) ++pos;
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), mesh);
  return 0;
}

int TGlobal::UpdateSprites(const TCamera& camera, const std::vector<TEntity*>& list) {
  // Every listed mesh gets UpdateSpriteMatrix for this camera before the meshes are updated.
  for (TEntity* mesh : list) mesh->UpdateSpriteMatrix(camera);
  return 0;
}
