/*
 * Tests that platform::Print writes one line and a newline to standard output, that ConsoleCapture
 * records whole lines from several threads, and that RuntimeError prints to standard error and
 * exits with code 1.
 */
#include "platform/console.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Console, PrintWritesOneLineToStandardOutput) {
  testing::internal::CaptureStdout();
  platform::Print("Sprites: 12");
  platform::Print("");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Sprites: 12\n\n");
}

TEST(Console, CaptureRecordsLinesFromEveryThreadWhole) {
  platform::ConsoleCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) platform::Print("Load only: " + std::to_string(t) + "ms.");
    });
  for (auto& thread : threads) thread.join();
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 200u);
  // With t a single digit, each line is exactly 15 characters, so a line torn apart or run
  // together with another would have a different length.
  for (const auto& line : lines) EXPECT_EQ(line.size(), 15u) << line;
  EXPECT_TRUE(capture.contains("Load only: 3ms."));
  EXPECT_FALSE(capture.contains("Load only: 4ms."));
}

TEST(ConsoleDeathTest, RuntimeErrorWritesToStandardErrorAndExitsWithOne) {
  EXPECT_EXIT(platform::RuntimeError("Couldn't save for some reason!"), testing::ExitedWithCode(1),
              "Couldn't save for some reason!");
}

}  // namespace
