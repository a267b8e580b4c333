#pragma once
// Undo records of the tile layers' editing operations: one EditBatch per editing action, one
// SubEdit per changed cell, PlaneEdit for a whole-layer snapshot. The layers fill them (plane.cpp);
// the editor's undo command walks `EditBatch::undo` newest first and writes them back.

#include <memory>
#include <vector>

#include "world/rooms/int_grid.h"

class Map;
class Plane;

// One changed cell: its position in the batch's layer and its four values from before the change.
struct SubEdit {
  int x = 0;
  int y = 0;
  int restoret = 0;  // top tile
  int restoreh = 0;  // height in levels
  int restoref = 0;  // front-face tile
  int restores = 0;  // side-face tile
};

// One undo step. Main thread only.
class EditBatch {
 public:
  virtual ~EditBatch() = default;

  // A new batch, already pushed onto the undo stack (a step from the moment it exists).
  static std::shared_ptr<EditBatch> New();

  // Ends the step: `mp` = the current room, which is rebuilt at once (Map::regen(1, 0)).
  virtual void endBatch();

  std::shared_ptr<Plane> p;    // the layer the records belong to (the current room's active layer)
  std::shared_ptr<Map> mp;     // the room rebuilt after undo; set by endBatch
  std::vector<SubEdit> edits;  // in the order they were made

  // The undo stack, oldest first. Steps are never dropped during a run.
  static std::vector<std::shared_ptr<EditBatch>> undo;
};

// A whole-layer snapshot, made before an operation that replaces a layer's grids.
class PlaneEdit : public EditBatch {
 public:
  // A new snapshot with empty grids, pushed onto the undo stack.
  static std::shared_ptr<PlaneEdit> New();

  // Gives the layer `p` back the four grids and the size of the snapshot.
  void restore();

  IntGrid t, th, tf, ts;
  int w = 0;
  int h = 0;
};
