// Grid path search: answers against a breadth-first reachability reference and a shortest-cost
// reference over seeded random grids, path legality, the path bank, stepping along a path, and the
// bounds of grid, start and target.
#include "world/path/tastar.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "platform/bank.h"

namespace {

using Cell = std::pair<int, int>;  // column, row
using Path = std::vector<Cell>;

constexpr int CELL = 16;

TastarGrid makeGrid(int width, int height, int value = walkable) {
  return TastarGrid(width, std::vector<int>(height, value));
}

TastarGrid randomGrid(std::mt19937& rng, int width, int height, double wallShare) {
  TastarGrid grid = makeGrid(width, height);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  for (auto& column : grid)
    for (int& value : column) value = share(rng) < wallShare ? unwalkable : walkable;
  return grid;
}

bool open(const TastarGrid& grid, int column, int row) {
  const int width = static_cast<int>(grid.size());
  const int height = width ? static_cast<int>(grid[0].size()) : 0;
  return column >= 0 && row >= 0 && column < width && row < height && grid[column][row] == walkable;
}

// The moves the search may make: to an open neighbour, diagonally only past two open cells.
bool legalStep(const TastarGrid& grid, Cell from, Cell to) {
  const int dx = to.first - from.first, dy = to.second - from.second;
  if ((dx == 0 && dy == 0) || std::abs(dx) > 1 || std::abs(dy) > 1) return false;
  if (!open(grid, to.first, to.second)) return false;
  if (dx != 0 && dy != 0)
    return open(grid, to.first, from.second) && open(grid, from.first, to.second);
  return true;
}

int stepCost(Cell from, Cell to) {
  return (from.first != to.first && from.second != to.second) ? 14 : 10;
}

// Shortest route cost over the same moves (the start cell may itself be blocked); -1 when the
// target cannot be reached. With 10/14 costs this is also the breadth-first reachability answer.
int shortestCost(const TastarGrid& grid, Cell start, Cell target) {
  const int width = static_cast<int>(grid.size()), height = static_cast<int>(grid[0].size());
  std::vector<int> best(width * height, INT_MAX);
  using Item = std::pair<int, int>;  // cost, cell index
  std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
  best[start.first * height + start.second] = 0;
  queue.push({0, start.first * height + start.second});
  while (!queue.empty()) {
    const auto [cost, index] = queue.top();
    queue.pop();
    if (cost != best[index]) continue;
    const Cell from{index / height, index % height};
    if (from == target) return cost;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const Cell to{from.first + dx, from.second + dy};
        if (!legalStep(grid, from, to)) continue;
        const int next = cost + stepCost(from, to);
        int& slot = best[to.first * height + to.second];
        if (next < slot) {
          slot = next;
          queue.push({next, to.first * height + to.second});
        }
      }
  }
  return -1;
}

bool reachableBreadthFirst(const TastarGrid& grid, Cell start, Cell target) {
  const int width = static_cast<int>(grid.size()), height = static_cast<int>(grid[0].size());
  std::vector<char> seen(width * height, 0);
  std::deque<Cell> queue{start};
  seen[start.first * height + start.second] = 1;
  while (!queue.empty()) {
    const Cell from = queue.front();
    queue.pop_front();
    if (from == target) return true;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const Cell to{from.first + dx, from.second + dy};
        if (!legalStep(grid, from, to) || seen[to.first * height + to.second]) continue;
        seen[to.first * height + to.second] = 1;
        queue.push_back(to);
      }
  }
  return false;
}

Path bankPath(const Tunit& unit) {
  Path path;
  for (int entry = 0; entry <= unit.pathLength; ++entry)
    path.push_back({unit.pathBank->PeekShort(entry * 4), unit.pathBank->PeekShort(entry * 4 + 2)});
  return path;
}

std::vector<int> bankBytes(const Tunit& unit) {
  std::vector<int> bytes;
  if (!unit.pathBank) return bytes;
  for (int i = 0; i < unit.pathBank->Size(); ++i) bytes.push_back(unit.pathBank->PeekByte(i));
  return bytes;
}

