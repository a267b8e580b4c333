// Reading and decoding one sound file into mixer samples, apart from the channels that play them:
// the one step of loading a sound that may run on a worker thread. Within the platform layer only.
#pragma once

#include <string>

struct Mix_Chunk;

namespace platform {

// The samples of a sound file, or the console line that says why there are none.
struct DecodedSound {
  Mix_Chunk* chunk = nullptr;  // the caller's to free; nullptr when `fault` says why
  std::string fault;           // "SOUND: [path] ..., playing nothing", or "" with a chunk
};

// Reads and decodes a WAV or Ogg Vorbis file into the open device's sample format. Needs the
// device open, and stays safe on any thread while it is not being closed; prints nothing.
DecodedSound DecodeSoundFile(const std::string& path);

}  // namespace platform
