/*
 * Keeps the grid's cells, loose list and outside list in step with the sprite list. begin files
 * every grid object under its cell, OUTSIDE or LOOSE, and numbers each one in list order. After
 * that, loosen, place and the list's hooks move single entries, and each such change bumps
 * changes_. walk gathers the candidates under a rectangle, sorts them by that number and calls fn
 * on each. When fn changes the grid, walk gathers again from the entry after the current one.
 * Slots carry the build number, so a slot from an earlier build reads as not held without being
 * cleared.
 */
#include "world/objects/neighbour_grid.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/text.h"
#include "world/objects/collidable_object.h"
#include "world/objects/sprite.h"
#include "world/objects/sprite_list.h"

namespace {

// The cell column (or row) of a coordinate given in cells, kept inside the grid.
int clampedCell(float c) {
  // Example with CELLS = 80: c = -3.2 floors to -4 and becomes 0; c = 200.5 becomes 79.
  return int(std::clamp(std::floor(c), 0.0f, float(NeighbourGrid::CELLS - 1)));
}

}  // namespace

void NeighbourGrid::begin(int roomX, int roomY) {
  // Only the cells filled since the last build are cleared, so begin costs as much as the objects,
  // not all 6400 cells.
  for (const int c : used_) cells_[static_cast<std::size_t>(c)].clear();
  used_.clear();
  loose_.clear();
  outside_.clear();
  if (cells_.empty()) cells_.resize(static_cast<std::size_t>(CELLS) * CELLS);
  // Room (10, 4) gives the origin (4096, 1024), so the grid covers rooms 8 to 12 across and 2 to 6
  // down.
  originX_ = float((roomX - ROOMS / 2) * 512);
  originY_ = float((roomY - ROOMS / 2) * 512);
  // A new build number makes every slot left from an earlier build fail holds.
  ++build_;
  nextSeq_ = 1;
  maxWidth_ = maxHeight_ = 0;
  ++changes_;
  active_ = true;
  list_->grid_ = this;
  list_->forEachUnpinned([this](const std::shared_ptr<Sprite>& s) {
    Sprite& sprite = *s;
    if (!sprite.inNeighbourGrid()) return;
    sprite.neighbourSlot.build = build_;
    sprite.neighbourSlot.seq = nextSeq_++;
    insert(sprite, cellOf(sprite.x, sprite.y));
  });
}

void NeighbourGrid::end() { forget(); }

void NeighbourGrid::forget() {
  if (!active_) return;
  active_ = false;
  list_->grid_ = nullptr;
  ++changes_;
}

bool NeighbourGrid::holds(const Sprite& sprite) const {
  return active_ && sprite.neighbourSlot.build == build_ && sprite.neighbourSlot.where != NOWHERE;
}

void NeighbourGrid::loosen(Sprite& sprite) {
  if (!holds(sprite) || sprite.neighbourSlot.where == LOOSE) return;
  take(sprite);
  insert(sprite, LOOSE);
}

void NeighbourGrid::place(Sprite& sprite) {
  if (!holds(sprite)) return;
  const int cell = cellOf(sprite.x, sprite.y);
  // In the same cell only the kept position changes and the entry keeps its index. A loose object
  // with no position is taken and put back into the loose list.
  if (sprite.neighbourSlot.where == cell && cell != LOOSE) {
    Entry& e = entriesOf(cell)[static_cast<std::size_t>(sprite.neighbourSlot.index)];
    e.x = sprite.x;
    e.y = sprite.y;
    return;
  }
  take(sprite);
  insert(sprite, cell);
}

void NeighbourGrid::appended(Sprite& sprite) {
  if (!active_ || !sprite.inNeighbourGrid()) return;
  sprite.neighbourSlot.build = build_;
  sprite.neighbourSlot.seq = nextSeq_++;
  insert(sprite, LOOSE);
}

void NeighbourGrid::removed(Sprite& sprite) {
  if (!holds(sprite)) return;
  take(sprite);
  sprite.neighbourSlot.where = NOWHERE;
}

