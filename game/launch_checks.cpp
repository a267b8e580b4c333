/*
 * Checks two launch conditions, the working folder and a display, and calls platform::RuntimeError
 * with a line telling how to start the game when one fails.
 */
#include "game/launch_checks.h"

#include "platform/console.h"
#include "platform/display.h"
#include "platform/files.h"

const char* const kNotInDataFolderLine =
    "Gloamfell must be started from its data folder (the one holding gfx/, sfx/ and map/): "
    "bash scripts/play.sh in the repository does it, or cd data && ../build/release/game/gloamfell";

const char* const kNoDisplayLine =
    "Gloamfell needs a graphical display and found none (is DISPLAY set?); on a machine without "
    "one, run it under a virtual X server: xvfb-run -a -s \"-screen 0 1280x1024x24\" bash "
    "scripts/play.sh";

bool isDataFolder(const std::string& folder) {
  // A folder without a trailing slash gets one, so "data" checks data/gfx; an empty folder checks
  // gfx relative to the working folder.
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  return platform::FileType(base + "gfx") == platform::FILETYPE_DIR &&
         platform::FileType(base + "sfx") == platform::FILETYPE_DIR &&
         platform::FileType(base + "map/template.map") == platform::FILETYPE_FILE;
}

void requireDataFolder() {
  // "." tests the working folder itself.
  if (!isDataFolder(".")) platform::RuntimeError(kNotInDataFolderLine);
}

void requireVisibleDisplay() {
  if (!platform::VideoCanShow()) platform::RuntimeError(kNoDisplayLine);
}
