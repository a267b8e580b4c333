// TPivot: an entity with no appearance, a point in the hierarchy others can be parented to.
// Class name "Pivot". Main thread only.
#pragma once

#include <memory>

#include "engine/scene/entity.h"

class TPivot : public TEntity {
 public:
  // A new pivot under `parent` (may be null), in entity_list, matrix built.
  static std::shared_ptr<TPivot> CreatePivot(const std::shared_ptr<TEntity>& parent = nullptr);

  std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& newParent = nullptr) override;
  void Update() override {}
};