int NeighbourGrid::cellOf(float x, float y) const {
  // No position at all: every search visits it, as the walk over the list does.
  if (std::isnan(x) || std::isnan(y)) return LOOSE;
  // Example: the point (originX + 100, originY + 40) gives cx 3.125 and cy 1.25, so the cell is 3
  // * 80 + 1 = 241. Cells are numbered column by column.
  const float cx = (x - originX_) / CELL, cy = (y - originY_) / CELL;
  if (!(cx >= 0 && cx < CELLS && cy >= 0 && cy < CELLS)) return OUTSIDE;
  return int(cx) * CELLS + int(cy);
}

NeighbourGrid::Rect NeighbourGrid::rectOf(float x0, float y0, float x1, float y1) const {
  // The same steps as cellOf, which never decrease: an object between two corners lies in a cell
  // between theirs.
  const float cx0 = (x0 - originX_) / CELL, cx1 = (x1 - originX_) / CELL;
  const float cy0 = (y0 - originY_) / CELL, cy1 = (y1 - originY_) / CELL;
  return {x0,
          y0,
          x1,
          y1,
          clampedCell(cx0),
          clampedCell(cy0),
          clampedCell(cx1),
          clampedCell(cy1),
          !(cx0 >= 0 && cx1 < CELLS && cy0 >= 0 && cy1 < CELLS)};
}

std::vector<NeighbourGrid::Entry>& NeighbourGrid::entriesOf(int where) {
  if (where == LOOSE) return loose_;
  if (where == OUTSIDE) return outside_;
  return cells_[static_cast<std::size_t>(where)];
}

void NeighbourGrid::insert(Sprite& sprite, int where) {
  std::vector<Entry>& entries = entriesOf(where);
  // A cell that empties and fills again is listed twice; clearing it twice in begin does no harm.
  if (where >= 0 && entries.empty()) used_.push_back(where);
  sprite.neighbourSlot.where = where;
  sprite.neighbourSlot.index = int(entries.size());
  entries.push_back({&sprite, sprite.neighbourSlot.seq, sprite.x, sprite.y});
  // Loose objects are left out because every search takes them whatever its rectangle. The largest
  // sizes only grow until the next begin.
  if (where != LOOSE) {
    CollidableObject* box = sprite.asCollidable();
    maxWidth_ = std::max(maxWidth_, box ? box->width : 0);
    maxHeight_ = std::max(maxHeight_, box ? box->height : 0);
  }
  ++changes_;
}

void NeighbourGrid::take(Sprite& sprite) {
  std::vector<Entry>& entries = entriesOf(sprite.neighbourSlot.where);
  const auto index = static_cast<std::size_t>(sprite.neighbourSlot.index);
  // The last entry fills the gap and gets its new index, so entries do not stay in list order;
  // collect sorts them. When the object is the last entry, it is copied onto itself and then
  // popped.
  entries[index] = entries.back();
  entries[index].sprite->neighbourSlot.index = int(index);
  entries.pop_back();
  ++changes_;
}

// Only entries numbered above after are kept. The outside list is read only when the rectangle
// reaches past the grid, and every loose entry is added.
void NeighbourGrid::collect(const Rect& rect, std::uint32_t after, std::vector<Entry>& out) const {
  out.clear();
  // Placed objects by the position kept with them, without a look at the objects themselves.
  const auto add = [&](const std::vector<Entry>& entries) {
    for (const Entry& e : entries)
      if (e.seq > after && e.x >= rect.x0 && e.x <= rect.x1 && e.y >= rect.y0 && e.y <= rect.y1)
        out.push_back(e);
  };
  for (int cx = rect.cx0; cx <= rect.cx1; ++cx)
    for (int cy = rect.cy0; cy <= rect.cy1; ++cy)
      add(cells_[static_cast<std::size_t>(cx) * CELLS + static_cast<std::size_t>(cy)]);
  if (rect.outside) add(outside_);
  for (const Entry& e : loose_)
    if (e.seq > after) out.push_back(e);
  // Sorting by number restores list order across the cells and lists.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
}

