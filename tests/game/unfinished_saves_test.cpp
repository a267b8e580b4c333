// The start-up removes the temporary files that saves cut short left behind, in every folder the
// game saves into (map/ and gfx/sprites/), with a console line for each folder: every one a save
// writes now (a "." before the name it saves), and those of the files the game saves there in the
// shape earlier builds wrote; never an author's file that merely ends like one, and never a
// running writer's.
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
  struct Case {
    std::string path;
    bool removed;
  };
  const Case cases[] = {
      {"gfx/sprites/melee.att.tmp" + dead + "-0", true},
      {"gfx/sprites/.staff.att.tmp" + dead + "-4", true},
      {"gfx/sprites/shield.att.tmp" + running + "-1", false},
      {"gfx/sprites/sheet.png.tmp2019-12", false},  // the author's dated copies
      {"gfx/sprites/sheet.png.tmp" + dead + "-12", false},
      {"gfx/sprites/notes.tmp" + dead + "-1", false},
      {"map/x50y50.map.tmp" + dead + "-2", true},
      {"map/mine.map.tmp" + dead + "-0", true},
      {"map/.castle.tmp" + dead + "-7", true},  // a room saved under a name of the author's
      {"map/.castle.tmp" + running + "-8", false},
      {"map/2.tst.tmp" + dead + "-5", true},
      {"map/objects.obj.tmp" + dead + "-3", true},
      {"map/backup.tmp1999-01", false},
      {"map/backup.tmp" + dead + "-01", false},
      {"map/notes.txt.tmp" + dead + "-6", false},
  };
  for (const Case& c : cases) std::ofstream(c.path) << "cut short";

  const std::string lines = startGame({0}, 1);

  EXPECT_NE(lines.find("ATTACHMENTS: removed 2 temporary files of unfinished saves from "
                       "gfx/sprites/\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("ROOM: removed 5 temporary files of unfinished saves from map/\n"),
            std::string::npos)
      << lines;
  for (const Case& c : cases)
    EXPECT_EQ(platform::FileType(c.path),
              c.removed ? platform::FILETYPE_NONE : platform::FILETYPE_FILE)
        << c.path;
}

}  // namespace
