// Stand-in until the creatures' Player type (derived from Sprite) is built: then this answers the
// player itself and the file goes.
#include "world/sprite_player.h"

const Sprite* playerSprite(const Player&) { return nullptr; }
