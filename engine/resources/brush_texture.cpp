// The brush operations that read textures and surfaces: BrushTexture, LoadBrush and
// GetSurfaceBrush.

#include <algorithm>

#include "engine/resources/brush.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"

void TBrush::BrushTexture(const std::shared_ptr<TTexture>& texture, int frame, int index) {
  if (index < 0 || index >= kLayers) return;
  tex[index] = texture;
  if (no_texs < index + 1) no_texs = index + 1;
  // A null texture clears the layer; there are no frames to choose from.
  if (!texture) {
    tex_frame = 0;
    return;
  }
  tex_frame = std::clamp(frame, 0, std::max(0, texture->no_frames - 1));
}

std::shared_ptr<TBrush> TBrush::LoadBrush(const std::string& file, int flags, float /*u_scale*/,
                                          float /*v_scale*/) {
  auto brush = std::make_shared<TBrush>();
  brush->tex[0] = TTexture::LoadTexture(file, flags);
  brush->no_texs = 1;
  return brush;
}

std::shared_ptr<TBrush> TBrush::GetSurfaceBrush(const std::shared_ptr<TSurface>& surface) {
  if (!surface || !surface->brush) return nullptr;
  return surface->brush->Copy();
}
