#pragma once
// IntGrid: a w by h grid of 32-bit integers indexed (x, y), the storage of a tile layer's cells.

#include <cstddef>
#include <vector>

// Cells are stored column by column (all of column 0, then column 1, ...), the order of the room
// file. A new grid is all 0. Indexing does not check its arguments; `contains` does.
class IntGrid {
 public:
  IntGrid() = default;
  IntGrid(int w, int h)
      : w_(w > 0 ? w : 0), h_(h > 0 ? h : 0), cells_(static_cast<std::size_t>(w_) * h_, 0) {}

  int width() const { return w_; }
  int height() const { return h_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  int& operator()(int x, int y) { return cells_[index(x, y)]; }
  int operator()(int x, int y) const { return cells_[index(x, y)]; }

  bool operator==(const IntGrid&) const = default;

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(x) * h_ + y; }

  int w_ = 0;
  int h_ = 0;
  std::vector<int> cells_;
};