void NeighbourGrid::walk(float x0, float y0, float x1, float y1, void* fn,
                         void (*call)(void*, Sprite&)) {
  // With no grid in use, or a rectangle that is not a number, the whole list is walked.
  if (!active_ || std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) {
    list_->forEachUnpinned([&](const std::shared_ptr<Sprite>& s) { call(fn, *s); });
    return;
  }
#ifdef GF_CHECK_NEIGHBOURS
  if (report_) check();
#endif
  const Rect rect = rectOf(x0, y0, x1, y1);
  // fn may start a search of its own, so each depth gets its own candidates. A deque keeps the
  // outer vectors where they are when it grows.
  if (static_cast<std::size_t>(depth_) == scratch_.size()) scratch_.emplace_back();
  std::vector<Entry>& candidates = scratch_[static_cast<std::size_t>(depth_++)];
  collect(rect, 0, candidates);
  std::uint64_t seen = changes_;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // The entry is copied because a new collect may overwrite the candidates.
    const Entry e = candidates[i];
    call(fn, *e.sprite);
    if (changes_ == seen) continue;
    // Something was appended, removed or moved: the rest comes from the grid as it is now, after
    // this object in list order, as the walk over the list would go on.
    if (!active_) break;
    seen = changes_;
    collect(rect, e.seq, candidates);
    // Set to the largest size_t value, i wraps to 0 at ++i, so the fresh candidates are read from
    // their start.
    i = std::size_t(-1);
  }
  --depth_;
}

bool NeighbourGrid::checkCompiledIn() {
#ifdef GF_CHECK_NEIGHBOURS
  return true;
#else
  return false;
#endif
}

void NeighbourGrid::check() {
  // One line naming the object's type, kind, name and position for each report.
  const auto describe = [](const Sprite& sprite) {
    return std::string("the object (") + typeid(sprite).name() + ") of kind \"" + sprite.kind +
           "\" named \"" + sprite.name + "\" at (" + platform::Str(double(sprite.x)) + ", " +
           platform::Str(double(sprite.y)) + ")";
  };
  std::vector<Sprite*> stale;
  list_->forEachUnpinned([&](const std::shared_ptr<Sprite>& s) {
    Sprite& sprite = *s;
    if (!sprite.inNeighbourGrid()) return;
    if (!holds(sprite)) {
      report_(describe(sprite) + " is in the list but not in the neighbour grid");
      stale.push_back(&sprite);
      return;
    }
    const int where = sprite.neighbourSlot.where;
    if (where == LOOSE) return;
    const CollidableObject* box = sprite.asCollidable();
    const Entry& e = entriesOf(where)[static_cast<std::size_t>(sprite.neighbourSlot.index)];
    // A placed object must lie in its cell at the position kept in its entry.
    if (cellOf(sprite.x, sprite.y) != where || e.x != sprite.x || e.y != sprite.y) {
      report_(describe(sprite) +
              " moved outside its own update without being loosened (the neighbour grid still "
              "has it at " +
              platform::Str(double(e.x)) + ", " + platform::Str(double(e.y)) + ")");
      stale.push_back(&sprite);
    } else if (box && (box->width > maxWidth_ || box->height > maxHeight_)) {
      report_(describe(sprite) + " grew outside its own update without being loosened");
      stale.push_back(&sprite);
    }
  });
  // Placed again, so that the searches still answer as the walk over the list would.
  for (Sprite* sprite : stale) {
    if (holds(*sprite)) {
      take(*sprite);
    } else {
      // An object the grid lost gets a new number, so it comes last in list order.
      sprite->neighbourSlot.build = build_;
      sprite->neighbourSlot.seq = nextSeq_++;
    }
    insert(*sprite, cellOf(sprite->x, sprite->y));
  }
}
