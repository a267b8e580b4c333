// WallTorch (kind "Wall Torch"): a torch on a wall, frames 5 to 8 of the lever's sheet, hanging
// free (not turned to the camera) 2.4 levels up, with two flickering glows above it while lit.
// Stored in the object file. Main thread.
#pragma once

#include <array>

#include "world/objects/sprite.h"

class WallTorch : public Sprite {
 public:
  int lit = 1;  // the torch glows

  WallTorch();

  // Four frames of 100 milliseconds each, by the clock.
  void update() override;
  // The editor's label; then, while lit and in view, the two glows of torchGlows 32 pixels above
  // the torch, for the entity's distance to the camera.
  void draw2D() override;

  struct Glow {
    float r, g, b;
    float alpha, scale, inner;
  };
  // The bright core and the wide orange halo of a torch whose entity stands `distance` engine
  // units from the camera, at the clock's milliseconds ms, with r1 to r4 the random draws (0 to 1):
  // they fade with distance and flicker with the clock. Alphas lie within 0 to 1 (near the camera
  // the core would pass 1, far away both would fall below 0).
  static std::array<Glow, 2> torchGlows(float distance, int ms, float r1, float r2, float r3,
                                        float r4);
};
