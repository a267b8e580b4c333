// The millisecond clock.
#pragma once

namespace platform {

int MilliSecs();  // milliseconds since the program started (monotonic; wraps after 24.8 days); any
                  // thread
void Delay(int ms);  // sleeps the calling thread for ms milliseconds; nothing for ms <= 0
}  // namespace platform
