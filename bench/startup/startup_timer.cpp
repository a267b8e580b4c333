// Times the game's start-up as a player sees it: from the program's start to the boot menu's first
// frame, and from the Enter that ends the menu to the first frame showing the world. Runs the
// game's own start-up in this process, from the data folder, and presses Enter through SDL events
// when the menu is up (one warrior in cooperation, the first build). Prints both figures in
// milliseconds on standard error and ends; run it several times (scripts/startup_time.sh) for a
// median.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "game/frame_loop.h"
#include "game/startup.h"
#include "platform/console.h"
#include "platform/display.h"
#include "world/program_state.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point launched;
Clock::time_point menuShown;
Clock::time_point lastEnter;
// The main thread's processor time at the same moments: on a busy machine the wall-clock figures
// include waiting for a processor, these do not.
double launchedCpu = 0, menuShownCpu = 0, lastEnterCpu = 0;
int menuFlips = 0;
bool menuOver = false;
platform::ConsoleCapture* console = nullptr;  // the menu's end shows as its "GM:" line

double mainThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void pushReturn(bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&e);
}

// Each shown frame: while the menu is up, Enter goes down and up on alternate frames (every
// confirmation needs a fresh press). After the menu the title screen shows while the world
// loads; the first frame once the world is made is the world's.
void onFrameShown() {
  const auto now = Clock::now();
  const double nowCpu = mainThreadCpuMilliseconds();
  if (!menuOver && console->contains("GM:")) menuOver = true;
  if (!menuOver) {
    if (menuFlips++ == 0) {
      menuShown = now;
      menuShownCpu = nowCpu;
    }
    const bool down = menuFlips % 2 == 1;
    if (down) {
      lastEnter = now;
      lastEnterCpu = nowCpu;
    }
    pushReturn(down);
    return;
  }
  if (!world) return;
  std::fprintf(stderr, "launch to the boot menu's first frame: %.1f ms\n",
               millisecondsBetween(launched, menuShown));
  std::fprintf(stderr, "Enter at the boot menu to the first frame of the world: %.1f ms\n",
               millisecondsBetween(lastEnter, now));
  std::fprintf(stderr, "main-thread processor time, launch to the boot menu: %.1f ms\n",
               menuShownCpu - launchedCpu);
  std::fprintf(stderr, "main-thread processor time, Enter to the world: %.1f ms\n",
               nowCpu - lastEnterCpu);
  std::_Exit(0);
}

}  // namespace

int main() {
  launched = Clock::now();
  launchedCpu = mainThreadCpuMilliseconds();
  if (chdir(GF_DATA_DIR) != 0) {
    std::fprintf(stderr, "startup_timer: no data folder at %s\n", GF_DATA_DIR);
    return 1;
  }
  // The game's console lines would bury the figures: they go to the null device.
  if (!std::freopen("/dev/null", "w", stdout)) return 1;
  platform::ConsoleCapture capture;
  console = &capture;
  platform::SetFlipObserver(onFrameShown);
  startUp();
  runFrameLoop();
}
