// How a test ends when something it needs from outside the test is missing: a display, a file the
// asset maker writes into the data folder at build time, an audio driver. On a developer's machine
// it is skipped with the reason; under CI (CI=true or CI=1 in the environment) it fails with the
// reason, so that a run cannot pass without testing what it would skip. scripts/test.sh sets
// CI=true.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// True when the environment says this is a CI run (CI=true or CI=1): nothing may be missing.
inline bool CiRun() {
  const char* ci = std::getenv("CI");
  return ci && (std::string_view(ci) == "true" || std::string_view(ci) == "1");
}

// The game's data folder: GF_DATA_DIR from the environment when set, else the one the tests were
// built for.
inline std::filesystem::path DataFolder() {
  const char* env = std::getenv("GF_DATA_DIR");
  return env && *env ? env : GF_DATA_DIR;
}

}  // namespace testsupport

// Ends the test (or the fixture's SetUp, which then skips the body) for want of what `why` says.
#define GF_MISSING(why)                                              \
  do {                                                               \
    if (testsupport::CiRun())                                        \
      FAIL() << (why) << " (a CI run, CI=true, must not skip this)"; \
    else                                                             \
      GTEST_SKIP() << (why);                                         \
  } while (0)

// Ends the test as above unless `file` (a path) is a file: one the asset maker writes.
#define GF_REQUIRE_DATA_FILE(file)                                                              \
  do {                                                                                          \
    if (const std::filesystem::path required_ = (file);                                         \
        !std::filesystem::is_regular_file(required_))                                           \
      GF_MISSING("no " + required_.string() + " (the asset maker writes it during the build)"); \
  } while (0)
