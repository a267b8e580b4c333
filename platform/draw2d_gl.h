// Internals shared by the 2D layer's sources (draw2d, image, image_font, display_text):
// applying the 2D state to OpenGL, the draw transform, quads and lazily made GL textures.
// Main thread only, display open.
#pragma once

#include "platform/pixmap.h"

namespace platform::draw2d_gl {

// Applies projection, viewport clip, blend mode, colour and texturing for one 2D draw.
// Answers false when there is no display (the caller then draws nothing).
bool Apply2DState(bool textured);

// Makes texture unit 0 the active one and switches 2D and cube-map texturing off on every unit.
// The engine multitextures: a unit it left on would tint the draw, and the texture matrix and
// texture coordinate state set afterwards must be unit 0's.
void UseTextureUnitZeroOnly();

// Switches off what a 3D scene may leave on that would change a flat 2D draw (depth test,
// lighting, fog, culling, stencil, colour material, texture generation, logic op) and fills
// polygons. Scissor, blending and the alpha test are left to the caller.
void DisableSceneState();

// Maps a point given relative to the draw position (after the handle) through scale and rotation,
// then adds the draw position and the origin: window pixels out.
struct Transform {
  float ix, iy, jx, jy, tx, ty;
  void Apply(float px, float py, float& x, float& y) const {
    x = px * ix + py * iy + tx;
    y = px * jx + py * jy + ty;
  }
};
Transform CurrentTransform(float x, float y);

// Sends one quad between glBegin(GL_QUADS) and glEnd: the local rectangle (x0, y0)-(x1, y1)
// through t, with texture coordinates (u0, v0)-(u1, v1) at its corners (unused when untextured).
void Quad(const Transform& t, float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0,
          float u1 = 1, float v1 = 1);

// A GL texture made from a pixmap on first use under the current display, and made again after
// the display was reopened. Deletes its texture when it dies while that display is still open.
class LazyTexture {
 public:
  LazyTexture() = default;
  LazyTexture(const LazyTexture&) = delete;
  LazyTexture& operator=(const LazyTexture&) = delete;
  ~LazyTexture();
  // Binds the texture (making it from `pixels` when needed); `smooth` picks linear filtering.
  void Bind(const TPixmap& pixels, bool smooth);

 private:
  unsigned id_ = 0;
  int generation_ = -1;
};

}  // namespace platform::draw2d_gl