int pathCost(const Path& path) {
  int cost = 0;
  for (size_t i = 1; i < path.size(); ++i) cost += stepCost(path[i - 1], path[i]);
  return cost;
}

// A found path: bank of exactly the right size, from start to target through legal steps.
testing::AssertionResult legalPath(const TastarGrid& grid, const Tunit& unit, Cell start,
                                   Cell target) {
  if (!unit.pathBank) return testing::AssertionFailure() << "no bank";
  if (unit.pathLength < 1) return testing::AssertionFailure() << "length " << unit.pathLength;
  if (unit.pathBank->Size() != (unit.pathLength + 1) * 4)
    return testing::AssertionFailure()
           << "bank of " << unit.pathBank->Size() << " bytes for " << unit.pathLength << " steps";
  const Path path = bankPath(unit);
  if (path.front() != start) return testing::AssertionFailure() << "does not begin at the start";
  if (path.back() != target) return testing::AssertionFailure() << "does not end at the target";
  for (size_t i = 1; i < path.size(); ++i)
    if (!legalStep(grid, path[i - 1], path[i]))
      return testing::AssertionFailure()
             << "illegal step " << i << ": (" << path[i - 1].first << "," << path[i - 1].second
             << ") -> (" << path[i].first << "," << path[i].second << ")";
  return testing::AssertionSuccess();
}

Tunit unitAt(float x, float y) {
  Tunit unit;
  unit.xLoc = x;
  unit.yLoc = y;
  return unit;
}

// Pixel inside a cell, anywhere in it.
float pixelIn(std::mt19937& rng, int cell) {
  return static_cast<float>(cell * CELL) + std::uniform_real_distribution<float>(0, 15.9f)(rng);
}

TEST(Tastar, StraightPathOnOpenGrid) {
  TastarGrid grid = makeGrid(96, 96);
  auto search = Tastar::Create(16, 96, 96, &grid);
  Tunit unit = unitAt(168, 169);

  EXPECT_EQ(search->FindPath(unit, 216, 169), 1);
  EXPECT_EQ(unit.pathLength, 3);
  EXPECT_EQ(unit.pathLocation, 0);
  ASSERT_TRUE(unit.pathBank);
  EXPECT_EQ(unit.pathBank->Size(), 16);
  EXPECT_EQ(bankPath(unit), (Path{{10, 10}, {11, 10}, {12, 10}, {13, 10}}));
  EXPECT_EQ(search->Gcost[search->cell(13, 10)], 30);
  EXPECT_FLOAT_EQ(Tastar::ReadPathX(unit, 3), 13 * 16 + 8.0f);
  EXPECT_FLOAT_EQ(Tastar::ReadPathY(unit, 3), 10 * 16 + 9.6f);
  EXPECT_FLOAT_EQ(Tastar::ReadPathX(unit, 4), 0.0f);
  EXPECT_FLOAT_EQ(Tastar::ReadPathY(unit, 4), 0.0f);
}

