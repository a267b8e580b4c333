// Results of the last successful test, read back through the C_Collision... accessors.
// Process-wide and unguarded: main thread only. All zero at start-up.
#pragma once

#include "collision/geometry.h"

namespace collision {

extern float col_time;     // hit time (C_Pick, C_CollisionDetect)
extern Vector col_normal;  // hit normal (C_Pick, C_CollisionDetect)
extern int col_surface;    // surface number of the hit triangle (C_Pick, C_CollisionDetect)
extern int col_index;      // index of the hit triangle in its surface (C_Pick, C_CollisionDetect)
extern Vector col_coords;  // contact point (C_Pick, C_CollisionResponse)
extern Vector col_pos;     // final position of a move (C_CollisionFinal)

}  // namespace collision
