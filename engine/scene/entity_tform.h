#pragma once

#include "collision/interface.h"

class TEntity;

// An entity's placement as the collision library reads it: the library objects for the axes, the
// translation and the transform built from them. Made once and reloaded for each entity tested.
class TEntityTForm {
 public:
  TEntityTForm();
  ~TEntityTForm();
  TEntityTForm(const TEntityTForm&) = delete;
  TEntityTForm& operator=(const TEntityTForm&) = delete;

  // Loads `ent`'s global matrix, converted to the library's space. Allocates nothing.
  void Load(const TEntity& ent);
  // Loads `ent`'s global matrix unless it equals the matrix loaded last: picks test many
  // surfaces of one mesh in a row.
  void LoadIfChanged(const TEntity& ent);

  C_TForm* TForm() const { return tform_; }

 private:
  C_Vector *i_, *j_, *k_;
  C_Matrix* mat_;
  C_Vector* pos_;
  C_TForm* tform_;
  bool loaded_ = false;
  float grid_[4][4] = {};  // the entity matrix loaded last
};
