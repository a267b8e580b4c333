// The ground under a world object: the local height map (World::localmap) read by Sprite::draw.
#pragma once

// The ground height in levels of local-map cell (cx, cy) of the 96 x 96 cells around the current
// room (World::localmap); 0 for a cell outside the local map. Main thread.
int spriteGroundLevel(int cx, int cy);
