#include "platform/sound_decode.h"

#include <cstdint>
#include <span>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/files.h"
#include "platform/stream.h"

namespace platform {
namespace {

// What is wrong with a WAV file's chunks, or "" when nothing is (or the file is no WAV: the mixer
// judges other formats itself). The mixer allocates a chunk's stated length before it reads the
// chunk, so a few damaged bytes could ask for gigabytes: every chunk up to the samples must lie
// inside the file.
std::string waveFault(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  if (in.ReadString(4) != "RIFF") return "";
  in.ReadInt();  // the RIFF length, which many writers get wrong and nothing needs
  if (in.ReadString(4) != "WAVE") return "";
  while (in.remaining() >= 8) {
    const std::string id = in.ReadString(4);
    const auto length = static_cast<uint32_t>(in.ReadInt());
    if (length > in.remaining())
      return "is a damaged WAV file (its \"" + id + "\" chunk claims " + std::to_string(length) +
             " bytes, " + std::to_string(in.remaining()) + " follow)";
    if (id == "data") return "";
    in.seek(in.position() + length + (length & 1));  // chunks are padded to even lengths
  }
  return "is a damaged WAV file (no samples)";
}

}  // namespace

DecodedSound DecodeSoundFile(const std::string& path) {
  // A sound file larger than any the game has (a few megabytes) is not even read.
  const auto bytes = LoadFile(path, size_t(256) << 20);
  if (!bytes) return {nullptr, "SOUND: [" + path + "] could not be read, playing nothing"};
  if (const std::string fault = waveFault(*bytes); !fault.empty())
    return {nullptr, "SOUND: [" + path + "] " + fault + ", playing nothing"};
  // The stream is closed here, not handed over: the mixer leaves a file it does not recognise
  // unclosed when asked to close it.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
  if (stream) SDL_RWclose(stream);
  // SDL keeps its error text per thread, so a worker reads its own.
  if (!chunk)
    return {nullptr,
            "SOUND: [" + path + "] could not be decoded (" + Mix_GetError() + "), playing nothing"};
  return {chunk, ""};
}

}  // namespace platform
