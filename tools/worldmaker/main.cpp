// gf_worldmaker MAP_FOLDER
//     Writes the starter world into MAP_FOLDER (an existing folder, e.g. data/map): the template
//     room, the rooms around room (50, 50) and the cellar below the keep, the four tile property
//     files and the object file. A file that exists already is left alone, never overwritten:
//     once the world is in the repository it is edited with the game's editor, not remade.
// gf_worldmaker --preview MAP_FOLDER TILES_PNG OUT_FOLDER
//     Draws every room of MAP_FOLDER top-down with the tile sheet TILES_PNG into OUT_FOLDER.
// Exits with status 1 when something could not be done.
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tools/worldmaker/preview.h"
#include "tools/worldmaker/starter_world.h"
#include "tools/worldmaker/world_files.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: gf_worldmaker MAP_FOLDER\n"
               "       gf_worldmaker --preview MAP_FOLDER TILES_PNG OUT_FOLDER\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--preview") {
    const int pictures = worldmaker::renderPreviews(argv[2], argv[3], argv[4]);
    std::printf("%d pictures written to %s\n", pictures, argv[4]);
    return pictures > 0 ? 0 : 1;
  }
  if (argc != 2) return usage();

  const std::string folder = argv[1];
  if (platform::FileType(folder) != platform::FILETYPE_DIR) {
    std::fprintf(stderr, "gf_worldmaker: %s is not a folder\n", folder.c_str());
    return 1;
  }
  const worldmaker::StarterWorld world = worldmaker::buildStarterWorld();
  if (worldmaker::checkObjectsStandOnGround(world) > 0) {
    std::fprintf(stderr, "gf_worldmaker: objects stand off the ground; nothing written\n");
    return 1;
  }
  return worldmaker::writeStarterWorld(world, folder) == 0 ? 0 : 1;
}
