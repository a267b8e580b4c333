// TPick: the pickable entities and the results of the last pick. The picking operations
// themselves (CameraPick, EntityPick, LinePick, EntityVisible) are added with the mesh collision
// trees; the list is kept by TEntity::EntityPickMode and FreeEntity. Main thread only.
#pragma once

#include <memory>

#include "engine/entity.h"

class TPick {
 public:
  static inline EntityList ent_list;  // entities with a non-zero pick mode (owning)

  static inline float picked_x = 0, picked_y = 0, picked_z = 0;
  static inline float picked_nx = 0, picked_ny = 0, picked_nz = 0;
  static inline float picked_time = 0;
  static inline std::shared_ptr<TEntity> picked_ent;
  static inline std::shared_ptr<TSurface> picked_surface;
  static inline int picked_triangle = 0;
};
