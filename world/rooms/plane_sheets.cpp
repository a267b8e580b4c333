// The tile sheets of the four tile sets.

#include <string>

#include "platform/image.h"
#include "engine/commands.h"
#include "world/rooms/map.h"
#include "world/rooms/plane.h"

void Plane::loadTiles() {
  for (int n = 0; n < 4; ++n) {
    const std::string path = "gfx/tiles/tiles" + std::to_string(n + 1) + ".png";
    // A missing sheet stays nullptr (the image loader prints a line); its layers draw nothing.
    tilesheet[static_cast<std::size_t>(n)] = platform::LoadAnimImage(
        path, TILE_SIZE, TILE_SIZE, 0, tilesForSet(n), platform::MASKEDIMAGE);
  }
  // The texture of every room mesh: tile set 0's sheet as an engine texture, masked.
  Map::tex = LoadTexture("gfx/tiles/tiles1.png", 5);
}
