// Stand-ins for the room mesh builder and the pick cubes, which come with the engine's meshes. Until
// then a build request only schedules (delay) or takes the active layer's sheet (frames); no mesh is
// made and there are no pick cubes.

#include "world/map.h"

int Map::regen(int /*force*/, int delay) {
    if (delay > 0) {
        wait = delay;
        return 0;
    }
    if (const auto layer = activePlane()) {
        layer->reloadTiles();
        frames = layer->tilesPerSheet;
    }
    return 0;
}

int Map::generatePickArray() { return 0; }

void Map::clearPickArray() {}
