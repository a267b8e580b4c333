// The names the editor's save and load pass to a room: a name is a plain file name inside map/,
// and anything else writes and reads nothing outside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

const char* const BAD_NAMES[] = {
    "../escape.map",   "../secret.txt",
    "sub/x1y1.map",    "..\\escape.map",
    "/tmp/escape.map", "",
    ".hidden.map",     "..",
    "a..map",          "..x1y1.map",
};

}  // namespace

TEST_F(RoomFileNames, SaveRefusesANameThatIsNotAPlainFileInsideMap) {
  auto room = Map::Make();
  const std::string before = listing();
  for (const std::string name : BAD_NAMES) {
    platform::ConsoleCapture console;
    EXPECT_FALSE(room->saveWorld(name)) << name;
    EXPECT_TRUE(console.contains("is not a file name inside map/")) << name;
  }
  EXPECT_EQ(listing(), before) << "nothing written anywhere, the tile property files included";
  EXPECT_EQ(platform::LoadText("secret.txt").value_or(""), "keep me");

  EXPECT_TRUE(room->saveWorld("x1y1.map"));
  EXPECT_TRUE(room->saveWorld("room two.map"));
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
  for (const std::string name : BAD_NAMES) {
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
