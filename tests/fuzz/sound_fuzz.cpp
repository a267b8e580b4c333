// Fuzz target: the sound loader (the mixer decoding WAV and Ogg Vorbis), headless on SDL's dummy
// audio driver. Any file loads or is refused without a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/sound.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::LoadSound(writeFuzzFile(data, size, ".snd"));
  return 0;
}
