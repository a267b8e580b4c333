// Player: taking up loot and throwing a held item. Loot does not exist in the world yet, so there
// is nothing to take up and a thrown item stays in the hand.
#include "creatures/players/player.h"

void Player::throwHeldItem(bool) {}

void Player::takeUpLoot(Sprite&, bool) {}
