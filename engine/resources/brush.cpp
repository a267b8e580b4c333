#include "engine/resources/brush.h"

std::shared_ptr<TBrush> TBrush::CreateBrush(float r, float g, float b) {
  auto brush = std::make_shared<TBrush>();
  brush->BrushColor(r, g, b);
  return brush;
}

void TBrush::BrushColor(float r, float g, float b) {
  red = r / 255.0f;
  green = g / 255.0f;
  blue = b / 255.0f;
}

void TBrush::Paint(const TBrush& from) {
  const int keep_frame = tex_frame;
  *this = from;
  tex_frame = keep_frame;
}

int TBrush::CompareBrushes(const TBrush* a, const TBrush* b) {
  if (!a && !b) return 1;
  if (!a || !b) return 0;
  if (a->no_texs != b->no_texs || a->red != b->red || a->green != b->green || a->blue != b->blue ||
      a->alpha != b->alpha || a->shine != b->shine || a->blend != b->blend || a->fx != b->fx)
    return 0;
  for (int i = 0; i < kLayers; ++i) {
    // A loaded texture is one object (the cache answers the same texture for the same file and
    // settings), so the same texture names mean the same object; its blend and coords follow.
    if (a->tex[i] != b->tex[i]) return 0;
  }
  return 1;
}
