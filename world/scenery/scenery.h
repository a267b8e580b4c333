// Scenery: the fixed objects that dress a room (trees and large props, smaller props, pots and
// plants). Stored in the object file with its frame ("FRAME"), fixed (it never runs a collision
// test of its own) and not collidable; solid, so it blocks its path-grid cell, and a rectangle of
// cells around it when it is large. Its kinds are made by Sprite::Create from their kind names
// (world/scenery/scenery_kinds.h). Main thread.
#pragma once

#include "world/objects/destructible_object.h"

class Scenery : public DestructibleObject {
 public:
  int navHoleWidth = 0;      // path-grid cells blocked to each side of its cell
  int navHoleHeight = 0;     // path-grid cells blocked above and below its cell
  int navHoleExtraTile = 0;  // further cells blocked on the right side

  Scenery();  // stored, fixed, not collidable

  // The one cell of a collidable object; then, in view and when any of the three sizes is above
  // 0, every cell of the rectangle around it (see forEachHoleCell).
  void placeNavGraphHole() override;
  void readParams() override;   // the base parameters, then the frame f from "FRAME" (0 absent)
  void writeParams() override;  // the base parameters, then "FRAME" from f

 protected:
  // Calls fn(cx, cy) for every cell (navHoleX + i, navHoleY + j), i from -navHoleWidth to
  // navHoleWidth + navHoleExtraTile, j from -navHoleHeight to navHoleHeight: a coordinate below 0
  // is taken as 0 (the rectangle blocks the edge cell in place of the missing ones), and a cell
  // with a coordinate above 95 lies outside the grid and is skipped.
  template <class Fn>
  void forEachHoleCell(Fn&& fn) const;
  // A hit spark from the creature that struck (none without one, or while the creatures have not
  // registered makeSpark), placed at (x + Rnd(-7, 7), y + 8) and yshift Rnd(0, 2) when `placed`,
  // and emitted when `emit`. Answers whether there was one.
  bool sparkFrom(Sprite* attacker, bool placed, bool emit);
  // Shakes for a while: quake becomes 1 to 1.5.
  void startShaking();
};

template <class Fn>
void Scenery::forEachHoleCell(Fn&& fn) const {
  constexpr int LAST = 95;
  for (int di = -navHoleWidth; di <= navHoleWidth + navHoleExtraTile; ++di)
    for (int dj = -navHoleHeight; dj <= navHoleHeight; ++dj) {
      int cx = navHoleX + di, cy = navHoleY + dj;
      if (cx < 0) cx = 0;
      if (cy < 0) cy = 0;
      if (cx > LAST || cy > LAST) continue;
      fn(cx, cy);
    }
}
