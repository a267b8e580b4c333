#include "platform/display.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "platform/console.h"
#include "tests/platform/display_test_support.h"
#include "tests/support/display_required.h"

namespace {

TEST(Display, OpensAtTheRequestedSizeWithAWorkingContext) {
  GF_OPEN_TEST_DISPLAY(200, 150);
  EXPECT_TRUE(platform::DisplayOpen());
  EXPECT_EQ(platform::GraphicsWidth(), 200);
  EXPECT_EQ(platform::GraphicsHeight(), 150);
  EXPECT_GT(platform::DesktopWidth(), 0);
  EXPECT_GT(platform::DesktopHeight(), 0);
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_GE(depthBits, 16);
  GLint doubleBuffered = 0;
  glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_TRUE(doubleBuffered);
  // The context is current here and the drawable has the window's size; another thread has none.
  EXPECT_TRUE(platform::GLContextCurrent());
  int dw = 0;
  int dh = 0;
  platform::CurrentDrawableSize(dw, dh);
  EXPECT_EQ(dw, 200);
  EXPECT_EQ(dh, 150);
  bool otherThreadCurrent = true;
  std::thread([&] { otherThreadCurrent = platform::GLContextCurrent(); }).join();
  EXPECT_FALSE(otherThreadCurrent);

  glClearColor(0.2f, 0.4f, 0.6f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_PIXEL(0, 0, 51, 102, 153);
  EXPECT_PIXEL(199, 149, 51, 102, 153);
  platform::Flip();
  EXPECT_FALSE(platform::AppTerminate());
  platform::CloseDisplay();
  EXPECT_FALSE(platform::DisplayOpen());
  EXPECT_EQ(platform::GraphicsWidth(), 0);
  EXPECT_FALSE(platform::GLContextCurrent());
  platform::CurrentDrawableSize(dw, dh);
  EXPECT_EQ(dh, 0);
}

TEST(Display, AccumulationBufferFallsBackWhenMissing) {
  if (!std::getenv("DISPLAY")) GF_NO_DISPLAY("no X display");
  const int generation = platform::DisplayGeneration();
  ASSERT_TRUE(platform::OpenDisplay(64, 48, 32, 60,
                                    platform::GRAPHICS_BACKBUFFER | platform::GRAPHICS_DEPTHBUFFER |
                                        platform::GRAPHICS_ACCUMBUFFER));
  EXPECT_GT(platform::DisplayGeneration(), generation);
  GLint accumBits = 0;
  glGetIntegerv(GL_ACCUM_RED_BITS, &accumBits);
  EXPECT_EQ(platform::DisplayHasAccumBuffer(), accumBits > 0);
  // Reopening replaces the display.
  ASSERT_TRUE(platform::OpenDisplay(80, 60));
  EXPECT_EQ(platform::GraphicsWidth(), 80);
  platform::CloseDisplay();
}

TEST(Display, DesktopSizeTakesTheWholeScreen) {
  if (!std::getenv("DISPLAY")) GF_NO_DISPLAY("no X display");
  const int w = platform::DesktopWidth(), h = platform::DesktopHeight();
  ASSERT_TRUE(platform::OpenDisplay(w, h));
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  EXPECT_EQ(dw, w);
  EXPECT_EQ(dh, h);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_PIXEL(w - 1, h - 1, 255, 0, 0);
  platform::CloseDisplay();
}

TEST(Display, FlipSleepsToSixtyFramesASecondWithoutVsync) {
  GF_OPEN_TEST_DISPLAY(64, 48);
  EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
  // Each flip waits for its own sixtieth of a second, and a late frame keeps the cadence instead
  // of adding a frame. So however late a run starts (on a busy machine its first flip may return
  // at once and its second a moment later), n flips take more than n - 2 sixtieths; the bound
  // holds under any load, since waiting longer only makes the run slower.
  using namespace std::chrono;
  constexpr duration<double> kSixtieth(1.0 / 60);
  constexpr int kFlips = 6;
  for (int batch = 0; batch < 2; ++batch) {
    const auto start = steady_clock::now();
    for (int i = 0; i < kFlips; ++i) platform::Flip();
    EXPECT_GT(steady_clock::now() - start, (kFlips - 2) * kSixtieth) << "batch " << batch;
  }
  platform::CloseDisplay();
}

TEST(Display, PointerShowsAndHides) {
  GF_OPEN_TEST_DISPLAY(64, 48);
  platform::HidePointer();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  platform::ShowPointer();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  platform::CloseDisplay();
}

TEST(Display, ASizeThatIsNoSizeIsRefusedWithOneLine) {
  platform::ConsoleCapture console;
  EXPECT_FALSE(platform::OpenDisplay(0, 480));
  EXPECT_FALSE(platform::DisplayOpen());
  EXPECT_EQ(console.lines(), std::vector<std::string>{"DISPLAY: [0x480] is not a display size"});
}

// A screen that is named but never answers: SDL falls back to drawing off screen by itself, and
// a window there would be drawn where nobody sees it. The check runs in a fresh process, whose
// SDL has not started its video on the test run's own screen.
TEST(Display, AScreenThatNeverAnswersOpensNoWindow) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("DISPLAY", "unix:4093", 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        platform::ConsoleCapture console;
        const bool opened = platform::OpenDisplay(64, 48);
        const bool refused = !opened && !platform::DisplayOpen() && !platform::VideoCanShow() &&
                             console.contains(
                                 "DISPLAY: [64x48] could not be opened: there is "
                                 "no screen to show it on");
        std::exit(refused ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(Display, ClosingTheWindowSetsAppTerminate) {
  GF_OPEN_TEST_DISPLAY(64, 48);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  platform::PollEvents();
  EXPECT_TRUE(platform::AppTerminate());
  platform::CloseDisplay();
}

}  // namespace
