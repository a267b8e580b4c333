/*
 * Copies and frees skeleton bones. A copy takes the entity base and children, the rest pose, the
 * last computed pose and all three matrices. Freeing drops the keys after the entity's own
 * freeing.
 */
#include "engine/scene/bone.h"

std::shared_ptr<TEntity> TBone::CopyEntity(const std::shared_ptr<TEntity>& newParent) {
  if (Freed()) return nullptr;
  auto copy = std::make_shared<TBone>();
  copy->CopyChildrenFrom(*this);
  copy->CopyBaseFrom(*this, newParent, /*join_engine_lists=*/false);
  copy->n_px = n_px, copy->n_py = n_py, copy->n_pz = n_pz;
  copy->n_sx = n_sx, copy->n_sy = n_sy, copy->n_sz = n_sz;
  copy->n_rx = n_rx, copy->n_ry = n_ry, copy->n_rz = n_rz;
  copy->n_qw = n_qw, copy->n_qx = n_qx, copy->n_qy = n_qy, copy->n_qz = n_qz;
  // Each copy gets its own key arrays, so changing one bone's keys leaves the other's alone.
  copy->keys = keys ? keys->Copy() : nullptr;
  copy->kx = kx, copy->ky = ky, copy->kz = kz;
  copy->kqw = kqw, copy->kqx = kqx, copy->kqy = kqy, copy->kqz = kqz;
  copy->mat2 = mat2;
  copy->inv_mat = inv_mat;
  copy->tform_mat = tform_mat;
  return copy;
}

void TBone::FreeEntity() {
  if (Freed()) return;
  TEntity::FreeEntity();
  keys = nullptr;
}
