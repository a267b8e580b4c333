#include "platform/clock.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace platform {

namespace {
using Clock = std::chrono::steady_clock;

// A function-local start, so a static initialiser elsewhere that asks the clock early still
// counts from a sensible start; launchTouch takes it during static initialisation otherwise.
Clock::time_point launch() {
  static const Clock::time_point start = Clock::now();
  return start;
}
[[maybe_unused]] const Clock::time_point launchTouch = launch();
}  // namespace

int MilliSecs() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launch()).count();
  // Wrap like a 32-bit counter instead of overflowing.
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

void Delay(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
