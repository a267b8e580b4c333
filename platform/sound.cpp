#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/sound_decode.h"
#include "platform/thread.h"

namespace platform {

// What a background worker hands over: written once by the worker, under the lock.
struct SoundDecoding {
  std::mutex mutex;
  bool done = false;
  DecodedSound result;
};

// Reaches the private parts of sounds and channels for the functions below.
struct SoundAccess {
  static Mix_Chunk* chunk(const TSound& sound) { return sound.chunk_; }
  // Takes over a finished background decoding (printing its fault); false while it runs.
  static bool settle(TSound& sound) {
    if (!sound.decoding_) return true;
    DecodedSound result;
    {
      const std::lock_guard lock(sound.decoding_->mutex);
      if (!sound.decoding_->done) return false;
      result = std::move(sound.decoding_->result);
    }
    sound.worker_->Wait();
    sound.worker_ = nullptr;
    sound.decoding_ = nullptr;
    sound.chunk_ = result.chunk;
    if (!result.fault.empty()) Print(result.fault);
    return true;
  }
  static void waitFor(TSound& sound) {
    if (sound.worker_) sound.worker_->Wait();
    settle(sound);
  }
  static int index(const TChannel& channel) { return channel.index_; }
  static uint64_t generation(const TChannel& channel) { return channel.generation_; }
  static uint64_t epoch(const TChannel& channel) { return channel.epoch_; }
};

namespace {

constexpr int kFirstChannels = 32;

struct Slot {
  bool reserved = false;    // held by an allocated channel
  uint64_t generation = 0;  // bumped at every play on a fresh channel
  // A sound started on this allocated channel before its samples were decoded, and whether it is
  // to start paused.
  std::shared_ptr<TSound> waiting;
  bool waitingPaused = false;
};

struct Audio {
  bool tried = false;
  bool open = false;
  uint64_t epoch = 1;  // bumped when the device closes, so old handles go inert
  std::vector<Slot> slots;
  std::vector<std::weak_ptr<TThread>> decoders;  // background decodings, waited for at closing
};

// Never destroyed: channel handles kept in other files' statics (the world's music and ambience
// channels) are released at the program's exit, after this file's statics would be gone.
Audio& audio() {
  static Audio& state = *new Audio;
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
  // SDL picks its sample converters in the first conversion it builds, without a lock, and the
  // sounds decode on worker threads: two first conversions at once can meet converters half
  // picked ("No conversion from source format to float available"). One built here, on the main
  // thread before any worker starts, picks them.
  SDL_AudioCVT firstConversion;
  SDL_BuildAudioCVT(&firstConversion, AUDIO_S16LSB, 1, 22050, AUDIO_F32SYS, 2, 44100);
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

// Plays the decoded `sound` from its beginning on mixer channel `index`, paused at once when
// `paused`.
void playIndex(int index, const TSound& sound, bool paused) {
  Mix_Chunk* chunk = SoundAccess::chunk(sound);
  if (!chunk) return;
  int volume = Mix_Volume(index, -1);
  // Cued: silent for the instant between starting and pausing, so nothing is heard early.
  if (paused) Mix_Volume(index, 0);
  if (Mix_PlayChannel(index, chunk, sound.Looping() ? -1 : 0) < 0)
    Print(std::string("SOUND: [") + sound.Path() + "] could not be played (" + Mix_GetError() +
          ")");
  if (paused) {
    pauseIndex(index);
    Mix_Volume(index, volume);
  }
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
    // A fresh channel has no slot to wait on: its sound is waited for first.
    SoundAccess::waitFor(*sound);
    index = freeIndex();
    if (index < 0) return std::make_shared<TChannel>(-1, 0, a.epoch, false);
    ++a.slots[index].generation;
    used = std::make_shared<TChannel>(index, a.slots[index].generation, a.epoch, false);
    Mix_Volume(index, MIX_MAX_VOLUME);
  }
  Slot& slot = a.slots[size_t(index)];
  slot.waiting = nullptr;
  if (!SoundAccess::settle(*sound)) {
    // What the channel played is replaced now; the new sound starts when ServiceSounds finds it.
    Mix_HaltChannel(index);
    slot.waiting = sound;
    slot.waitingPaused = paused;
    return used;
  }
  playIndex(index, *sound, paused);
  return used;
}

// The slot of an allocated channel that still speaks for it, or nullptr.
Slot* slotOf(const TChannel* channel) {
  const int index = liveIndex(channel);
  return index >= 0 && channel->Allocated() ? &audio().slots[size_t(index)] : nullptr;
}

}  // namespace

TSound::TSound(Mix_Chunk* chunk, bool loop, std::string path)
    : chunk_(chunk), loop_(loop), path_(std::move(path)) {}

TSound::TSound(std::shared_ptr<SoundDecoding> decoding, std::shared_ptr<TThread> worker, bool loop,
               std::string path)
    : chunk_(nullptr),
      loop_(loop),
      path_(std::move(path)),
      decoding_(std::move(decoding)),
      worker_(std::move(worker)) {}

TSound::~TSound() {
  if (worker_) worker_->Wait();
  // Samples never taken over are this sound's all the same.
  if (decoding_) chunk_ = decoding_->result.chunk;
  // Frees the samples after halting every channel that still plays them.
  if (chunk_) Mix_FreeChunk(chunk_);
}

bool TSound::Ready() { return SoundAccess::settle(*this); }

TChannel::~TChannel() {
  if (!allocated_) return;
  Audio& a = audio();
  if (!a.open || epoch_ != a.epoch || index_ < 0 || index_ >= static_cast<int>(a.slots.size()))
    return;
  Mix_HaltChannel(index_);
  Mix_Volume(index_, MIX_MAX_VOLUME);
  a.slots[index_].reserved = false;
  a.slots[index_].waiting = nullptr;
}

std::shared_ptr<TSound> LoadSound(std::string_view path, int flags) {
  std::string name(path);
  bool loop = (flags & SOUND_LOOP) != 0;
  if (FileType(name) != FILETYPE_FILE) {
    Print("SOUND: [" + name + "] could not be found, playing nothing");
    return nullptr;
  }
  if (!ensureOpen()) return std::make_shared<TSound>(nullptr, loop, name);
  DecodedSound decoded = DecodeSoundFile(name);
  if (!decoded.chunk) {
    Print(decoded.fault);
    return nullptr;
  }
  return std::make_shared<TSound>(decoded.chunk, loop, name);
}

std::shared_ptr<TSound> LoadSoundInBackground(std::string_view path, int flags) {
  std::string name(path);
  bool loop = (flags & SOUND_LOOP) != 0;
  if (FileType(name) != FILETYPE_FILE) {
    Print("SOUND: [" + name + "] could not be found, playing nothing");
    return nullptr;
  }
  // The device opens here, on the main thread, before any worker decodes for it.
  if (!ensureOpen()) return std::make_shared<TSound>(nullptr, loop, name);
  auto decoding = std::make_shared<SoundDecoding>();
  auto worker = CreateThread([decoding, name] {
    DecodedSound decoded = DecodeSoundFile(name);
    // SDL keeps a thread's error text in storage it frees only for threads it started itself.
    SDL_TLSCleanup();
    const std::lock_guard lock(decoding->mutex);
    decoding->result = std::move(decoded);
    decoding->done = true;
  });
  auto& decoders = audio().decoders;
  std::erase_if(decoders, [](const std::weak_ptr<TThread>& d) { return d.expired(); });
  decoders.push_back(worker);
  return std::make_shared<TSound>(std::move(decoding), std::move(worker), loop, std::move(name));
}

void ServiceSounds() {
  Audio& a = audio();
  if (!a.open) return;
  for (size_t i = 0; i < a.slots.size(); ++i) {
    Slot& slot = a.slots[i];
    if (!slot.waiting || !SoundAccess::settle(*slot.waiting)) continue;
    const std::shared_ptr<TSound> sound = std::move(slot.waiting);
    slot.waiting = nullptr;
    playIndex(int(i), *sound, slot.waitingPaused);
  }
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
  if (Slot* slot = slotOf(channel.get())) slot->waitingPaused = true;
}

void ResumeChannel(const std::shared_ptr<TChannel>& channel) {
  int index = liveIndex(channel.get());
  if (index >= 0) Mix_Resume(index);
  if (Slot* slot = slotOf(channel.get())) slot->waitingPaused = false;
}

void StopChannel(const std::shared_ptr<TChannel>& channel) {
  int index = liveIndex(channel.get());
  if (index >= 0) Mix_HaltChannel(index);
  if (Slot* slot = slotOf(channel.get())) slot->waiting = nullptr;
}

bool ChannelPlaying(const std::shared_ptr<TChannel>& channel) {
  int index = liveIndex(channel.get());
  if (index < 0) return false;
  if (const Slot* slot = slotOf(channel.get()); slot && slot->waiting) return !slot->waitingPaused;
  return Mix_Playing(index) != 0 && Mix_Paused(index) == 0;
}

bool AudioOpen() { return ensureOpen(); }

void CloseAudio() {
  Audio& a = audio();
  // The mixer must not close under a worker that is decoding for it.
  for (const auto& decoder : a.decoders)
    if (const auto worker = decoder.lock()) worker->Wait();
  a.decoders.clear();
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
