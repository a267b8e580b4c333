// Player: taking up loot and throwing a held item, through the loot's own hand exchange.
#include "creatures/loot/loot.h"
#include "creatures/players/player.h"

void Player::throwHeldItem(bool leftHand) { Loot::SpawnByThrowing(*this, leftHand ? 1 : 0); }

void Player::takeUpLoot(Sprite& loot, bool unskilled) {
  // The loot's cool-down makes the first call of the action the one that swaps.
  if (auto* item = dynamic_cast<Loot*>(&loot)) item->giveTo(*this, unskilled ? 1 : 0);
}
