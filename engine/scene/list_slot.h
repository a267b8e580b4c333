// ListSlot: an element's place in one of the engine's owning lists, for O(1) removal.
//
// The engine's lists (entity_list, cam_list, light_list, child lists, pick and collision-type
// lists) are std::list<std::shared_ptr<T>>: a node's iterator stays valid while others come and
// go. Each member keeps a ListSlot per list it is in; removal goes through the slot, never by
// searching or by value. A list must only lose elements through their slots (never clear()).
#pragma once

#include <list>
#include <memory>

template <class T>
class ListSlot {
 public:
  using List = std::list<std::shared_ptr<T>>;

  bool Linked() const { return list_ != nullptr; }
  bool In(const List& list) const { return list_ == &list; }

  // Inserts `item` before `pos` in `list` (leaving any list it was in first).
  void InsertBefore(List& list, typename List::iterator pos, std::shared_ptr<T> item) {
    Remove();
    it_ = list.insert(pos, std::move(item));
    list_ = &list;
  }
  void Append(List& list, std::shared_ptr<T> item) {
    InsertBefore(list, list.end(), std::move(item));
  }

  // Leaves the list. Erasing drops the list's reference: callers that may hold the last one keep
  // their own shared_ptr alive across the call.
  void Remove() {
    if (!list_) return;
    List* list = list_;
    list_ = nullptr;
    list->erase(it_);
  }

 private:
  List* list_ = nullptr;
  typename List::iterator it_{};
};
