#include "world/path/tastar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/bank.h"

int Tastar::onClosedlist = 0;

namespace {

constexpr int STRAIGHT_COST = 10;
constexpr int DIAGONAL_COST = 14;
constexpr int ESTIMATE_SCALE = 10;
// Markers restart when the closed marker passes this: 46 searches between full clears.
constexpr int MARKER_LIMIT = 100;
constexpr int MARKER_START = 10;

// Path entries are 4 bytes: column and row as unsigned 16-bit numbers.
constexpr int ENTRY_BYTES = 4;
// Path positions are spaced 16 pixels whatever the search's tile size; the row offset of 9.6
// truncates to 9, so movers walk through (column x 16 + 8, row x 16 + 9).
constexpr float PATH_CELL = 16.0f;
constexpr float PATH_OFFSET_X = 8.0f;
constexpr float PATH_OFFSET_Y = 9.6f;

float pathPixelX(int column) { return static_cast<float>(column) * PATH_CELL + PATH_OFFSET_X; }
float pathPixelY(int row) { return static_cast<float>(row) * PATH_CELL + PATH_OFFSET_Y; }

// Whether path entry `index` is one the unit's path and bank both hold.
bool holdsEntry(const Tunit& unit, int index) {
  if (index < 0 || index > unit.pathLength || !unit.pathBank) return false;
  return (static_cast<long long>(index) + 1) * ENTRY_BYTES <= unit.pathBank->Size();
}

}  // namespace

std::shared_ptr<Tastar> Tastar::Create(int tileSize, int mapWidth, int mapHeight,
                                       const TastarGrid* map) {
  auto search = std::make_shared<Tastar>();
  search->tileSize = tileSize;
  search->mapWidth = std::max(mapWidth, 0);
  search->mapHeight = std::max(mapHeight, 0);
  search->map = map;

  const size_t items = static_cast<size_t>(search->mapWidth) * search->mapHeight + 2;
  const size_t cells = static_cast<size_t>(search->mapWidth + 1) * (search->mapHeight + 1);
  search->openlist.assign(items, 0);
  search->openX.assign(items, 0);
  search->openY.assign(items, 0);
  search->Fcost.assign(items, 0);
  search->Hcost.assign(items, 0);
  search->heapPos.assign(items, 0);
  search->WhichList.assign(cells, 0);
  search->parentX.assign(cells, 0);
  search->parentY.assign(cells, 0);
  search->Gcost.assign(cells, 0);
  search->openItem.assign(cells, 0);
  onClosedlist = MARKER_START;
  return search;
}

int Tastar::cellValue(int column, int row) const {
  if (!map || column < 0 || row < 0 || column >= mapWidth || row >= mapHeight) return unwalkable;
  if (static_cast<size_t>(column) >= map->size()) return unwalkable;
  const std::vector<int>& cells = (*map)[column];
  if (static_cast<size_t>(row) >= cells.size()) return unwalkable;
  return cells[row];
}