TEST(Tastar, ShortPathShapes) {
  struct Case {
    const char* name;
    std::vector<Cell> walls;
    Cell start, target;
    Path expected;
  };
  const std::vector<Case> cases = {
      {"one straight step", {}, {10, 10}, {11, 10}, {{10, 10}, {11, 10}}},
      {"two diagonal steps", {}, {10, 10}, {12, 12}, {{10, 10}, {11, 11}, {12, 12}}},
      // A blocked cell beside the corner forbids the diagonal: around it in two straight steps.
      {"single blocked corner", {{11, 10}}, {10, 10}, {11, 11}, {{10, 10}, {10, 11}, {11, 11}}},
      {"other blocked corner", {{10, 11}}, {10, 10}, {11, 11}, {{10, 10}, {11, 10}, {11, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TastarGrid grid = makeGrid(32, 32);
    for (Cell wall : c.walls) grid[wall.first][wall.second] = unwalkable;
    auto search = Tastar::Create(16, 32, 32, &grid);
    Tunit unit = unitAt(c.start.first * 16 + 8.0f, c.start.second * 16 + 9.0f);
    ASSERT_EQ(search->FindPath(unit, c.target.first * 16 + 8, c.target.second * 16 + 8), 1);
    EXPECT_EQ(bankPath(unit), c.expected);
    EXPECT_EQ(unit.pathBank->Size(), static_cast<int>(c.expected.size()) * 4);
  }
}

TEST(Tastar, TwoBlockedCellsTouchingAtACornerAreNeverCrossed) {
  // A diagonal wall from top-left to bottom-right: cells touch only at corners, and the search
  // must not slip between them.
  TastarGrid grid = makeGrid(12, 12);
  for (int i = 0; i < 12; ++i) grid[i][i] = unwalkable;
  auto search = Tastar::Create(16, 12, 12, &grid);
  Tunit unit = unitAt(5 * 16 + 8.0f, 2 * 16 + 8.0f);             // above the wall
  EXPECT_EQ(search->FindPath(unit, 2 * 16 + 8, 5 * 16 + 8), 2);  // below it
  EXPECT_EQ(unit.pathLength, 0);
  EXPECT_EQ(unit.pathLocation, 0);
}

// The answer is 1 exactly when the target is reachable; every path is legal and never cheaper
// than the shortest; the bank always holds exactly the path.
TEST(Tastar, AgreesWithReferenceSearchesOnRandomGrids) {
  struct Size {
    int width, height;
  };
  const std::array<Size, 3> sizes{{{96, 96}, {13, 7}, {5, 40}}};
  const std::array<double, 4> wallShares{0.1, 0.25, 0.35, 0.45};
  std::mt19937 rng(20261212);
  int found = 0, none = 0, detours = 0;
  for (Size size : sizes) {
    for (double share : wallShares) {
      for (int gridNumber = 0; gridNumber < 6; ++gridNumber) {
        TastarGrid grid = randomGrid(rng, size.width, size.height, share);
        auto search = Tastar::Create(16, size.width, size.height, &grid);
        Tunit unit;  // one unit for every search: the bank is reused and resized
        std::uniform_int_distribution<int> column(0, size.width - 1), row(0, size.height - 1);
        for (int query = 0; query < 12; ++query) {
          const Cell start{column(rng), row(rng)}, target{column(rng), row(rng)};
          unit.xLoc = pixelIn(rng, start.first);
          unit.yLoc = pixelIn(rng, start.second);
          const int answer = search->FindPath(unit, static_cast<int>(pixelIn(rng, target.first)),
                                              static_cast<int>(pixelIn(rng, target.second)));
          SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " walls " << share
                                          << " grid " << gridNumber << " query " << query);
          if (start == target) {
            EXPECT_EQ(answer, 2);  // standing in the target's cell at entry 0
            continue;
          }
          const bool reachable = reachableBreadthFirst(grid, start, target);
          ASSERT_EQ(answer, reachable ? 1 : 2);
          if (!reachable) {
            ++none;
            continue;
          }
          ++found;
          ASSERT_TRUE(legalPath(grid, unit, start, target));
          const int cost = pathCost(bankPath(unit));
          const int shortest = shortestCost(grid, start, target);
          EXPECT_GE(cost, shortest);
          EXPECT_EQ(cost, search->Gcost[search->cell(target.first, target.second)]);
          if (cost > shortest) ++detours;
        }
      }
    }
  }
  // The sweep must have exercised both answers, and the early stop must really show.
  EXPECT_GT(found, 100);
  EXPECT_GT(none, 50);
  EXPECT_GT(detours, 0);
}

TEST(Tastar, PositionIndexGivesTheSameSearches) {
  std::mt19937 rng(4242);
  for (int gridNumber = 0; gridNumber < 10; ++gridNumber) {
    TastarGrid grid = randomGrid(rng, 96, 96, 0.1 + 0.03 * gridNumber);
    auto indexed = Tastar::Create(16, 96, 96, &grid);
    auto plain = Tastar::Create(16, 96, 96, &grid);
    plain->setPositionIndex(false);
    Tunit a, b;
    std::uniform_int_distribution<int> coordinate(0, 96 * 16 - 1);
    for (int query = 0; query < 30; ++query) {
      a.xLoc = b.xLoc = static_cast<float>(coordinate(rng));
      a.yLoc = b.yLoc = static_cast<float>(coordinate(rng));
      const int targetX = coordinate(rng), targetY = coordinate(rng);
      SCOPED_TRACE(testing::Message() << "grid " << gridNumber << " query " << query);
      ASSERT_EQ(indexed->FindPath(a, targetX, targetY), plain->FindPath(b, targetX, targetY));
      ASSERT_EQ(a.pathLength, b.pathLength);
      ASSERT_EQ(a.pathLocation, b.pathLocation);
      ASSERT_EQ(bankBytes(a), bankBytes(b));
    }
  }
}

TEST(Tastar, AlreadyInTheTargetCell) {
  TastarGrid grid = makeGrid(32, 32);
  auto search = Tastar::Create(16, 32, 32, &grid);
  Tunit unit = unitAt(100, 100);
  ASSERT_EQ(search->FindPath(unit, 200, 100), 1);
  const std::vector<int> bytes = bankBytes(unit);

  // At entry 0: no path.
  unit.xLoc = 200;
  EXPECT_EQ(search->FindPath(unit, 207, 111), 2);
  EXPECT_EQ(unit.pathLength, 6);
  EXPECT_EQ(unit.pathLocation, 0);

  // On the way: the current path stays.
  unit.pathLocation = 3;
  unit.xPath = 11;
  unit.yPath = 22;
  EXPECT_EQ(search->FindPath(unit, 207, 111), 1);
  EXPECT_EQ(unit.pathLength, 6);
  EXPECT_EQ(unit.pathLocation, 3);
  EXPECT_EQ(unit.xPath, 11);
  EXPECT_EQ(unit.yPath, 22);
  EXPECT_EQ(bankBytes(unit), bytes);
}

TEST(Tastar, BlockedTargetAnswersAtOnceAndAimsAtTheStartCellCentre) {
  TastarGrid grid = makeGrid(32, 32);
  grid[20][7] = unwalkable;
  auto search = Tastar::Create(16, 32, 32, &grid);
  Tunit unit = unitAt(5 * 16 + 3.5f, 6 * 16 + 15.0f);
  unit.pathLength = 4;
  unit.pathLocation = 2;
  const int markerBefore = Tastar::onClosedlist;

  EXPECT_EQ(search->FindPath(unit, 20 * 16 + 1, 7 * 16 + 1), 2);
  EXPECT_EQ(unit.pathLength, 4);
  EXPECT_EQ(unit.pathLocation, 2);
  EXPECT_EQ(Tastar::onClosedlist, markerBefore);  // no search ran
  // A pixel position like every path position (the centre of cell (5, 6)), not cell numbers.
  EXPECT_EQ(unit.xPath, 5 * 16 + 8);
  EXPECT_EQ(unit.yPath, 6 * 16 + 9);
}

TEST(Tastar, WalledInTargetRunsDryAndLeavesTheBank) {
  TastarGrid grid = makeGrid(32, 32);
  auto search = Tastar::Create(16, 32, 32, &grid);
  Tunit unit = unitAt(40, 40);
  ASSERT_EQ(search->FindPath(unit, 300, 40), 1);
  const std::vector<int> bytes = bankBytes(unit);
  unit.pathLocation = 2;

  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) grid[20 + dx][20 + dy] = unwalkable;
  EXPECT_EQ(search->FindPath(unit, 20 * 16 + 8, 20 * 16 + 8), 2);
  EXPECT_EQ(unit.pathLength, 0);
  EXPECT_EQ(unit.pathLocation, 0);
  EXPECT_EQ(bankBytes(unit), bytes);
}

// Start and target must lie in the grid; otherwise the answer is 2 and the unit stays as it was.
TEST(Tastar, StartOrTargetOutsideTheGridLeavesTheUnit) {
  struct Case {
    const char* name;
    float xLoc, yLoc;
    int targetX, targetY;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<Case> cases = {
      {"start left", -0.5f, 50, 100, 100},
      {"start above", 50, -16, 100, 100},
      {"start right", 32 * 16, 50, 100, 100},
      {"start below", 50, 32 * 16 + 0.25f, 100, 100},
      {"start far", 1e30f, 50, 100, 100},
      {"start not a number", nan, 50, 100, 100},
      {"start infinite", 50, -inf, 100, 100},
      {"target left", 50, 50, -16, 100},
      {"target above", 50, 50, 100, -17},
      {"target right", 50, 50, 32 * 16, 100},
      {"target below", 50, 50, 100, 100000},
      {"target most negative", 50, 50, INT_MIN, INT_MIN},
      // Both outside in the same cell: not "already there".
      {"both in cell (-1, -1)", -8, -8, -20, -20},
      // Outside comes first: a blocked target does not get to aim the unit.
      {"start outside, target blocked", -1, 50, 6 * 16, 6 * 16},
  };
  TastarGrid grid = makeGrid(32, 32);
  grid[6][6] = unwalkable;
  auto search = Tastar::Create(16, 32, 32, &grid);
  Tunit base = unitAt(50, 50);
  ASSERT_EQ(search->FindPath(base, 300, 300), 1);
  base.pathLocation = 2;
  base.pathStatus = 1;
  base.xPath = 77;
  base.yPath = 88;
  const std::vector<int> bytes = bankBytes(base);
  const int markerBefore = Tastar::onClosedlist;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tunit unit = base;  // shares the bank: a failed search must not touch it
    unit.xLoc = c.xLoc;
    unit.yLoc = c.yLoc;
    EXPECT_EQ(search->FindPath(unit, c.targetX, c.targetY), 2);
    EXPECT_EQ(unit.pathLength, base.pathLength);
    EXPECT_EQ(unit.pathLocation, 2);
    EXPECT_EQ(unit.pathStatus, 1);
    EXPECT_EQ(unit.xPath, 77);
    EXPECT_EQ(unit.yPath, 88);
    EXPECT_EQ(bankBytes(unit), bytes);
  }
  EXPECT_EQ(Tastar::onClosedlist, markerBefore);
}

TEST(Tastar, TargetPixelsJustLeftOfTheGridTruncateIntoCellZero) {
  TastarGrid grid = makeGrid(16, 16);
  auto search = Tastar::Create(16, 16, 16, &grid);
  Tunit unit = unitAt(3 * 16 + 8, 3 * 16 + 8);
  ASSERT_EQ(search->FindPath(unit, -15, -1), 1);
  EXPECT_EQ(bankPath(unit).back(), (Cell{0, 0}));
}

// Cells the grid does not hold read as blocked: a search sized larger than its grid (or with no
// grid) never walks or reads past it.
TEST(Tastar, CellsOutsideTheGridReadBlocked) {
  TastarGrid grid = makeGrid(10, 10);
  for (int row = 0; row < 10; ++row) grid[5][row] = unwalkable;  // a wall across the held cells
  auto search = Tastar::Create(16, 12, 12, &grid);
  EXPECT_EQ(search->cellValue(11, 3), unwalkable);
  EXPECT_EQ(search->cellValue(3, 11), unwalkable);
  EXPECT_EQ(search->cellValue(-1, 3), unwalkable);
  EXPECT_EQ(search->cellValue(3, 3), walkable);

  Tunit unit = unitAt(2 * 16 + 8, 2 * 16 + 8);
  EXPECT_EQ(search->FindPath(unit, 8 * 16, 2 * 16), 2);   // only around through rows 10 and 11
  EXPECT_EQ(search->FindPath(unit, 11 * 16, 2 * 16), 2);  // target in a cell not held
  EXPECT_EQ(unit.xPath, 2 * 16 + 8);

  grid[3].resize(4);  // a short column: rows 4 on read blocked
  EXPECT_EQ(search->cellValue(3, 4), unwalkable);
  EXPECT_EQ(search->FindPath(unit, 3 * 16, 6 * 16), 2);
  EXPECT_EQ(search->FindPath(unit, 2 * 16, 6 * 16), 1);
  for (const Cell& cell : bankPath(unit)) EXPECT_FALSE(cell.first == 3 && cell.second >= 4);

  search->map = nullptr;
  EXPECT_EQ(search->FindPath(unit, 3 * 16, 3 * 16), 2);
}

TEST(Tastar, DegenerateSearchesAnswerNoPath) {
  TastarGrid grid = makeGrid(4, 4);
  auto noTiles = Tastar::Create(0, 4, 4, &grid);
  Tunit unit = unitAt(8, 8);
  EXPECT_EQ(noTiles->FindPath(unit, 40, 8), 2);
  auto noCells = Tastar::Create(16, -3, 4, &grid);
  EXPECT_EQ(noCells->mapWidth, 0);
  EXPECT_EQ(noCells->FindPath(unit, 40, 8), 2);
}

TEST(Tastar, ListMarkersRestartEvery46Searches) {
  TastarGrid grid = makeGrid(96, 96);
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) grid[rng() % 96][rng() % 96] = unwalkable;
  auto search = Tastar::Create(16, 96, 96, &grid);
  EXPECT_EQ(Tastar::onClosedlist, 10);
  Tunit unit;
  std::uniform_int_distribution<int> cell(0, 95);
  for (int n = 1; n <= 100; ++n) {
    Cell start{cell(rng), cell(rng)}, target{cell(rng), cell(rng)};
    while (start == target || grid[target.first][target.second] != walkable)
      target = {cell(rng), cell(rng)};
    unit.xLoc = start.first * 16 + 8.0f;
    unit.yLoc = start.second * 16 + 8.0f;
    const int answer = search->FindPath(unit, target.first * 16, target.second * 16);
    SCOPED_TRACE(n);
    // After 46 searches the 47th restarts with markers 11 and 12.
    EXPECT_EQ(Tastar::onClosedlist, 10 + 2 * ((n - 1) % 46 + 1));
    ASSERT_EQ(answer, reachableBreadthFirst(grid, start, target) ? 1 : 2);
    if (answer == 1) {
      ASSERT_TRUE(legalPath(grid, unit, start, target));
    }
  }
}

