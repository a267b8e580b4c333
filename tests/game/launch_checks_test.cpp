// The data-folder check made at launch: what a folder needs before the game will start in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/launch_checks.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(LaunchChecks, DataFolderNeedsGfxSfxAndTheTemplateRoom) {
  const testsupport::TempFolder root;
  struct Case {
    const char* name;
    bool gfx, sfx, map, templateRoom;
    bool isData;
  };
  const Case cases[] = {
      {"empty folder", false, false, false, false, false},
      {"everything", true, true, true, true, true},
      {"no gfx", false, true, true, true, false},
      {"no sfx", true, false, true, true, false},
      {"map without the template room", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = root.file(c.name);
    fs::create_directories(dir);
    if (c.gfx) fs::create_directory(dir / "gfx");
    if (c.sfx) fs::create_directory(dir / "sfx");
    if (c.map) fs::create_directory(dir / "map");
    if (c.templateRoom) std::ofstream(dir / "map" / "template.map") << "room";
    EXPECT_EQ(isDataFolder(dir.string()), c.isData);
    EXPECT_EQ(isDataFolder(dir.string() + "/"), c.isData);
  }
  // A folder named template.map is no room.
  const fs::path odd = root.file("odd");
  fs::create_directories(odd / "gfx");
  fs::create_directories(odd / "sfx");
  fs::create_directories(odd / "map" / "template.map");
  EXPECT_FALSE(isDataFolder(odd.string()));

  // The line names the way to start it right.
  EXPECT_NE(std::string(kNotInDataFolderLine).find("bash scripts/play.sh"), std::string::npos);
  EXPECT_NE(std::string(kNoDisplayLine).find("xvfb-run"), std::string::npos);
}

}  // namespace
