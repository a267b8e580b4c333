/*
 * Checks that platform::MilliSecs never runs backward and that Delay waits at least the
 * milliseconds asked for, doing nothing for zero or negative.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, MilliSecsCountsFromLaunchAndDelaySleepsAtLeastThatLong) {
  int before = platform::MilliSecs();
  EXPECT_GE(before, 0);
  platform::Delay(25);
  int after = platform::MilliSecs();
  EXPECT_GE(after - before, 25);
  platform::Delay(0);
  platform::Delay(-5);  // nothing
  EXPECT_GE(platform::MilliSecs(), after);
}

}  // namespace
