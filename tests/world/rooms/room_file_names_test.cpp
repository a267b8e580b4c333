// The names the editor's save and load pass to a room: a name is a plain file name inside map/,
// and anything else writes and reads nothing outside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/console.h"
#include "platform/files.h"
#include "tests/world/world_test_support.h"
#include "world/rooms/map.h"

namespace {

class RoomFileNames : public worldtest::WorkFolder {
 protected:
  void SetUp() override {
    WorkFolder::SetUp();
    writeStandardSheets();
    std::filesystem::create_directories("map/sub");
    std::ofstream("secret.txt") << "keep me";
  }

  // Every file under the working folder, with its size.
  static std::string listing() {
    std::string out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
      if (entry.is_regular_file())
        out += entry.path().string() + " " + std::to_string(entry.file_size()) + "\n";
    return out;
  }
};

// Names that leave map/, hide the file, show in the file list as another name (a control
// character), or are shaped like a save's temporary file (which the list hides and the next start
// removes).
const std::string BAD_NAMES[] = {
    "../escape.map",
    "../secret.txt",
    "sub/x1y1.map",
    "..\\escape.map",
    "/tmp/escape.map",
    "",
    ".hidden.map",
    "..",
    "a..map",
    "..x1y1.map",
    "line\nbreak.map",
    "tab\t.map",
    "one\x01.map",
    "del\x7f.map",
    std::string("nul\0.map", 8),
    "keep.map.tmp99999-0",
    "x1y1.map.tmp1-2",
};

}  // namespace

TEST_F(RoomFileNames, SaveRefusesANameThatIsNotAPlainFileInsideMap) {
  auto room = Map::Make();
  const std::string before = listing();
  for (const std::string& name : BAD_NAMES) {
    platform::ConsoleCapture console;
    EXPECT_FALSE(room->saveWorld(name)) << name;
    EXPECT_TRUE(console.contains("is not a file name inside map/")) << name;
  }
  EXPECT_EQ(listing(), before) << "nothing written anywhere, the tile property files included";
  EXPECT_EQ(platform::LoadText("secret.txt").value_or(""), "keep me");

  EXPECT_TRUE(room->saveWorld("x1y1.map"));
  EXPECT_TRUE(room->saveWorld("room two.map"));
  EXPECT_TRUE(room->saveWorld("keep.map.tmp99999")) << "no temporary file without the count";
  EXPECT_EQ(platform::FileType("map/x1y1.map"), platform::FILETYPE_FILE);
}

TEST_F(RoomFileNames, LoadReadsOnlyPlainFilesInsideMap) {
  auto saved = Map::Make();
  saved->environment = 1;
  ASSERT_TRUE(saved->saveWorld("x1y1.map"));
  // A room file outside map/ that a name with ".." would reach.
  ASSERT_TRUE(platform::SaveBank(*saved->encode(), "escape.map"));

  Map room;
  room.addPlane(5, 5, 2);
  for (const std::string& name : BAD_NAMES) {
    platform::ConsoleCapture console;
    EXPECT_FALSE(room.loadFile(name)) << name;
    EXPECT_TRUE(console.contains("is not a file name inside map/")) << name;
    ASSERT_EQ(room.planes.size(), 1u) << name << ": the room is left as it was";
    EXPECT_EQ(room.planes[0]->w, 5);
  }
  {
    platform::ConsoleCapture console;
    EXPECT_FALSE(room.loadFile("missing.map"));
    EXPECT_TRUE(console.contains("[map/missing.map] could not be read"));
    EXPECT_EQ(room.planes[0]->w, 5);
  }
  EXPECT_TRUE(room.loadFile("x1y1.map"));
  ASSERT_EQ(room.planes.size(), 1u);
  EXPECT_EQ(room.planes[0]->w, 32);
  EXPECT_EQ(room.environment, 1);
  EXPECT_EQ(room.bank, nullptr);
}

// A save killed while writing leaves its temporary file in map/: the world's start removes those
// of processes no longer running (and its own), and the editor's file list never shows them.
TEST_F(RoomFileNames, UnfinishedSavesAreRemovedAtStartAndNeverListed) {
  const std::string own = std::to_string(::getpid()), running = std::to_string(::getppid());
  const std::string dead = "2147483646";  // above any process id the system hands out
  for (const std::string& name : std::vector<std::string>{
           "x1y1.map", "x1y1.map.tmp" + dead + "-0", "x2y2.map.tmp" + own + "-7",
           "objects.obj.tmp" + running + "-1", "notes.tmp", "a.map.tmp12-x", "b.map.tmp-3"})
    ASSERT_TRUE(platform::SaveTextAtomic("map/" + name, "bytes")) << name;

  const std::vector<std::string> listed = {"a.map.tmp12-x", "b.map.tmp-3", "notes.tmp", "sub",
                                           "x1y1.map"};
  EXPECT_EQ(Map::folderNames(), listed);
  {
    platform::ConsoleCapture console;
    Map::removeUnfinishedSaves();
    EXPECT_EQ(
        console.lines(),
        std::vector<std::string>{"ROOM: removed 2 temporary files of unfinished saves from map/"});
  }
  std::vector<std::string> left = listed;
  left.insert(left.begin() + 3, "objects.obj.tmp" + running + "-1");  // a running writer's
  EXPECT_EQ(platform::ReadDir("map"), left);
  EXPECT_EQ(Map::folderNames(), listed);

  platform::ConsoleCapture quiet;
  Map::removeUnfinishedSaves();
  EXPECT_TRUE(quiet.lines().empty()) << "nothing left to remove, nothing said";
}
