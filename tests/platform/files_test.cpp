#include "platform/files.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

TEST(Files, SaveTempTargetIsTheNameBeforeATemporaryEnding) {
  struct Case {
    std::string name;
    std::optional<std::string_view> target;
  };
  const Case cases[] = {
      {"x50y50.map.tmp4711-0", "x50y50.map"},
      {"melee.att.tmp1-23", "melee.att"},
      {"backup.tmp1999-01", "backup"},  // the shape alone: whose file it is, the folder says
      {"a.map.tmp1-2.tmp3-4", "a.map.tmp1-2"},
      {"notes.tmp", std::nullopt},
      {"a.map.tmp12-x", std::nullopt},
      {"a.map.tmp-3", std::nullopt},
      {"a.map.tmp12-", std::nullopt},
      {"a.map.tmp12", std::nullopt},
      {"a.map.tmp0-1", std::nullopt},  // no process has id 0
      {"a.map.tmp+12-1", std::nullopt},
      {"a.map.tmp1234567890123456789-1", std::nullopt},
      {".tmp12-1", std::nullopt},  // nothing before the ending
      {"a.map.TMP12-1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SaveTempTarget(c.name), c.target) << c.name;
}

// A writer killed mid-save leaves its temporary file; the folder's owner says which targets are
// its own saves, and only their temporary files go, a running writer's excepted.
TEST(Files, RemoveStaleSaveTempsRemovesOnlyTheTemporariesOfTheOwnersFiles) {
  testsupport::TempFolder folder;
  const std::string dead = "2147483646";  // above any process id the system hands out
  const std::string own = std::to_string(::getpid()), running = std::to_string(::getppid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {"x1.map.tmp" + dead + "-0", true},
      {"x2.map.tmp" + own + "-7", true},  // this process's, which has no save in flight
      {"x3.map.tmp" + running + "-1", false},
      {"x1.map", false},
      {"backup.tmp" + dead + "-01", false},  // an author's file that only ends like one
      {"sheet.png.tmp" + dead + "-12", false},
      {"notes.tmp", false},
  };
  for (const Case& c : cases) ASSERT_TRUE(platform::SaveTextAtomic(folder.file(c.name), "bytes"));
  fs::create_directory(folder.path() / ("x4.map.tmp" + dead + "-2"));  // a folder is never one

  // Given the target's name, not the temporary file's: ".map" is what the owner saves.
  const int removed = platform::RemoveStaleSaveTemps(
      folder.path().string(), [](std::string_view target) { return target.ends_with(".map"); });

  EXPECT_EQ(removed, 2);
  for (const Case& c : cases)
    EXPECT_EQ(platform::FileType(folder.file(c.name)), c.removed ? 0 : 1) << c.name;
  EXPECT_EQ(platform::FileType(folder.file("x4.map.tmp" + dead + "-2")), 2);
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
