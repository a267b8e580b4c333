#pragma once
// Top-down pictures of rooms for looking at a world: each cell's top tile from the tile sheet,
// shaded by its height, with the front faces of walls hanging below them.

#include <string>

namespace worldmaker {

// Renders every room file "x<X>y<Y>.map" and "template.map" of mapFolder (decoded by the game's
// room reader) with the sheet tilesPng into outFolder as "<name>.png" (512 by 512), and the rooms
// (48..52, 48..52) together into "overworld.png" at half size. Answers the number of pictures
// written; console lines name what could not be read or written.
int renderPreviews(const std::string& mapFolder, const std::string& tilesPng,
                   const std::string& outFolder);

}  // namespace worldmaker
