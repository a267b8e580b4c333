#include "platform/clock.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace platform {

namespace {
using Clock = std::chrono::steady_clock;
// Taken during static initialisation, so the clock counts from program start.
const Clock::time_point launch = Clock::now();
}  // namespace

int MilliSecs() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launch).count();
    // Wrap like a 32-bit counter instead of overflowing.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

void Delay(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
