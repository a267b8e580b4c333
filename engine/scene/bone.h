// TBone: a node of an animated model's skeleton, made by the model reader and posed by
// animation. Bones draw nothing; Update does nothing. Class name as the reader sets it.
// Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "engine/scene/animation_keys.h"
#include "engine/scene/entity.h"

class TBone : public TEntity {
 public:
  // Rest pose as the model gives it: local position, scale, angles and quaternion.
  float n_px = 0, n_py = 0, n_pz = 0, n_sx = 0, n_sy = 0, n_sz = 0, n_rx = 0, n_ry = 0, n_rz = 0;
  float n_qw = 0, n_qx = 0, n_qy = 0, n_qz = 0;
  std::shared_ptr<TAnimationKeys> keys;  // null in a new bone
  TMatrix mat2;                          // transform relative to the skeleton root (animation)
  std::optional<TMatrix> inv_mat;  // inverse rest transform (model reader); none in a new bone
  TMatrix tform_mat;               // mat2 x inv_mat, applied to the weighted vertices
  float kx = 0, ky = 0, kz = 0, kqw = 0, kqx = 0, kqy = 0, kqz = 0;  // last computed pose

  static void UpdateBoneChildren() {}

  // A bone copy: children first, in entity_list, in no pick or collision list.
  std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& newParent = nullptr) override;
  void FreeEntity() override;  // the entity's freeing, then keys = null
  void Update() override {}
};
