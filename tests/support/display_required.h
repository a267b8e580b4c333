// How a rendering test ends when it finds no display: like anything else a test needs and misses
// (tests/support/missing.h), skipped on a developer's machine without an X server and failed under
// CI (CI=true in the environment), so that a run can't pass without rendering anything.
// scripts/test.sh provides a virtual X server and sets CI=true.
#pragma once

#include "tests/support/missing.h"

// Ends the test (or the fixture's SetUp, which then skips the body) for want of a display or of
// what it must offer: `why` says what was missing.
#define GF_NO_DISPLAY(why) GF_MISSING(why)