int Tastar::FindPath(Tunit& unit, int targetX, int targetY) {
  // A start or target outside the grid has no cell to search from or to.
  if (tileSize < 1) return Tunit::PATH_NONEXISTENT;
  const float startColumnReal = std::floor(unit.xLoc / static_cast<float>(tileSize));
  const float startRowReal = std::floor(unit.yLoc / static_cast<float>(tileSize));
  if (!(startColumnReal >= 0 && startColumnReal < static_cast<float>(mapWidth) &&
        startRowReal >= 0 && startRowReal < static_cast<float>(mapHeight))) {
    return Tunit::PATH_NONEXISTENT;
  }
  const int startColumn = static_cast<int>(startColumnReal);
  const int startRow = static_cast<int>(startRowReal);
  // Integer division truncates toward zero: pixels -15 to -1 still fall in cell 0.
  const int targetColumn = targetX / tileSize;
  const int targetRow = targetY / tileSize;
  if (targetColumn < 0 || targetRow < 0 || targetColumn >= mapWidth || targetRow >= mapHeight) {
    return Tunit::PATH_NONEXISTENT;
  }

  if (startColumn == targetColumn && startRow == targetRow) {
    // Already there: a unit on its way keeps its current path.
    return unit.pathLocation > 0 ? Tunit::PATH_FOUND : Tunit::PATH_NONEXISTENT;
  }

  if (cellValue(targetColumn, targetRow) != walkable) {
    // A later "already there" answer may send the mover to this position: make it the start
    // cell's centre in pixels, like every other path position.
    unit.xPath = static_cast<int>(pathPixelX(startColumn));
    unit.yPath = static_cast<int>(pathPixelY(startRow));
    return Tunit::PATH_NONEXISTENT;
  }

  if (onClosedlist > MARKER_LIMIT) {
    std::fill(WhichList.begin(), WhichList.end(), 0);
    onClosedlist = MARKER_START;
  } else if (onClosedlist < lastClosedMarker) {
    // The shared counter went back (another instance restarted it): this instance's old markers
    // could equal the coming ones, so forget them.
    std::fill(WhichList.begin(), WhichList.end(), 0);
  }
  onClosedlist += 2;
  lastClosedMarker = onClosedlist;

  unit.pathLength = 0;
  unit.pathLocation = 0;
  const int result = positionIndex ? search<true>(startColumn, startRow, targetColumn, targetRow)
                                   : search<false>(startColumn, startRow, targetColumn, targetRow);
  if (result == Tunit::PATH_FOUND) writePath(unit, startColumn, startRow, targetColumn, targetRow);
  return result;
}

template <bool Indexed>
int Tastar::search(int startColumn, int startRow, int targetColumn, int targetRow) {
  const int onOpenList = onClosedlist - 1;
  const int onClosed = onClosedlist;

  // Moves an item number into a heap position, keeping the position index.
  auto place = [this](int position, int item) {
    openlist[position] = item;
    if constexpr (Indexed) heapPos[item] = position;
  };
  auto swapPositions = [&](int a, int b) {
    const int itemA = openlist[a];
    place(a, openlist[b]);
    place(b, itemA);
  };

  // Column pointers for reading the grid; a column the grid does not hold in full is read through
  // the checked accessor.
  columns.assign(mapWidth, nullptr);
  for (int column = 0; column < mapWidth && map && static_cast<size_t>(column) < map->size();
       ++column) {
    if ((*map)[column].size() >= static_cast<size_t>(mapHeight))
      columns[column] = (*map)[column].data();
  }
  // Only for cells within the grid.
  auto blocked = [this](int column, int row) {
    const int* values = columns[column];
    return (values ? values[row] : cellValue(column, row)) == unwalkable;
  };

  Gcost[cell(startColumn, startRow)] = 0;
  // The start item's F and H are never set: it leaves the heap alone, before anything compares.
  openX[1] = startColumn;
  openY[1] = startRow;
  place(1, 1);
  int heapSize = 1;
  int lastItem = 0;

  for (;;) {
    if (heapSize == 0) return Tunit::PATH_NONEXISTENT;

    const int parentColumn = openX[openlist[1]];
    const int parentRow = openY[openlist[1]];
    const int parentCell = cell(parentColumn, parentRow);
    WhichList[parentCell] = onClosed;

    // Take the root off: the last entry moves up and sinks. Ties sink; on equal children the
    // right child wins.
    place(1, openlist[heapSize]);
    --heapSize;
    for (int v = 1;;) {
      const int u = v;
      if (2 * u + 1 <= heapSize) {
        if (Fcost[openlist[u]] >= Fcost[openlist[2 * u]]) v = 2 * u;
        if (Fcost[openlist[v]] >= Fcost[openlist[2 * u + 1]]) v = 2 * u + 1;
      } else if (2 * u <= heapSize) {
        if (Fcost[openlist[u]] >= Fcost[openlist[2 * u]]) v = 2 * u;
      }
      if (u == v) break;
      swapPositions(u, v);
    }

    const int parentG = Gcost[parentCell];
    for (int row = parentRow - 1; row <= parentRow + 1; ++row) {
      for (int column = parentColumn - 1; column <= parentColumn + 1; ++column) {
        if (column < 0 || column >= mapWidth || row < 0 || row >= mapHeight) continue;
        const int here = cell(column, row);
        if (WhichList[here] == onClosed) continue;  // the parent itself always is
        if (blocked(column, row)) continue;

        // No cutting of corners: a diagonal step needs both cells beside the corner open.
        const bool diagonal = column != parentColumn && row != parentRow;
        if (diagonal && (blocked(column, parentRow) || blocked(parentColumn, row))) {
          continue;
        }
        const int stepG = parentG + (diagonal ? DIAGONAL_COST : STRAIGHT_COST);

        if (WhichList[here] != onOpenList) {
          const int item = ++lastItem;
          int m = heapSize + 1;
          place(m, item);
          openX[item] = column;
          openY[item] = row;
          Gcost[here] = stepG;
          Hcost[item] =
              ESTIMATE_SCALE * (std::abs(column - targetColumn) + std::abs(row - targetRow));
          Fcost[item] = stepG + Hcost[item];
          parentX[here] = parentColumn;
          parentY[here] = parentRow;
          // Ties rise.
          while (m != 1 && Fcost[openlist[m]] <= Fcost[openlist[m / 2]]) {
            swapPositions(m, m / 2);
            m /= 2;
          }
          ++heapSize;
          WhichList[here] = onOpenList;
          if constexpr (Indexed) openItem[here] = item;
        } else if (stepG < Gcost[here]) {
          parentX[here] = parentColumn;
          parentY[here] = parentRow;
          Gcost[here] = stepG;
          int m = 0;
          if constexpr (Indexed) {
            m = heapPos[openItem[here]];
          } else {
            for (int x = 1; x <= heapSize; ++x) {
              if (openX[openlist[x]] == column && openY[openlist[x]] == row) {
                m = x;
                break;
              }
            }
          }
          const int item = openlist[m];
          Fcost[item] = stepG + Hcost[item];
          // Here only a strictly lower F rises.
          while (m > 1 && Fcost[openlist[m]] < Fcost[openlist[m / 2]]) {
            swapPositions(m, m / 2);
            m /= 2;
          }
        }
      }
    }

    // Found as soon as the target has been reached as a neighbour.
    if (WhichList[cell(targetColumn, targetRow)] == onOpenList) return Tunit::PATH_FOUND;
  }
}