// The marker counter is shared: another search restarting it must not make this one mistake its
// own old markers for the current ones.
TEST(Tastar, SearchesSurviveAnotherInstanceRestartingTheMarkers) {
  TastarGrid grid = makeGrid(32, 32);
  auto first = Tastar::Create(16, 32, 32, &grid);
  Tunit unit = unitAt(168, 169);
  ASSERT_EQ(first->FindPath(unit, 216, 169), 1);

  auto second = Tastar::Create(16, 32, 32, &grid);  // restarts the shared counter at 10
  for (int dy = -1; dy <= 1; ++dy) grid[12][10 + dy] = unwalkable;  // wall off the old route
  unit = unitAt(168, 169);
  ASSERT_EQ(first->FindPath(unit, 216, 169), 1);
  EXPECT_TRUE(legalPath(grid, unit, {10, 10}, {13, 10}));
  EXPECT_EQ(pathCost(bankPath(unit)), shortestCost(grid, {10, 10}, {13, 10}));

  // And the other way round: the first one's counter run-up must not confuse the second.
  for (int n = 0; n < 40; ++n) {
    Tunit other = unitAt(40, 40);
    ASSERT_EQ(first->FindPath(other, 400, 400), 1);
  }
  Tunit other = unitAt(168, 169);
  ASSERT_EQ(second->FindPath(other, 216, 169), 1);
  EXPECT_TRUE(legalPath(grid, other, {10, 10}, {13, 10}));
}

