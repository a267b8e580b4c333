// TCollisionPair: the collision rules (which type collides with which, how) and the entities of
// each collision type. Rules are set by TGlobal::Collisions and used by the swept collision
// update; entities join a type's list through TEntity::EntityType. Main thread only.
#pragma once

#include <array>
#include <list>

#include "engine/scene/entity.h"

class TCollisionPair {
 public:
  static constexpr int kTypes = 100;  // collision types 0-99

  int src_type = 0;
  int des_type = 0;
  int col_method = 0;
  int response = 0;

  static inline std::list<TCollisionPair> list;            // the rules, in the order first set
  static inline std::array<EntityList, kTypes> ent_lists;  // entities by collision type (owning)
};
