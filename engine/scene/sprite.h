// TSprite: a textured square (one surface, four vertices, two triangles) that by default always
// faces the camera. Drawn by the mesh renderer with mat_sp, rebuilt every frame the sprite is in
// a camera's render list from the camera's orientation, the sprite's global position and its
// own roll, scale and handle. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/resources/mesh.h"

class TSprite : public TMesh {
 public:
  float angle = 0;    // roll about the viewing axis, degrees
  float scale_x = 1;  // width and height factors of the square
  float scale_y = 1;
  float handle_x = 0;  // the point of the square (its own units, -1..1) at the sprite's position
  float handle_y = 0;
  int view_mode = 1;  // 2: free (the entity's own orientation); anything else: faces the camera

  // A new sprite in the entity list under `parent`: the square from (-1, -1) to (1, 1), full
  // bright.
  static std::shared_ptr<TSprite> CreateSprite(const std::shared_ptr<TEntity>& parent = nullptr);
  // A sprite textured with LoadTexture(file, flags); drawn additively unless the flags ask for
  // alpha (2) or masking (4).
  static std::shared_ptr<TSprite> LoadSprite(const std::string& file, int flags = 1,
                                             const std::shared_ptr<TEntity>& parent = nullptr);

  // A copy sharing the square (surf_list) with this sprite; its own collision tree.
  std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& newParent = nullptr) override;

  // None of these changes the vertices.
  void RotateSprite(float ang) { angle = ang; }
  void ScaleSprite(float x, float y) {
    scale_x = x;
    scale_y = y;
  }
  void HandleSprite(float x, float y) {
    handle_x = x;
    handle_y = y;
  }
  void SpriteViewMode(int mode) { view_mode = mode; }

  // Builds mat_sp for one frame from the camera's global matrix. A camera-facing sprite's own
  // `mat` takes the camera's orientation at its own position (until its next transform).
  void FaceCamera(const TMatrix& camera_mat);
  void UpdateSpriteMatrix(const TCamera& camera) override;

 protected:
  const TMatrix& DrawMatrix() const override { return mat_sp; }
};
