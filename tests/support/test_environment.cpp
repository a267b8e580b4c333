// What every test program needs from its environment, set as the program starts (before any test
// runs), so that a plain ctest, or a test program started by hand, runs as under scripts/test.sh:
//
// - SDL_AUDIODRIVER=dummy, always: sound opens on SDL's silent driver, also on a machine without a
//   sound device, and no test plays through the speakers. The sound tests that need another
//   driver set it themselves, and put this one back.
// - LIBGL_ALWAYS_SOFTWARE=1 and GALLIUM_DRIVER=llvmpipe, unless the environment sets them: the
//   rendering tests read back the pixels of Mesa's software rasteriser, whatever graphics card the
//   machine has.
// - LP_NUM_THREADS=0, unless the environment sets it: that rasteriser draws on the calling thread.
//   The tests run many programs side by side, and fewer threads keep the leak checker's
//   stop-the-world pass short.
#include <stdlib.h>

namespace {

[[maybe_unused]] const bool kEnvironmentSet = [] {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  ::setenv("GALLIUM_DRIVER", "llvmpipe", 0);
  ::setenv("LP_NUM_THREADS", "0", 0);
  return true;
}();

}  // namespace
