// SpriteList: the list of world objects (Sprite::sprites): owning, ordered, with walks that carry
// on correctly while objects are removed from or appended to the list during the walk, and a stable
// sort by depth.
//
// Removal is by identity (through the object's link), never by value: Sprite::Compare never answers
// 0, so no object is ever "equal" to another. Main thread only.
#pragma once

#include <list>
#include <memory>
#include <vector>

class NeighbourGrid;
class Sprite;

class SpriteList {
  struct Node {
    std::shared_ptr<Sprite> sprite;  // nullptr: removed during a walk, erased when the walk ends
  };
  using Nodes = std::list<Node>;

 public:
  // An object's place in the list, kept by the object (Sprite::link) for removal in O(1).
  class Link {
   public:
    bool linked() const { return list_ != nullptr; }

   private:
    friend class SpriteList;
    SpriteList* list_ = nullptr;
    Nodes::iterator it_{};
  };

  SpriteList() = default;
  SpriteList(const SpriteList&) = delete;
  SpriteList& operator=(const SpriteList&) = delete;

  // Appends the object at the end and stores its place in sprite.link. An object already in a list
  // leaves it first. A walk under way reaches the new object too.
  void append(const std::shared_ptr<Sprite>& sprite);
  // Removes the object through its link; answers whether it was in this list. The others keep their
  // order and their links. Safe during a walk (the walk goes on with the next object). The list's
  // reference is dropped: a caller that may hold the last one keeps its own.
  bool remove(Sprite& sprite);
  // Removes every object (their links are cleared).
  void clear();

  // Entries in the list (dead objects included, removed ones not). O(1).
  int count() const { return count_; }
  // The objects in list order.
  std::vector<std::shared_ptr<Sprite>> items() const;

  // Calls fn(sprite) for every object in list order, dead ones included. Objects removed during the
  // walk and not yet reached are skipped; objects appended during the walk are reached.
  template <class Fn>
  void forEach(Fn&& fn) {
    ++walks_;
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
      if (!it->sprite) continue;
      std::shared_ptr<Sprite> keep = it->sprite;  // stays alive while fn runs, even if removed
      fn(keep);
    }
    --walks_;
    if (walks_ == 0) compact();
  }

  // Like forEach, but fn gets the list's own reference instead of a copy, which saves two atomic
  // count changes an object in the inner walks that look at every object for every object. fn
  // must copy the reference before it does anything that may remove that object from the list.
  template <class Fn>
  void forEachUnpinned(Fn&& fn) {
    ++walks_;
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it)
      if (it->sprite) fn(it->sprite);
    --walks_;
    if (walks_ == 0) compact();
  }

  // Sorts ascending by Sprite::Compare with a stable merge sort: objects with a smaller y + z come
  // first, and objects with equal y + z keep their relative order. Links stay valid. O(n log n).
  // A neighbour grid in use over the list is put out of use.
  void sort();

 private:
  friend class NeighbourGrid;
  void compact();  // erases the nodes removed during walks

  NeighbourGrid* grid_ = nullptr;  // the neighbour grid in use over the list, told of every change

  Nodes nodes_;
  int count_ = 0;
  int walks_ = 0;    // walks under way (nested walks allowed)
  int pending_ = 0;  // removed nodes waiting for the walks to end
};
