// Internals shared by the 2D layer's sources (draw2d, image, image_font, display_text):
// applying the 2D state to OpenGL, the draw transform and lazily made GL textures.
#pragma once

#include "platform/pixmap.h"

namespace platform::draw2d_gl {

// Applies projection, viewport clip, blend mode, colour and texturing for one 2D draw.
// Answers false when there is no display (the caller then draws nothing).
bool Apply2DState(bool textured);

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