TEST(Tastar, LongSerpentinePathFillsItsBankExactly) {
  // Walls on every odd column with a gap alternately at the bottom and the top: the only way from
  // the left edge to the right edge runs up and down every open column.
  TastarGrid grid = makeGrid(96, 96);
  for (int column = 1; column < 95; column += 2) {
    for (int row = 0; row < 96; ++row) grid[column][row] = unwalkable;
    grid[column][column % 4 == 1 ? 95 : 0] = walkable;
  }
  auto search = Tastar::Create(16, 96, 96, &grid);
  Tunit unit = unitAt(8, 8);
  ASSERT_EQ(search->FindPath(unit, 95 * 16, 0), 1);
  EXPECT_GT(unit.pathLength, 47 * 94);
  EXPECT_TRUE(legalPath(grid, unit, {0, 0}, {95, 0}));
  EXPECT_EQ(pathCost(bankPath(unit)), shortestCost(grid, {0, 0}, {95, 0}));

  // A short path afterwards shrinks the bank to its size.
  unit.xLoc = unit.yLoc = 8;
  ASSERT_EQ(search->FindPath(unit, 8, 40), 1);
  EXPECT_EQ(unit.pathBank->Size(), (unit.pathLength + 1) * 4);
}

TEST(Tastar, ReadPathAnswersZeroForEntriesNotHeld) {
  TastarGrid grid = makeGrid(32, 32);
  auto search = Tastar::Create(16, 32, 32, &grid);
  Tunit unit = unitAt(8, 8);
  ASSERT_EQ(search->FindPath(unit, 8 + 32, 8), 1);  // (0,0) -> (2,0): entries 0 to 2
  EXPECT_FLOAT_EQ(Tastar::ReadPathX(unit, 2), 40.0f);
  EXPECT_FLOAT_EQ(Tastar::ReadPathX(unit, 3), 0.0f);
  EXPECT_FLOAT_EQ(Tastar::ReadPathX(unit, -1), 0.0f);
  EXPECT_FLOAT_EQ(Tastar::ReadPathY(unit, -1), 0.0f);
  unit.pathLength = 10;  // claims more than the bank holds
  EXPECT_FLOAT_EQ(Tastar::ReadPathX(unit, 5), 0.0f);
  EXPECT_FLOAT_EQ(Tastar::ReadPathY(unit, 5), 0.0f);
  unit.pathBank = nullptr;
  unit.pathLocation = 1;
  Tastar::ReadPath(unit);
  EXPECT_EQ(unit.xPath, 0);
  EXPECT_EQ(unit.yPath, 0);
}

