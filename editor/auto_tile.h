#pragma once
// Automatic tiling: the top tile of a cell chosen from the automatic-tiling block (rows 10 to 15)
// of the selected tile's palette page by which of its eight neighbours are automatic tiles at its
// height. Main thread only.

#include <memory>

class EditBatch;
class Plane;

// The neighbour mask of cell (x, y) of a layer: 1 above, 2 right, 4 below, 8 left, 16 above
// right, 32 below right, 64 below left, 128 above left, for each neighbour inside the layer whose
// top tile is an automatic tile (Editor::isAutoTile) at the cell's height.
int neighbourMask(const Plane& layer, int x, int y);

// The entry (0 to 95) of the automatic-tiling block drawn for a neighbour mask: the first whose
// mask equals it, else the first that matches once the diagonals it does not care about are
// dropped; -1 when none matches.
int autoTileEntry(int mask);

// Tiles cell (x, y) of the current room's edited layer automatically (root 1: the cell painted,
// or erased when erase is set; setHeight also gives it Editor's selected height), then re-tiles
// its automatic neighbours (root 0 calls, which do not spread). Only cells whose top tile or
// height changes are recorded; `batch` is made on the first of them.
void autoTile(std::shared_ptr<EditBatch>& batch, int x, int y, int root, int erase, int setHeight);
