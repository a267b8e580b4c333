/*
 * Builds and copies pivots, which carry only base entity state.
 */
#include "engine/scene/pivot.h"

std::shared_ptr<TPivot> TPivot::CreatePivot(const std::shared_ptr<TEntity>& parent) {
  auto pivot = std::make_shared<TPivot>();
  pivot->class_name = "Pivot";
  pivot->Register(parent);
  return pivot;
}

// A freed pivot yields null; otherwise the copy takes the original's children and base fields.
std::shared_ptr<TEntity> TPivot::CopyEntity(const std::shared_ptr<TEntity>& newParent) {
  if (Freed()) return nullptr;
  auto copy = std::make_shared<TPivot>();
  copy->CopyChildrenFrom(*this);
  copy->CopyBaseFrom(*this, newParent);
  return copy;
}