void Tastar::writePath(Tunit& unit, int startColumn, int startRow, int targetColumn,
                       int targetRow) {
  int length = 0;
  for (int column = targetColumn, row = targetRow; column != startColumn || row != startRow;) {
    const int here = cell(column, row);
    column = parentX[here];
    row = parentY[here];
    ++length;
  }
  unit.pathLength = length;

  if (!unit.pathBank) unit.pathBank = platform::CreateBank(1);
  platform::TBank& bank = *unit.pathBank;
  bank.Resize((length + 1) * ENTRY_BYTES);
  int entry = length;
  for (int column = targetColumn, row = targetRow; column != startColumn || row != startRow;) {
    bank.PokeShort(entry * ENTRY_BYTES, column);
    bank.PokeShort(entry * ENTRY_BYTES + 2, row);
    const int here = cell(column, row);
    column = parentX[here];
    row = parentY[here];
    --entry;
  }
  bank.PokeShort(0, startColumn);
  bank.PokeShort(2, startRow);
}

void Tastar::ReadPath(Tunit& unit) {
  unit.xPath = static_cast<int>(ReadPathX(unit, unit.pathLocation));
  unit.yPath = static_cast<int>(ReadPathY(unit, unit.pathLocation));
}

float Tastar::ReadPathX(const Tunit& unit, int index) {
  if (!holdsEntry(unit, index)) return 0.0f;
  return pathPixelX(unit.pathBank->PeekShort(index * ENTRY_BYTES));
}

float Tastar::ReadPathY(const Tunit& unit, int index) {
  if (!holdsEntry(unit, index)) return 0.0f;
  return pathPixelY(unit.pathBank->PeekShort(index * ENTRY_BYTES + 2));
}

void Tastar::CheckPathStepAdvance(Tunit& unit) {
  const bool onPathPosition =
      unit.xLoc == static_cast<float>(unit.xPath) && unit.yLoc == static_cast<float>(unit.yPath);
  if (!onPathPosition && unit.pathLocation != 0) return;
  // At or past the last entry the walk is over.
  if (unit.pathLocation >= unit.pathLength) {
    unit.pathStatus = Tunit::PATH_NONE;
  } else {
    ++unit.pathLocation;
    ReadPath(unit);
  }
}
