// The start-up removes the temporary files that saves cut short left behind, in every folder the
// game saves into (map/ and gfx/sprites/), with a console line for each folder, and keeps those of
// a writer still running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/game/game_session.h"
#include "tests/world/streaming_support.h"

namespace {

class UnfinishedSaves : public gametest::GameSession {};

TEST_F(UnfinishedSaves, AreRemovedAtStartUpFromEveryFolderTheGameSavesInto) {
  std::ofstream("setup.ini") << "width=160\nheight=120\n";
  std::filesystem::create_directories("gfx/sprites");
  std::filesystem::create_directory("map");
  ASSERT_TRUE(worldtest::writeRoom(*worldtest::roomOf(World::playHeight), "map/template.map"));
  // A writer killed mid-save (a process id above any the system hands out), and one still running.
  const std::string dead = "2147483646", running = std::to_string(::getppid());
  const std::vector<std::string> temps = {
      "gfx/sprites/melee.att.tmp" + dead + "-0", "gfx/sprites/staff.att.tmp" + dead + "-4",
      "gfx/sprites/shield.att.tmp" + running + "-1", "map/x50y50.map.tmp" + dead + "-2"};
  for (const std::string& path : temps) std::ofstream(path) << "cut short";

  const std::string lines = startGame({0}, 1);

  EXPECT_NE(lines.find("ATTACHMENTS: removed 2 temporary files of unfinished saves from "
                       "gfx/sprites/\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("ROOM: removed 1 temporary files of unfinished saves from map/\n"),
            std::string::npos)
      << lines;
  EXPECT_EQ(platform::ReadDir("gfx/sprites"),
            std::vector<std::string>{"shield.att.tmp" + running + "-1"});
  EXPECT_EQ(platform::ReadDir("map"), std::vector<std::string>{"template.map"});
}

}  // namespace
