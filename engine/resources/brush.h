// TBrush: the engine's material.
//
// A colour, an alpha, a shininess, a blend mode, effect bits and up to eight texture layers.
// Every entity holds one by value (TEntity::brush) and every surface holds one (TSurface::brush);
// when a surface is drawn the two are merged. Brushes made for the game (CreateBrush, Copy,
// GetEntityBrush) are handed out as std::shared_ptr; the texture layers share their textures.
// Main thread only; nothing here touches OpenGL.
#pragma once

#include <array>
#include <memory>
#include <string>

class TTexture;
class TEntity;
class TSurface;

// Brush blend modes (0: not set, the surface's value is used; drawn as 1 when both are 0).
enum : int { BLEND_ALPHA = 1, BLEND_MULTIPLY = 2, BLEND_ADD = 3 };

// Brush effect bits.
enum : int {
  FX_FULLBRIGHT = 1,    // lit by white ambient light instead of the world's
  FX_VERTEX_COLOR = 2,  // vertex colours are the material colour
  FX_FLAT = 4,          // flat shading
  FX_NO_FOG = 8,        // no fog
  FX_NO_CULL = 16,      // no back-face culling
  FX_FORCE_ALPHA = 32,  // always drawn as transparent (blended, sorted far to near)
};

class TBrush {
 public:
  static constexpr int kLayers = 8;

  int no_texs = 0;  // texture layers in use: 0 .. no_texs - 1 are drawn
  std::string name;
  float red = 1, green = 1, blue = 1;  // 0-1
  float alpha = 1;                     // 0-1
  float shine = 0;                     // specular intensity 0-1
  int blend = 0;                       // BLEND_* or 0
  int fx = 0;                          // FX_* bits
  int tex_frame = 0;                   // animation frame of every layer
  std::array<std::shared_ptr<TTexture>, kLayers> tex;

  // A new brush with every field copied (tex_frame too); the layers refer to the same textures.
  std::shared_ptr<TBrush> Copy() const { return std::make_shared<TBrush>(*this); }
  void FreeBrush() {}  // nothing to do: brushes are reclaimed when unreferenced

  // Colour as 0-255 values.
  static std::shared_ptr<TBrush> CreateBrush(float red = 255, float green = 255, float blue = 255);
  // Layer 0 = LoadTexture(file, flags), no_texs 1 (layer 0 stays null when the file is missing).
  // The two floats are accepted and unused.
  static std::shared_ptr<TBrush> LoadBrush(const std::string& file, int flags = 1,
                                           float u_scale = 1, float v_scale = 1);

  void BrushColor(float r, float g, float b);  // 0-255 values, stored / 255
  void BrushAlpha(float a) { alpha = a; }
  void BrushShininess(float s) { shine = s; }
  void BrushBlend(int b) { blend = b; }
  void BrushFX(int f) { fx = f; }
  // Layer `index` (0-7) = texture; no_texs raised to index + 1; tex_frame = frame clamped to
  // 0 .. the texture's frames - 1.
  void BrushTexture(const std::shared_ptr<TTexture>& texture, int frame = 0, int index = 0);

  // Copies no_texs, name, colour, alpha, shine, blend, fx and the eight layers of `from`;
  // keeps this brush's tex_frame. (PaintEntity, PaintSurface, PaintMesh.)
  void Paint(const TBrush& from);

  // Copies of the entity's or surface's brush (null for a null argument). GetEntityBrush lives in
  // entity.cpp; GetSurfaceBrush, LoadBrush and BrushTexture are defined beside the surface and
  // texture code they read (brush_texture.cpp).
  static std::shared_ptr<TBrush> GetEntityBrush(const std::shared_ptr<TEntity>& entity);
  static std::shared_ptr<TBrush> GetSurfaceBrush(const std::shared_ptr<TSurface>& surface);

  // 1 when equal for merging surfaces: both null, or no_texs, colour, alpha, shine, blend, fx and
  // every layer equal (layers: both null, or the same loaded texture with equal blend and coords).
  // name and tex_frame are not compared.
  static int CompareBrushes(const TBrush* a, const TBrush* b);
  static int CompareBrushes(const std::shared_ptr<TBrush>& a, const std::shared_ptr<TBrush>& b) {
    return CompareBrushes(a.get(), b.get());
  }
};
