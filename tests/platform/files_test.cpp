#include "platform/files.h"

#include <filesystem>
#include <fstream>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Files, TypeSizeAndSortedListing) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(platform::SaveTextAtomic(folder.file("b.map"), "12345"));
  ASSERT_TRUE(platform::SaveTextAtomic(folder.file("A.png"), ""));
  ASSERT_TRUE(platform::SaveTextAtomic(folder.file("a.obj"), "x"));
  fs::create_directory(folder.path() / "sub");

  EXPECT_EQ(platform::FileType(folder.file("b.map")), 1);
  EXPECT_EQ(platform::FileType(folder.file("sub")), 2);
  EXPECT_EQ(platform::FileType(folder.file("missing")), 0);
  EXPECT_EQ(platform::FileType(""), 0);
  EXPECT_EQ(platform::FileSize(folder.file("b.map")), 5);
  EXPECT_EQ(platform::FileSize(folder.file("A.png")), 0);
  EXPECT_EQ(platform::FileSize(folder.file("missing")), -1);
  EXPECT_EQ(platform::FileSize(folder.file("sub")), -1);
  EXPECT_EQ(platform::ReadDir(folder.path().string()),
            (std::vector<std::string>{"A.png", "a.obj", "b.map", "sub"}));
  EXPECT_TRUE(platform::ReadDir(folder.file("missing")).empty());
  EXPECT_TRUE(platform::ReadDir(folder.file("b.map")).empty());
}

TEST(Files, LoadFileReadsEveryByte) {
  testsupport::TempFolder folder;
  std::vector<uint8_t> all(200000);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(platform::SaveFileAtomic(folder.file("big"), all));
  EXPECT_EQ(platform::LoadFile(folder.file("big")), all);
  EXPECT_EQ(platform::LoadText(folder.file("big"))->size(), all.size());
  EXPECT_FALSE(platform::LoadFile(folder.file("missing")));
  EXPECT_FALSE(platform::LoadFile(folder.path().string()));
}

TEST(Files, AtomicSaveReplacesWholeOrLeavesTheOldFileUntouched) {
  testsupport::TempFolder folder;
  const std::string target = folder.file("objects.obj");
  ASSERT_TRUE(platform::SaveFileAtomic(target, bytes("old contents")));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(platform::SaveFileAtomic(target, bytes("new")));
  EXPECT_EQ(platform::LoadText(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "a replaced file keeps its permissions";

  // A folder in the way of the target: the rename fails after the temporary file was written.
  fs::create_directory(folder.path() / "map");
  ASSERT_TRUE(platform::SaveFileAtomic(folder.file("map/inside"), bytes("keep me")));
  std::string reason;
  EXPECT_FALSE(platform::SaveFileAtomic(folder.file("map"), bytes("should not land"), &reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_EQ(platform::FileType(folder.file("map")), 2);
  EXPECT_EQ(platform::LoadText(folder.file("map/inside")), "keep me");

  // A missing folder: nothing to write into. A name longer than the file system takes.
  EXPECT_FALSE(platform::SaveFileAtomic(folder.file("gone/x50y50.map"), bytes("data"), &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(platform::SaveTextAtomic(folder.file(std::string(300, 'n')), "data", &reason));
  EXPECT_EQ(reason, "File name too long");
  EXPECT_FALSE(platform::SaveFileAtomic(folder.path().string() + "/", bytes("no name")));

  EXPECT_EQ(platform::LoadText(target), "new");
  EXPECT_EQ(platform::ReadDir(folder.path().string()),
            (std::vector<std::string>{"map", "objects.obj"}))
      << "no temporary file is left behind";
}

TEST(FilesDeathTest, AtomicSaveThatRunsOutOfSpaceHalfwayLeavesTheOldFile) {
  testsupport::TempFolder folder;
  const std::string target = folder.file("x50y50.map");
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
