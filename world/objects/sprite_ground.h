// The local height map (World::localmap) as world objects read it: for their ground when placed
// and for the wall probes of the collision test. Main thread.
#pragma once

// A local-map cell index computed from a position, clamped to 0 .. 95: objects near the border of
// the three by three rooms, and probes reaching past it, read the border cell.
int clampLocalCell(int c);
// The ground height in levels of local-map cell (cx, cy), each index clamped to 0 .. 95 first;
// 0 while the grid is not built (or holds no such cell).
int spriteGroundLevel(int cx, int cy);
