// Path state of one mover along a grid path found by `Tastar` (world/path/tastar.h), and `Tnode`, a
// point of the same vocabulary. Positions are pixels of the local map.
//
// Thread: main thread only.
#pragma once

#include <memory>

namespace platform {
class TBank;
class TImage;
}  // namespace platform

// The path state of one mover. A new unit has all numbers 0 and all references empty.
class Tunit {
 public:
  // Values of `pathStatus`, as `Tastar::FindPath` answers them.
  static constexpr int PATH_NONE = 0;         // no path, or the path is finished
  static constexpr int PATH_FOUND = 1;        // a path is in `pathBank` and being followed
  static constexpr int PATH_NONEXISTENT = 2;  // no path exists

  int ID = 0;                // serial number set by the owner; the search ignores it
  float xLoc = 0, yLoc = 0;  // own position, local-map pixels; a search starts here
  float speed = 0;           // pixels per step, used by the mover
  std::shared_ptr<platform::TImage> sprite;  // unused
  int targetX = 0, targetY = 0;  // target as the mover last computed it, local-map pixels
  std::weak_ptr<Tunit> target;   // the unit being chased (not owned)
  int pathAI = 0;                // path policy of the mover; the search ignores it
  int pathStatus = PATH_NONE;    // see the PATH_ values
  int pathLength = 0;            // steps of the found path (entries - 1)
  int pathLocation = 0;          // entry being walked to, 0 = the start cell
  // The path: pathLength + 1 entries of 4 bytes, little-endian unsigned 16-bit column then row,
  // entry 0 the start cell, the last the target cell. Exactly (pathLength + 1) x 4 bytes after a
  // successful search (which creates the bank when the unit has none).
  std::shared_ptr<platform::TBank> pathBank;
  int xPath = 0, yPath = 0;  // pixel position of the entry being walked to
};

// A point of two reals; part of the path vocabulary, used by nothing.
class Tnode {
 public:
  float x = 0, y = 0;
};
