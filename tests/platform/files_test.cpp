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

// A file that is not read says why, in the system's words.
TEST(Files, LoadFileNotReadSaysWhy) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(platform::SaveTextAtomic(folder.file("five"), "12345"));
  struct Case {
    std::string path;
    size_t most;
    std::string reason;
  };
  const Case cases[] = {
      {folder.file("missing"), 100, "No such file or directory"},
      {folder.path().string(), 100, "Is a directory"},
      {folder.file("five"), 4, "File too large"},
      {folder.file("five/inside"), 100, "Not a directory"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(platform::LoadFile(c.path, c.most, &reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  std::string reason = "untouched";
  EXPECT_EQ(platform::LoadFile(folder.file("five"), 5, &reason), bytes("12345"));
  EXPECT_EQ(reason, "untouched");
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

// The temporary files a save writes start with "." and are its own whatever the target's name;
// those of the earlier shape, without the ".", only where the folder's owner saves the target.
TEST(Files, IsSaveTempTakesEveryTargetOfTheDottedShapeAndTheOwnersOfTheEarlierOne) {
  const auto ownersMaps = [](std::string_view target) { return target.ends_with(".map"); };
  struct Case {
    std::string name;
    bool temp;
  };
  const Case cases[] = {
      {".castle.tmp4711-0", true},  // a room saved under a name of the author's
      {".x50y50.map.tmp4711-0", true},
      {".backup.tmp1999-01.tmp5-2", true},
      {"x50y50.map.tmp4711-0", true},  // written by earlier builds
      {"a.map.tmp1-2.tmp3-4", false},  // the target "a.map.tmp1-2" is none of the owner's
      {"backup.tmp1999-01", false},    // an author's file that only ends like one
      {"castle.tmp4711-0", false},
      {"notes.tmp", false},
      {".notes.tmp", false},
      {".castle", false},
      {"a.map.tmp12-x", false},
      {"a.map.tmp-3", false},
      {"a.map.tmp12-", false},
      {"a.map.tmp12", false},
      {"a.map.tmp0-1", false},  // no process has id 0
      {".a.tmp0-1", false},
      {"a.map.tmp+12-1", false},
      {"a.map.tmp1234567890123456789-1", false},
      {".tmp12-1", false},  // nothing before the ending
      {"..tmp12-1", false},
      {"a.map.TMP12-1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsSaveTemp(c.name, ownersMaps), c.temp) << c.name;
}

// A writer killed mid-save leaves its temporary file, which goes, a running writer's excepted; of
// the earlier shape only those of the targets the folder's owner saves.
TEST(Files, RemoveStaleSaveTempsRemovesTheSavesTemporariesOnly) {
  testsupport::TempFolder folder;
  const std::string dead = "2147483646";  // above any process id the system hands out
  const std::string own = std::to_string(::getpid()), running = std::to_string(::getppid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {".castle.tmp" + dead + "-0", true},
      {".x1.map.tmp" + own + "-3", true},  // this process's, which has no save in flight
      {".castle.tmp" + running + "-1", false},
      {"x1.map.tmp" + dead + "-0", true},  // the earlier shape
      {"x2.map.tmp" + own + "-7", true},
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

  EXPECT_EQ(removed, 4);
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

// A save killed while writing (here by the file size limit's signal) leaves its temporary file,
// named for the target whatever the target's name, and the next clean-up removes it.
TEST(FilesDeathTest, ASaveKilledWhileWritingLeavesATemporaryTheCleanUpRemoves) {
  testsupport::TempFolder folder;
  auto killedWhileSaving = [&] {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 64;
    setrlimit(RLIMIT_FSIZE, &limit);
    platform::SaveFileAtomic(folder.file("castle"), std::vector<uint8_t>(17424, 7));
    _exit(0);
  };
  EXPECT_EXIT(killedWhileSaving(), testing::KilledBySignal(SIGXFSZ), "");
  const std::vector<std::string> left = platform::ReadDir(folder.path().string());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].starts_with(".castle.tmp")) << left[0];
  EXPECT_TRUE(platform::IsSaveTemp(left[0], [](std::string_view) { return false; }));

  EXPECT_EQ(platform::RemoveStaleSaveTemps(folder.path().string(),
                                           [](std::string_view) { return false; }),
            1);
  EXPECT_TRUE(platform::ReadDir(folder.path().string()).empty());
}

}  // namespace
