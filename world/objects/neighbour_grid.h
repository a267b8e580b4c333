// NeighbourGrid: the spatial index of the world objects that the searches for neighbours walk
// during the update walk (Sprite::updateAll): the collision test, the rolling test of small
// scenery, the nearest creature ahead, a swing's hits and a monster's threat scan. Instead of every
// object of Sprite::sprites they visit the objects of the grid cells under a rectangle, in list
// order, so that each search answers exactly what the walk over the whole list answers (the same
// contacts, in the same order, the same object chosen) at a cost that does not grow with the
// objects elsewhere.
//
// The grid holds every object for which inNeighbourGrid() answers true: the collidable objects
// except particles, which block nothing and are looked for by no search. It is built from the list
// at the start of the update walk, over the five by five rooms around the current room (the three
// by three in view and one more all round) in cells of 32 pixels; objects beyond it wait in one
// list that a search visits only when its rectangle reaches past the grid.
//
// An object moving during the walk: its own update runs with the object loose (a search takes it
// at its position of the moment, wherever it is) and places it in its cell afterwards, where the
// grid keeps its position. Code that moves another object, or changes its half width or height,
// during the walk loosens it first (loosen) until its own update: a teleport, a throw, a creature
// set beside another. Objects appended during the walk are loose until their update, and so is an
// object at no position (not a number); removed ones leave the grid. Outside the update walk the
// grid is not in use and the searches walk the whole list.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

class Sprite;
class SpriteList;

class NeighbourGrid {
 public:
  static constexpr int CELL = 32;  // pixels a cell side
  static constexpr int ROOMS = 5;  // rooms a side: those in view and one more all round
  static constexpr int CELLS = ROOMS * 512 / CELL;  // cells a side

  // Where an object stands in the grid; kept by every object (Sprite::neighbourSlot).
  struct Slot {
    std::uint32_t build = 0;  // the build of the grid the rest belongs to
    int where = NOWHERE;      // a cell number, LOOSE, OUTSIDE, or NOWHERE (not in the grid)
    int index = 0;            // its entry in that cell or list
    std::uint32_t seq = 0;    // its place in the list order (grows with every append)
  };

  explicit NeighbourGrid(SpriteList& list) : list_(&list) {}
  NeighbourGrid(const NeighbourGrid&) = delete;
  NeighbourGrid& operator=(const NeighbourGrid&) = delete;

  // Builds the grid from the list around room (roomX, roomY) and puts it in use, until end, a
  // sort of the list, or the list's clear.
  void begin(int roomX, int roomY);
  void end();
  bool active() const { return active_; }

  // The object is taken at its current position by every search until place (its own update
  // calls that; code moving another object calls loosen first). Nothing for an object outside the
  // grid or while the grid is not in use.
  void loosen(Sprite& sprite);
  // The object back in the cell of its current position.
  void place(Sprite& sprite);

  // Calls fn(Sprite&) in list order for the objects of the list that may lie inside the rectangle
  // x0 <= x <= x1, y0 <= y <= y1 (world pixels), dead ones included: the grid's objects of the
  // cells under it and the loose ones, or while the grid is not in use every object of the list.
  // fn tests its own conditions on each (the rectangle only spares the far objects) and must keep
  // the object (shared_from_this) before doing anything that may take it out of the list.
  // Objects appended, removed or loosened by fn are found or passed over as the walk over the
  // list would.
  template <class Fn>
  void forEachNear(float x0, float y0, float x1, float y1, Fn&& fn) {
    using F = std::remove_reference_t<Fn>;
    walk(x0, y0, x1, y1, &fn, [](void* f, Sprite& s) { (*static_cast<F*>(f))(s); });
  }

  // The largest half width and half height among the objects placed in the grid (0 with none):
  // a search for boxes touching a box reaches that much further.
  int maxHalfWidth() const { return maxWidth_; }
  int maxHalfHeight() const { return maxHeight_; }

  // The check of the rule above, compiled in with GF_CHECK_NEIGHBOURS: in Debug builds and in the
  // test run's builds; other builds leave it out (checkCompiledIn). With a report set, every search
  // first compares each placed object's cell with its position and its half size with the largest,
  // and reports each object that moved or grew outside its own update without being loosened (then
  // places it again). The program reports on the console, the test programs fail the test. The
  // check walks the whole list: a search then costs as much as the walk without the grid.
  void setChecking(std::function<void(const std::string&)> report) { report_ = std::move(report); }
  const std::function<void(const std::string&)>& checking() const { return report_; }
  // Whether this build runs the check at all; without it a report is never called.
  static bool checkCompiledIn();

 private:
  friend class SpriteList;
  static constexpr int NOWHERE = -1, LOOSE = -2, OUTSIDE = -3;

  struct Entry {
    Sprite* sprite;
    std::uint32_t seq;
    float x, y;  // its position while placed (a placed object does not move); unused when loose
  };
  struct Rect {
    float x0, y0, x1, y1;
    int cx0, cy0, cx1, cy1;  // cells under it, within the grid
    bool outside;            // it reaches past the grid
  };

  // The list's hooks: an object appended (at the end) or removed; forget: the list was sorted or
  // emptied and the grid is no longer in use.
  void appended(Sprite& sprite);
  void removed(Sprite& sprite);
  void forget();

  void walk(float x0, float y0, float x1, float y1, void* fn, void (*call)(void*, Sprite&));
  int cellOf(float x, float y) const;
  Rect rectOf(float x0, float y0, float x1, float y1) const;
  void collect(const Rect& rect, std::uint32_t after, std::vector<Entry>& out) const;
  std::vector<Entry>& entriesOf(int where);
  bool holds(const Sprite& sprite) const;  // placed or loose in the grid in use
  void insert(Sprite& sprite, int where);
  void take(Sprite& sprite);  // out of its cell or list
  void check();

  SpriteList* list_;
  bool active_ = false;
  std::uint32_t build_ = 0;          // grows with every begin
  float originX_ = 0, originY_ = 0;  // world pixel of the grid's corner
  std::vector<std::vector<Entry>> cells_;
  std::vector<int> used_;  // cells that got an entry since the grid was built
  std::vector<Entry> loose_, outside_;
  std::uint32_t nextSeq_ = 1;
  std::uint64_t changes_ = 0;  // grows with every change a walk under way must notice
  int maxWidth_ = 0, maxHeight_ = 0;
  std::deque<std::vector<Entry>> scratch_;  // candidates of the walks under way, one per depth
  int depth_ = 0;
  std::function<void(const std::string&)> report_;
};