TEST(Tastar, SteppingWalksEveryEntryThenFinishes) {
  TastarGrid grid = makeGrid(32, 32);
  grid[4][3] = grid[4][4] = grid[4][5] = unwalkable;
  auto search = Tastar::Create(16, 32, 32, &grid);
  Tunit unit = unitAt(2 * 16 + 5.0f, 4 * 16 + 5.0f);
  unit.pathStatus = search->FindPath(unit, 7 * 16, 4 * 16);
  ASSERT_EQ(unit.pathStatus, 1);
  const Path path = bankPath(unit);

  // Entry 0 advances at once, wherever the mover stands.
  search->CheckPathStepAdvance(unit);
  EXPECT_EQ(unit.pathLocation, 1);
  EXPECT_EQ(unit.xPath, path[1].first * 16 + 8);
  EXPECT_EQ(unit.yPath, path[1].second * 16 + 9);
  // Not yet on the path position: nothing happens.
  search->CheckPathStepAdvance(unit);
  EXPECT_EQ(unit.pathLocation, 1);

  // A mover that ends each step exactly on its path position walks every entry in order.
  Path walked;
  for (int frame = 0; frame < 100 && unit.pathStatus == 1; ++frame) {
    unit.xLoc = static_cast<float>(unit.xPath);
    unit.yLoc = static_cast<float>(unit.yPath);
    walked.push_back({unit.xPath, unit.yPath});
    search->CheckPathStepAdvance(unit);
  }
  EXPECT_EQ(unit.pathStatus, 0);
  EXPECT_EQ(unit.pathLocation, unit.pathLength);
  ASSERT_EQ(walked.size(), path.size() - 1);
  for (size_t i = 1; i < path.size(); ++i)
    EXPECT_EQ(walked[i - 1], (Cell{path[i].first * 16 + 8, path[i].second * 16 + 9}));
}

}  // namespace
