// The names the editor's save and load pass to a room: a name is a plain file name inside map/,
// and anything else writes and reads nothing outside it.

#include <gtest/gtest.h>

#include <algorithm>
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
// character), or are the temporary file of a room, tile property or object file save (which the
// list hides and the next start removes).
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
    "0.tst.tmp5-1",
    "objects.obj.tmp3-3",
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
  EXPECT_EQ(platform::FileType("map/x1y1.map"), platform::FILETYPE_FILE);
  // Names that only look like a temporary file: without the count, or of a file the game never
  // saves into map/ (an author's dated copy).
  for (const std::string name : {"keep.map.tmp99999", "backup.tmp1999-01", "notes.txt.tmp2-3"}) {
    EXPECT_TRUE(room->saveWorld(name)) << name;
    EXPECT_TRUE(room->loadFile(name)) << name;
  }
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

// A save killed while writing leaves its temporary file in map/, under whatever name the room was
// saved: the world's start removes those of processes no longer running (and its own), and the
// editor's file list never shows them. So do those that earlier builds wrote, without the leading
// ".", for the files the game saves. A file of the author's that merely ends like a temporary
// file is neither removed nor hidden.
TEST_F(RoomFileNames, UnfinishedSavesAreRemovedAtStartAndNeverListed) {
  const std::string own = std::to_string(::getpid()), running = std::to_string(::getppid());
  const std::string dead = "2147483646";  // above any process id the system hands out
  enum Fate { KEPT, KEPT_UNLISTED, REMOVED };
  struct Case {
    std::string name;
    Fate fate;
  };
  const Case cases[] = {
      {"x1y1.map", KEPT},
      {".castle.tmp" + dead + "-0", REMOVED},
      {".x1y1.map.tmp" + own + "-2", REMOVED},
      {".castle.tmp" + running + "-1", KEPT_UNLISTED},
      {"x1y1.map.tmp" + dead + "-0", REMOVED},
      {"x2y2.map.tmp" + own + "-7", REMOVED},
      {"keep.map.tmp" + dead + "-3", REMOVED},
      {"0.tst.tmp" + dead + "-1", REMOVED},
      {"objects.obj.tmp" + dead + "-4", REMOVED},
      {"objects.obj.tmp" + running + "-1", KEPT_UNLISTED},  // a running writer's
      {"backup.tmp1999-01", KEPT},
      {"backup.tmp" + dead + "-01", KEPT},
      {"notes.txt.tmp" + dead + "-2", KEPT},
      {"objects.obj.bak.tmp" + dead + "-5", KEPT},
      {"notes.tmp", KEPT},
      {"a.map.tmp12-x", KEPT},
      {"b.map.tmp-3", KEPT},
  };
  std::vector<std::string> listed = {"sub"}, left = {"sub"};
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::SaveTextAtomic("map/" + c.name, "bytes")) << c.name;
    if (c.fate == KEPT) listed.push_back(c.name);
    if (c.fate != REMOVED) left.push_back(c.name);
  }
  std::sort(listed.begin(), listed.end());
  std::sort(left.begin(), left.end());

  EXPECT_EQ(Map::folderNames(), listed);
  {
    platform::ConsoleCapture console;
    Map::removeUnfinishedSaves();
    EXPECT_EQ(
        console.lines(),
        std::vector<std::string>{"ROOM: removed 7 temporary files of unfinished saves from map/"});
  }
  EXPECT_EQ(platform::ReadDir("map"), left);
  EXPECT_EQ(Map::folderNames(), listed);
  {
    platform::ConsoleCapture quiet;
    Map::removeUnfinishedSaves();
    EXPECT_TRUE(quiet.lines().empty()) << "nothing left to remove, nothing said";
  }
  ASSERT_TRUE(platform::SaveTextAtomic("map/.notes.tmp" + dead + "-8", "bytes"));
  platform::ConsoleCapture one;
  Map::removeUnfinishedSaves();
  EXPECT_EQ(one.lines(), std::vector<std::string>{
                             "ROOM: removed 1 temporary file of unfinished saves from map/"});
}
