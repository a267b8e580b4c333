/*
 * Axis-aligned box computations on minimum and maximum corners, each answering through reference
 * parameters or a 0/1 int, with no shared state.
 */
#include "engine/math/box.h"

#include <algorithm>

void BoxFromPoints(float x1, float y1, float z1, float x2, float y2, float z2, float& min_x,
                   float& min_y, float& min_z, float& max_x, float& max_y, float& max_z) {
  min_x = std::min(x1, x2);
  min_y = std::min(y1, y2);
  min_z = std::min(z1, z2);
  max_x = std::max(x1, x2);
  max_y = std::max(y1, y2);
  max_z = std::max(z1, z2);
}

void BoxFromTri(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                float z3, float& min_x, float& min_y, float& min_z, float& max_x, float& max_y,
                float& max_z) {
  min_x = min_y = min_z = 1000000.0f;
  max_x = max_y = max_z = -1000000.0f;
  const float xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3}, zs[3] = {z1, z2, z3};
  for (int i = 0; i < 3; ++i) {
    min_x = std::min(min_x, xs[i]);
    min_y = std::min(min_y, ys[i]);
    min_z = std::min(min_z, zs[i]);
    max_x = std::max(max_x, xs[i]);
    max_y = std::max(max_y, ys[i]);
    max_z = std::max(max_z, zs[i]);
  }
}

int BoxBoxIntersection(float min_x1, float min_y1, float min_z1, float max_x1, float max_y1,
                       float max_z1, float min_x2, float min_y2, float min_z2, float max_x2,
                       float max_y2, float max_z2) {
  // Touching counts as overlap: x ranges [0,1] and [1,2] meet because 1 >= 1.
  return (max_x1 >= min_x2 && max_x2 >= min_x1 && max_y1 >= min_y2 && max_y2 >= min_y1 &&
          max_z1 >= min_z2 && max_z2 >= min_z1)
             ? 1
             : 0;
}

int BoxSphereIntersection(float min_x, float min_y, float min_z, float max_x, float max_y,
                          float max_z, float x, float y, float z, float radius) {
  float d = 0;
  // Each axis adds the squared gap from the centre coordinate to the nearer face, and nothing when
  // the coordinate lies inside; for example x=3 against [0,1] adds 4.
  auto axis = [&d](float c, float lo, float hi) {
    if (c < lo)
      d += (c - lo) * (c - lo);
    else if (c > hi)
      d += (c - hi) * (c - hi);
  };
  axis(x, min_x, max_x);
  axis(y, min_y, max_y);
  axis(z, min_z, max_z);
  // Comparing squares avoids a square root; with only that gap, radius 2 gives 4 <= 4, so it
  // reaches.
  return d <= radius * radius ? 1 : 0;
}
