#include "engine/scene/entity_tform.h"

#include <cstring>

#include "engine/scene/entity.h"

TEntityTForm::TEntityTForm()
    : i_(C_CreateVecObject(1, 0, 0)),
      j_(C_CreateVecObject(0, 1, 0)),
      k_(C_CreateVecObject(0, 0, 1)),
      mat_(C_CreateMatrixObject(i_, j_, k_)),
      pos_(C_CreateVecObject(0, 0, 0)),
      tform_(C_CreateTFormObject(mat_, pos_)) {}

TEntityTForm::~TEntityTForm() {
  C_DeleteTFormObject(tform_);
  C_DeleteVecObject(pos_);
  C_DeleteMatrixObject(mat_);
  C_DeleteVecObject(k_);
  C_DeleteVecObject(j_);
  C_DeleteVecObject(i_);
}

void TEntityTForm::Load(const TEntity& ent) {
  const auto& g = ent.mat.grid;
  // The library's z runs the other way: every z component flips, and the k axis with it so that
  // the basis keeps its handedness.
  C_UpdateVecObject(i_, g[0][0], g[0][1], -g[0][2]);
  C_UpdateVecObject(j_, g[1][0], g[1][1], -g[1][2]);
  C_UpdateVecObject(k_, -g[2][0], -g[2][1], g[2][2]);
  C_UpdateVecObject(pos_, g[3][0], g[3][1], -g[3][2]);
  C_UpdateMatrixObject(mat_, i_, j_, k_);
  C_UpdateTFormObject(tform_, mat_, pos_);
  std::memcpy(grid_, g, sizeof grid_);
  loaded_ = true;
}

void TEntityTForm::LoadIfChanged(const TEntity& ent) {
  if (!loaded_ || std::memcmp(grid_, ent.mat.grid, sizeof grid_) != 0) Load(ent);
}
