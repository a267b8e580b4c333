#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/stream.h"

namespace platform {

// Reaches the private parts of sounds and channels for the functions below.
struct SoundAccess {
  static Mix_Chunk* chunk(const TSound& sound) { return sound.chunk_; }
  static int index(const TChannel& channel) { return channel.index_; }
  static uint64_t generation(const TChannel& channel) { return channel.generation_; }
  static uint64_t epoch(const TChannel& channel) { return channel.epoch_; }
};

namespace {

constexpr int kFirstChannels = 32;

struct Slot {
  bool reserved = false;    // held by an allocated channel
  uint64_t generation = 0;  // bumped at every play on a fresh channel
};

struct Audio {
  bool tried = false;
  bool open = false;
  uint64_t epoch = 1;  // bumped when the device closes, so old handles go inert
  std::vector<Slot> slots;
};

Audio& audio() {
  static Audio state;
  return state;
}

bool ensureOpen() {
  Audio& a = audio();
  if (a.tried) return a.open;
  a.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Print(std::string("SOUND: no audio (") + SDL_GetError() + "), playing silent");
    return false;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    Print(std::string("SOUND: no Ogg Vorbis decoder (") + Mix_GetError() +
          "), Ogg sounds will not load");
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Print(std::string("SOUND: no audio device (") + Mix_GetError() + "), playing silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kFirstChannels);
  a.slots.assign(kFirstChannels, Slot{});
  a.open = true;
  return true;
}

// The mixer marks a paused channel with the tick count of the pause, so a pause within the first
// millisecond of SDL's clock would not hold: wait that millisecond out.
void pauseIndex(int index) {
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(index);
}

// The mixer channel of a handle that still speaks for it, or -1.
int liveIndex(const TChannel* channel) {
  if (!channel) return -1;
  const Audio& a = audio();
  int index = SoundAccess::index(*channel);
  if (!a.open || SoundAccess::epoch(*channel) != a.epoch || index < 0 ||
      index >= static_cast<int>(a.slots.size()))
    return -1;
  if (channel->Allocated()) return index;
  // A fresh channel speaks for its own play only, until another sound takes the mixer channel.
  return SoundAccess::generation(*channel) == a.slots[index].generation ? index : -1;
}

// A mixer channel that no allocated channel holds and nothing plays on (paused counts as playing).
int freeIndex() {
  Audio& a = audio();
  for (int i = 0; i < static_cast<int>(a.slots.size()); ++i)
    if (!a.slots[i].reserved && Mix_Playing(i) == 0) return i;
  int index = static_cast<int>(a.slots.size());
  int grown = Mix_AllocateChannels(index * 2);
  a.slots.resize(static_cast<size_t>(std::max(grown, index)));
  return index < static_cast<int>(a.slots.size()) ? index : -1;
}

std::shared_ptr<TChannel> start(const std::shared_ptr<TSound>& sound,
                                const std::shared_ptr<TChannel>& channel, bool paused) {
  if (!sound) return nullptr;
  Audio& a = audio();
  if (!ensureOpen()) return channel ? channel : std::make_shared<TChannel>(-1, 0, a.epoch, false);

  std::shared_ptr<TChannel> used = channel;
  int index = -1;
  if (channel) {
    index = liveIndex(channel.get());
    if (index < 0)
      return channel;  // a fresh channel whose sound is over, or one from a closed device
    if (!channel->Allocated()) Mix_HaltChannel(index);
  } else {
    index = freeIndex();
    if (index < 0) return std::make_shared<TChannel>(-1, 0, a.epoch, false);
    ++a.slots[index].generation;
    used = std::make_shared<TChannel>(index, a.slots[index].generation, a.epoch, false);
    Mix_Volume(index, MIX_MAX_VOLUME);
  }
  Mix_Chunk* chunk = SoundAccess::chunk(*sound);
  if (!chunk) return used;
  int volume = Mix_Volume(index, -1);
  // Cued: silent for the instant between starting and pausing, so nothing is heard early.
  if (paused) Mix_Volume(index, 0);
  if (Mix_PlayChannel(index, chunk, sound->Looping() ? -1 : 0) < 0)
    Print(std::string("SOUND: [") + sound->Path() + "] could not be played (" + Mix_GetError() +
          ")");
  if (paused) {
    pauseIndex(index);
    Mix_Volume(index, volume);
  }
  return used;
}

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

TSound::TSound(Mix_Chunk* chunk, bool loop, std::string path)
    : chunk_(chunk), loop_(loop), path_(std::move(path)) {}

TSound::~TSound() {
  // Frees the samples after halting every channel that still plays them.
  if (chunk_) Mix_FreeChunk(chunk_);
}

TChannel::~TChannel() {
  if (!allocated_) return;
  Audio& a = audio();
  if (!a.open || epoch_ != a.epoch || index_ < 0 || index_ >= static_cast<int>(a.slots.size()))
    return;
  Mix_HaltChannel(index_);
  Mix_Volume(index_, MIX_MAX_VOLUME);
  a.slots[index_].reserved = false;
}

std::shared_ptr<TSound> LoadSound(std::string_view path, int flags) {
  std::string name(path);
  bool loop = (flags & SOUND_LOOP) != 0;
  if (FileType(name) != FILETYPE_FILE) {
    Print("SOUND: [" + name + "] could not be found, playing nothing");
    return nullptr;
  }
  if (!ensureOpen()) return std::make_shared<TSound>(nullptr, loop, name);
  // A sound file larger than any the game has (a few megabytes) is not even read.
  const auto bytes = LoadFile(name, size_t(256) << 20);
  if (!bytes) {
    Print("SOUND: [" + name + "] could not be read, playing nothing");
    return nullptr;
  }
  if (const std::string fault = waveFault(*bytes); !fault.empty()) {
    Print("SOUND: [" + name + "] " + fault + ", playing nothing");
    return nullptr;
  }
  // The stream is closed here, not handed over: the mixer leaves a file it does not recognise
  // unclosed when asked to close it.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
  if (stream) SDL_RWclose(stream);
  if (!chunk) {
    Print("SOUND: [" + name + "] could not be decoded (" + Mix_GetError() + "), playing nothing");
    return nullptr;
  }
  return std::make_shared<TSound>(chunk, loop, name);
}

std::shared_ptr<TChannel> AllocChannel() {
  Audio& a = audio();
  if (!ensureOpen()) return std::make_shared<TChannel>(-1, 0, a.epoch, true);
  int index = freeIndex();
  if (index < 0) return std::make_shared<TChannel>(-1, 0, a.epoch, true);
  a.slots[index].reserved = true;
  ++a.slots[index].generation;
  Mix_Volume(index, MIX_MAX_VOLUME);
  return std::make_shared<TChannel>(index, a.slots[index].generation, a.epoch, true);
}

std::shared_ptr<TChannel> PlaySound(const std::shared_ptr<TSound>& sound,
                                    const std::shared_ptr<TChannel>& channel) {
  return start(sound, channel, false);
}

std::shared_ptr<TChannel> CueSound(const std::shared_ptr<TSound>& sound,
                                   const std::shared_ptr<TChannel>& channel) {
  return start(sound, channel, true);
}

void SetChannelVolume(const std::shared_ptr<TChannel>& channel, float volume) {
  int index = liveIndex(channel.get());
  if (index < 0) return;
  float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  Mix_Volume(index, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

void PauseChannel(const std::shared_ptr<TChannel>& channel) {
  int index = liveIndex(channel.get());
  if (index >= 0) pauseIndex(index);
}

void ResumeChannel(const std::shared_ptr<TChannel>& channel) {
  int index = liveIndex(channel.get());
  if (index >= 0) Mix_Resume(index);
}

void StopChannel(const std::shared_ptr<TChannel>& channel) {
  int index = liveIndex(channel.get());
  if (index >= 0) Mix_HaltChannel(index);
}

bool ChannelPlaying(const std::shared_ptr<TChannel>& channel) {
  int index = liveIndex(channel.get());
  return index >= 0 && Mix_Playing(index) != 0 && Mix_Paused(index) == 0;
}

bool AudioOpen() { return ensureOpen(); }

void CloseAudio() {
  Audio& a = audio();
  if (a.open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  a.open = false;
  a.tried = false;
  a.slots.clear();
  ++a.epoch;
}

}  // namespace platform
