#include "world/objects/sprite_list.h"

#include "world/objects/neighbour_grid.h"
#include "world/objects/sprite.h"

void SpriteList::append(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return;
  if (sprite->link.list_) sprite->link.list_->remove(*sprite);
  nodes_.push_back(Node{sprite});
  sprite->link.list_ = this;
  sprite->link.it_ = std::prev(nodes_.end());
  ++count_;
  if (grid_) grid_->appended(*sprite);
}

bool SpriteList::remove(Sprite& sprite) {
  if (sprite.link.list_ != this) return false;
  if (grid_) grid_->removed(sprite);
  const Nodes::iterator it = sprite.link.it_;
  sprite.link = Link{};
  --count_;
  std::shared_ptr<Sprite> keep = std::move(it->sprite);  // the object outlives its own removal
  if (walks_ > 0) {
    // A walk may stand on this node: leave it empty and erase it when the walks have ended.
    ++pending_;
  } else {
    nodes_.erase(it);
  }
  return true;
}

void SpriteList::clear() {
  if (grid_) grid_->forget();
  for (Node& node : nodes_)
    if (node.sprite) {
      node.sprite->link = Link{};
      std::shared_ptr<Sprite> gone = std::move(node.sprite);
      ++pending_;
    }
  count_ = 0;
  if (walks_ == 0) compact();
}

std::vector<std::shared_ptr<Sprite>> SpriteList::items() const {
  std::vector<std::shared_ptr<Sprite>> out;
  out.reserve(static_cast<std::size_t>(count_));
  for (const Node& node : nodes_)
    if (node.sprite) out.push_back(node.sprite);
  return out;
}

void SpriteList::sort() {
  if (grid_) grid_->forget();
  if (walks_ == 0) compact();
  // std::list::sort is a stable merge sort that relinks nodes, so links stay valid. It takes the
  // later object first only when it is strictly before the earlier one: b before a exactly when
  // a.Compare(b) answers 1 (b's y + z is smaller). Equal depths keep their order. Empty nodes (only
  // during a walk) go first.
  nodes_.sort([](const Node& b, const Node& a) {
    if (!a.sprite || !b.sprite) return !b.sprite && a.sprite;
    return a.sprite->Compare(*b.sprite) > 0;
  });
}

void SpriteList::compact() {
  if (pending_ == 0) return;
  nodes_.remove_if([](const Node& node) { return !node.sprite; });
  pending_ = 0;
}
