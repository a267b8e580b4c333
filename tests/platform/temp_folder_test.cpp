// The temporary folders every test program works in (tests/support/temp_folder.h), tested in the
// lowest test program: each is new, goes with everything in it, and one that cannot be made or
// entered throws with the reason instead of leaving a test in the wrong folder.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// Points TMPDIR, which the system's temporary folder follows, at `folder` while it lives.
class TmpDirSetting {
 public:
  explicit TmpDirSetting(const fs::path& folder) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TmpDirSetting() {
    if (old_)
      ::setenv("TMPDIR", old_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> old_;
};

TEST(TempFolder, IsNewUnderTheTemporaryFolderAndGoesWithEverythingInIt) {
  const testsupport::TempFolder outer;
  const TmpDirSetting tmp(outer.path());
  fs::path kept;
  {
    const testsupport::TempFolder a("gf_case", {"map", "gfx/tiles"}), b("gf_case");
    EXPECT_NE(a.path(), b.path());
    EXPECT_EQ(a.path().parent_path(), outer.path());
    EXPECT_EQ(a.path().filename().string().rfind("gf_case_", 0), 0u) << a.path();
    EXPECT_TRUE(fs::is_directory(a.path() / "map"));
    EXPECT_TRUE(fs::is_directory(a.path() / "gfx" / "tiles"));
    EXPECT_TRUE(fs::is_empty(b.path()));
    EXPECT_EQ(a.file("map/x50y50.map"), (a.path() / "map" / "x50y50.map").string());
    std::ofstream(a.file("gfx/tiles/tiles1.png")) << "picture";
    kept = a.path();
  }
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_TRUE(fs::is_empty(outer.path()));
}

TEST(TempFolder, ThatCannotBeMadeThrowsWithTheReasonAndLeavesNothing) {
  const testsupport::TempFolder outer;
  const TmpDirSetting tmp(outer.path());
  const std::string tooLong(300, 'x');  // longer than a file name may be
  struct Case {
    const char* what;
    std::string name, subfolder;
  };
  const Case cases[] = {
      {"the folder", tooLong, "map"},
      {"a subfolder", "gf_case", "map/" + tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      testsupport::TempFolder folder(c.name, {c.subfolder});
      ADD_FAILURE() << "made " << folder.path();
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("too long"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(outer.path()));
  }
}

// A folder still there when the program ends (here a death test's child, run anew, that exits in
// the middle of a test) goes then too; a forked child that exits leaves its parent's folders.
TEST(TempFolder, GoesWhenTheProgramEndsButNotWhenAForkedChildDoes) {
  const testsupport::TempFolder outer;
  const TmpDirSetting tmp(outer.path());
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const testsupport::TempFolder left("gf_case", {"map"});
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::is_empty(outer.path()));

  GTEST_FLAG_SET(death_test_style, "fast");
  const testsupport::TempFolder parents("gf_case", {"map"});
  EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::is_directory(parents.path() / "map"));
}

TEST(WorkingFolder, SwitchesAndPutsTheOldOneBackInOrder) {
  const testsupport::TempFolder a, b;
  const fs::path start = fs::current_path();
  {
    const testsupport::WorkingFolder intoA(a.path());
    EXPECT_EQ(fs::current_path(), fs::canonical(a.path()));
    {
      const testsupport::WorkingFolder intoB(b.path());
      EXPECT_EQ(fs::current_path(), fs::canonical(b.path()));
    }
    EXPECT_EQ(fs::current_path(), fs::canonical(a.path()));
  }
  EXPECT_EQ(fs::current_path(), start);
}

TEST(WorkingFolder, ThatCannotBeEnteredThrowsNamingItAndStaysPut) {
  const testsupport::TempFolder folder;
  const fs::path start = fs::current_path(), missing = folder.path() / "missing";
  try {
    const testsupport::WorkingFolder into(missing);
    ADD_FAILURE() << "entered " << missing;
  } catch (const fs::filesystem_error& e) {
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(fs::current_path(), start);
}

}  // namespace
