// How a rendering test ends when it finds no display. On a developer's machine without an X server
// it is skipped; under CI (CI=true in the environment) it fails, so that a run can't pass without
// rendering anything. scripts/test.sh provides a virtual X server and sets CI=true.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testsupport {

// True when the environment says this is a CI run (CI=true or CI=1): a display is required.
inline bool DisplayRequired() {
  const char* ci = std::getenv("CI");
  return ci && (std::string_view(ci) == "true" || std::string_view(ci) == "1");
}

}  // namespace testsupport

// Ends the test (or the fixture's SetUp, which then skips the body) for want of a display or of
// what it must offer: `why` says what was missing.
#define GF_NO_DISPLAY(why)                                    \
  do {                                                        \
    if (testsupport::DisplayRequired())                       \
      FAIL() << (why) << " (a CI run, CI=true, must render)"; \
    else                                                      \
      GTEST_SKIP() << (why);                                  \
  } while (0)
