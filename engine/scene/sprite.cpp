/*
 * Builds sprites and the matrix they are drawn with. CreateSprite registers the entity and gives
 * it one surface: a square with corners at ±1 and texture coordinates from 0 to 1. LoadSprite adds
 * a texture and picks the blend. Each frame, UpdateSpriteMatrix passes the camera's matrix to
 * FaceCamera, which fills mat_sp.
 */
#include "engine/scene/sprite.h"

#include "engine/resources/brush.h"
#include "engine/scene/camera.h"
#include "engine/collide/col_tree.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"

std::shared_ptr<TSprite> TSprite::CreateSprite(const std::shared_ptr<TEntity>& parent) {
  auto sprite = std::make_shared<TSprite>();
  sprite->class_name = "Sprite";
  sprite->Register(parent);
  auto s = sprite->CreateSurface();
  // The v coordinate is 1 at the bottom edge and 0 at the top, so the texture is drawn upright.
  s->AddVertex(-1, -1, 0, 0, 1);
  s->AddVertex(-1, 1, 0, 0, 0);
  s->AddVertex(1, 1, 0, 1, 0);
  s->AddVertex(1, -1, 0, 1, 1);
  s->AddTriangle(0, 1, 2);
  s->AddTriangle(0, 2, 3);
  sprite->EntityFX(FX_FULLBRIGHT);
  return sprite;
}

std::shared_ptr<TSprite> TSprite::LoadSprite(const std::string& file, int flags,
                                             const std::shared_ptr<TEntity>& parent) {
  auto sprite = CreateSprite(parent);
  auto tex = TTexture::LoadTexture(file, flags);
  sprite->EntityTexture(tex, 0, 0);
  // The default flags of 1 have neither bit 2 nor bit 4, so the sprite is drawn additively.
  if ((flags & (TEX_ALPHA | TEX_MASKED)) == 0) sprite->EntityBlend(BLEND_ADD);
  return sprite;
}

std::shared_ptr<TEntity> TSprite::CopyEntity(const std::shared_ptr<TEntity>& newParent) {
  if (Freed()) return nullptr;
  auto copy = std::make_shared<TSprite>();
  copy->CopyChildrenFrom(*this);
  copy->CopyBaseFrom(*this, newParent);
  copy->auto_fade = auto_fade;
  copy->fade_near = fade_near;
  copy->fade_far = fade_far;
  copy->brush = brush;
  // The same square; the bounds are recomputed on first use.
  copy->no_surfs = no_surfs;
  copy->surf_list = surf_list;
  copy->mat_sp = mat_sp;
  copy->angle = angle;
  copy->scale_x = scale_x;
  copy->scale_y = scale_y;
  copy->handle_x = handle_x;
  copy->handle_y = handle_y;
  copy->view_mode = view_mode;
  return copy;
}

void TSprite::FaceCamera(const TMatrix& camera_mat) {
  if (view_mode == 2) {
    // A free sprite keeps its own orientation: only scale applies, not roll or handle.
    mat_sp = mat;
    if (scale_x != 1 || scale_y != 1) mat_sp.Scale(scale_x, scale_y, 1);
    return;
  }
  const float x = mat.grid[3][0];
  const float y = mat.grid[3][1];
  const float z = mat.grid[3][2];
  // Takes the camera's orientation, then puts back the sprite's own translation row.
  mat = camera_mat;
  mat.grid[3][0] = x;
  mat.grid[3][1] = y;
  mat.grid[3][2] = z;
  mat_sp = mat;
  if (angle != 0) mat_sp.RotateRoll(angle);
  if (scale_x != 1 || scale_y != 1) mat_sp.Scale(scale_x, scale_y, 1);
  // The handle shift comes after the scale, so it is measured in the square's units. For example,
  // handle (1, 1) shifts the square by (-1, -1) and puts its corner (1, 1) at the sprite's
  // position.
  if (handle_x != 0 || handle_y != 0) mat_sp.Translate(-handle_x, -handle_y, 0);
}

void TSprite::UpdateSpriteMatrix(const TCamera& camera) { FaceCamera(camera.mat); }
