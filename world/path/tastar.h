// Grid path search: the best-first search creatures use to find a walk over the local path grid,
// and the stepping protocol along a found path (the mover's state is `Tunit`, world/path/tunit.h).
//
// The grid is the caller's (the world's local path grid, 96 by 96 cells of 16 pixels): an array of
// columns indexed [column][row], each cell `walkable` (0) or `unwalkable` (1). The search only
// reads it. Positions are pixels of the local map (0 at the left and top edge of the three by three
// rooms).
//
// Thread: main thread only. `Tastar::onClosedlist` is one counter shared by every instance.
#pragma once

#include <memory>
#include <vector>

#include "world/path/tunit.h"

// Path grid cell values.
constexpr int walkable = 0;    // open
constexpr int unwalkable = 1;  // blocked

// A path grid: columns of cells, indexed [column][row]. A cell the vectors do not hold reads as
// `unwalkable`.
using TastarGrid = std::vector<std::vector<int>>;

// The search over one grid. All arrays are allocated once by `Create` and reused: nothing is
// cleared per search (rising list markers stand in for clearing, with one full clear of
// `WhichList` every 46 searches).
class Tastar {
 public:
  int tileSize = 0;                 // world pixels per cell
  int mapWidth = 0, mapHeight = 0;  // grid size in cells
  const TastarGrid* map = nullptr;  // the grid, not a copy and not owned; may be re-pointed at will

  // Open list: a binary heap of open-item numbers, entry 1 the root, children of n at 2n and 2n
  // + 1.
  std::vector<int> openlist;
  // Per cell (index `cell(column, row)`): the marker of the list the cell was last put on.
  std::vector<int> WhichList;
  std::vector<int> openX, openY;      // per item number: column and row of the open item
  std::vector<int> parentX, parentY;  // per cell: the cell it was reached from most cheaply
  std::vector<int> Fcost;             // per item number: G + H
  std::vector<int> Gcost;             // per cell: cost of the best known route from the start
  std::vector<int> Hcost;             // per item number: estimate to the target (10 x Manhattan)

  // The closed-list marker of the latest search, shared by all instances; the open marker of a
  // search is this minus 1.
  static int onClosedlist;

  Tastar() = default;

  // A search over `map` (mapWidth x mapHeight cells of tileSize pixels) with every array
  // allocated; sets `onClosedlist` to 10. Negative sizes count as 0.
  static std::shared_ptr<Tastar> Create(int tileSize, int mapWidth, int mapHeight,
                                        const TastarGrid* map);

  // Searches from the unit's cell (xLoc, yLoc) to the cell of pixel (targetX, targetY); the answer
  // is the unit's new `pathStatus`:
  //  - 1: a path was found: it is in `unit.pathBank`, `pathLength` is set, `pathLocation` is 0.
  //    Also answered, with nothing changed, when the unit already stands in the target's cell
  //    having walked at least one entry of its current path.
  //  - 2: no path. The unit is unchanged when the start or target cell lies outside the grid or the
  //    unit stands in the target's cell at `pathLocation` 0; when the target cell is blocked,
  //    (`xPath`, `yPath`) becomes the centre of the start cell; when the search runs dry,
  //    `pathLength` and `pathLocation` are 0 and the bank is untouched.
  // Stops as soon as the target is reached as a neighbour, so the path is not always a shortest.
  // Cost: up to every cell once, with heap operations of O(log cells).
  int FindPath(Tunit& unit, int targetX, int targetY);

  // Sets (`xPath`, `yPath`) to the integer parts of entry `pathLocation`'s position.
  static void ReadPath(Tunit& unit);
  // Pixel x of path entry `index`: column x 16 + 8; 0 for an entry the path or bank does not hold.
  static float ReadPathX(const Tunit& unit, int index);
  // Pixel y of path entry `index`: row x 16 + 9.6; 0 for an entry the path or bank does not hold.
  static float ReadPathY(const Tunit& unit, int index);

  // Advances along the path when the unit stands exactly on (`xPath`, `yPath`) or is at entry 0:
  // to the next entry, or `pathStatus` 0 past the last one. Called each frame while the status
  // is 1.
  void CheckPathStepAdvance(Tunit& unit);

  // Index of a cell in the per-cell arrays.
  int cell(int column, int row) const { return column * (mapHeight + 1) + row; }
  // The grid value of a cell; `unwalkable` outside the grid or outside what `map` holds.
  int cellValue(int column, int row) const;

  // Re-parenting finds an open item's heap position through an index (on, the default) or by
  // scanning the heap from the root (off). Both give identical searches; the index is faster.
  void setPositionIndex(bool on) { positionIndex = on; }

 private:
  template <bool Indexed>
  int search(int startColumn, int startRow, int targetColumn, int targetRow);
  void writePath(Tunit& unit, int startColumn, int startRow, int targetColumn, int targetRow);

  bool positionIndex = true;
  int lastClosedMarker = 0;         // closed marker of this instance's latest search
  std::vector<int> heapPos;         // per item number: its position in `openlist` (index on)
  std::vector<int> openItem;        // per cell: its open-item number in the current search
  std::vector<const int*> columns;  // per column: its cells when the grid holds them all, else null
};
