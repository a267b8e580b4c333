// Stand-in until the local height map (World::localmap) is built with the room streaming: every cell
// reads 0, so objects stand on the walking level. Then this reads World::localmap and the file goes.
#include "world/sprite_ground.h"

int spriteGroundLevel(int, int) { return 0; }
