#include "platform/files.h"

#include <filesystem>
#include <fstream>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Files, TypeSizeAndSortedListing) {
  platform_test::TempFolder folder;
  ASSERT_TRUE(platform::SaveTextAtomic(folder / "b.map", "12345"));
  ASSERT_TRUE(platform::SaveTextAtomic(folder / "A.png", ""));
  ASSERT_TRUE(platform::SaveTextAtomic(folder / "a.obj", "x"));
  fs::create_directory(folder.path() / "sub");

  EXPECT_EQ(platform::FileType(folder / "b.map"), 1);
  EXPECT_EQ(platform::FileType(folder / "sub"), 2);
  EXPECT_EQ(platform::FileType(folder / "missing"), 0);
  EXPECT_EQ(platform::FileType(""), 0);
  EXPECT_EQ(platform::FileSize(folder / "b.map"), 5);
  EXPECT_EQ(platform::FileSize(folder / "A.png"), 0);
  EXPECT_EQ(platform::FileSize(folder / "missing"), -1);
  EXPECT_EQ(platform::FileSize(folder / "sub"), -1);
  EXPECT_EQ(platform::ReadDir(folder.path().string()),
            (std::vector<std::string>{"A.png", "a.obj", "b.map", "sub"}));
  EXPECT_TRUE(platform::ReadDir(folder / "missing").empty());
  EXPECT_TRUE(platform::ReadDir(folder / "b.map").empty());
}

TEST(Files, LoadFileReadsEveryByte) {
  platform_test::TempFolder folder;
  std::vector<uint8_t> all(200000);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(platform::SaveFileAtomic(folder / "big", all));
  EXPECT_EQ(platform::LoadFile(folder / "big"), all);
  EXPECT_EQ(platform::LoadText(folder / "big")->size(), all.size());
  EXPECT_FALSE(platform::LoadFile(folder / "missing"));
  EXPECT_FALSE(platform::LoadFile(folder.path().string()));
}

TEST(Files, AtomicSaveReplacesWholeOrLeavesTheOldFileUntouched) {
  platform_test::TempFolder folder;
  const std::string target = folder / "objects.obj";
  ASSERT_TRUE(platform::SaveFileAtomic(target, bytes("old contents")));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(platform::SaveFileAtomic(target, bytes("new")));
  EXPECT_EQ(platform::LoadText(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "a replaced file keeps its permissions";

  // A folder in the way of the target: the rename fails after the temporary file was written.
  fs::create_directory(folder.path() / "map");
  ASSERT_TRUE(platform::SaveFileAtomic(folder / "map/inside", bytes("keep me")));
  EXPECT_FALSE(platform::SaveFileAtomic(folder / "map", bytes("should not land")));
  EXPECT_EQ(platform::FileType(folder / "map"), 2);
  EXPECT_EQ(platform::LoadText(folder / "map/inside"), "keep me");

  // A missing folder: nothing to write into.
  EXPECT_FALSE(platform::SaveFileAtomic(folder / "gone/x50y50.map", bytes("data")));
  EXPECT_FALSE(platform::SaveFileAtomic(folder.path().string() + "/", bytes("no name")));

  EXPECT_EQ(platform::LoadText(target), "new");
  EXPECT_EQ(platform::ReadDir(folder.path().string()),
            (std::vector<std::string>{"map", "objects.obj"}))
      << "no temporary file is left behind";
}

TEST(FilesDeathTest, AtomicSaveThatRunsOutOfSpaceHalfwayLeavesTheOldFile) {
  platform_test::TempFolder folder;
  const std::string target = folder / "x50y50.map";
  ASSERT_TRUE(platform::SaveTextAtomic(target, "old room"));
  // In a child process: a file size limit makes the write fail partway, as a full disk does.
  auto saveWithoutSpace = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 64;
    setrlimit(RLIMIT_FSIZE, &limit);
    bool saved = platform::SaveFileAtomic(target, std::vector<uint8_t>(17424, 7));
    bool untouched = platform::LoadText(target) == "old room";
    bool clean =
        platform::ReadDir(folder.path().string()) == std::vector<std::string>{"x50y50.map"};
    _exit(!saved && untouched && clean ? 0 : 1);
  };
  EXPECT_EXIT(saveWithoutSpace(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(platform::LoadText(target), "old room");
}

}  // namespace
