// The tile sheets of the four tile sets.

#include <string>

#include "platform/image.h"
#include "world/plane.h"

void Plane::loadTiles() {
    for (int n = 0; n < 4; ++n) {
        const std::string path = "gfx/tiles/tiles" + std::to_string(n + 1) + ".png";
        // A missing sheet stays nullptr (the image loader prints a line); its layers draw nothing.
        tilesheet[static_cast<std::size_t>(n)] =
            platform::LoadAnimImage(path, TILE_SIZE, TILE_SIZE, 0, tilesForSet(n), platform::MASKEDIMAGE);
    }
    // The room mesh texture (the engine texture of tiles1.png, flags 5) is loaded here as well once
    // the room mesh builder exists.
}
