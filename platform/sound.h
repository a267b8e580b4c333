// Sounds and channels over SDL2_mixer: WAV and Ogg Vorbis sounds, played on fresh channels or
// on channels the program allocates and keeps (music, ambience).
//
// Audio opens on the first call that needs it. With no audio device (or SDL_AUDIODRIVER=dummy
// when the device can't be opened) the program runs silent: one console line says so, sounds
// still load from files that exist, and every channel call does nothing (ChannelPlaying false).
// Playing or changing nullptr does nothing. Main thread only; a sound loaded in the background is
// decoded on a worker thread of its own, which no caller sees.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace platform {

class TThread;
struct SoundDecoding;

constexpr int SOUND_LOOP = 1;  // LoadSound flag: the sound repeats until its channel is stopped

// A decoded sound, or one a worker is still decoding (LoadSoundInBackground); it stops wherever
// it plays when the last reference goes.
class TSound {
 public:
  TSound(Mix_Chunk* chunk, bool loop, std::string path);
  // A sound whose samples `worker` decodes into `decoding`.
  TSound(std::shared_ptr<SoundDecoding> decoding, std::shared_ptr<TThread> worker, bool loop,
         std::string path);
  ~TSound();  // waits for a worker still decoding
  TSound(const TSound&) = delete;
  TSound& operator=(const TSound&) = delete;

  bool Looping() const { return loop_; }
  const std::string& Path() const { return path_; }
  // True once its decoding is over, whether it gave samples or a console line (printed now).
  bool Ready();

 private:
  friend struct SoundAccess;
  Mix_Chunk* chunk_;  // nullptr when loaded while silent, still decoding or undecodable
  bool loop_;
  std::string path_;
  std::shared_ptr<SoundDecoding> decoding_;  // until its samples are taken over
  std::shared_ptr<TThread> worker_;
};

// A channel handle. An allocated channel (AllocChannel) is kept for the program as long as the
// handle lives; a fresh channel (PlaySound or CueSound without a channel) belongs to its one
// sound: once that sound has ended, its handle does nothing and ChannelPlaying answers false.
class TChannel {
 public:
  TChannel(int index, uint64_t generation, uint64_t epoch, bool allocated)
      : index_(index), generation_(generation), epoch_(epoch), allocated_(allocated) {}
  ~TChannel();  // an allocated channel stops and is given back
  TChannel(const TChannel&) = delete;
  TChannel& operator=(const TChannel&) = delete;

  bool Allocated() const { return allocated_; }

 private:
  friend struct SoundAccess;
  int index_;            // mixer channel, -1 when silent
  uint64_t generation_;  // which play on that mixer channel this handle belongs to (fresh channels)
  uint64_t epoch_;       // which opening of the audio device
  bool allocated_;
};

// ---- Sounds ----
// Loads a WAV or Ogg Vorbis file; flags: SOUND_LOOP. nullptr and a console line
// ("SOUND: [path] ...") when the file is missing or can't be decoded.
std::shared_ptr<TSound> LoadSound(std::string_view path, int flags = 0);
// As LoadSound, but answers at once and decodes on a worker thread: for music, whose decoding
// would hold up the frames for a noticeable time. A missing file answers nullptr with its line at
// once; a file that cannot be read or decoded gives a sound that plays nothing, and its line is
// printed when that is found (by Ready, a play, or ServiceSounds). Played on an allocated channel
// before its samples are there, the sound waits on that channel and starts from its beginning when
// ServiceSounds finds them: meanwhile the channel counts as playing, pausing and resuming it
// decide whether it starts paused, and stopping it or starting another sound there cancels the
// wait. Played on a fresh channel it is first waited for.
std::shared_ptr<TSound> LoadSoundInBackground(std::string_view path, int flags = 0);
// Starts the sounds waiting on their channels whose samples are now decoded. PollEvents (and so
// each Flip) calls it.
void ServiceSounds();

// ---- Channels ----
std::shared_ptr<TChannel> AllocChannel();  // a channel of its own, volume 1, nothing playing
// Starts the sound from its beginning on the channel (replacing what it played, paused or not),
// or on a fresh channel at volume 1 when channel is nullptr; answers the channel used. An
// allocated channel keeps its volume. nullptr when sound is nullptr.
std::shared_ptr<TChannel> PlaySound(const std::shared_ptr<TSound>& sound,
                                    const std::shared_ptr<TChannel>& channel = nullptr);
// Like PlaySound, but the sound waits paused at its beginning until ResumeChannel.
std::shared_ptr<TChannel> CueSound(const std::shared_ptr<TSound>& sound,
                                   const std::shared_ptr<TChannel>& channel = nullptr);
void SetChannelVolume(const std::shared_ptr<TChannel>& channel,
                      float volume);                           // 0 silent .. 1 full; clamped
void PauseChannel(const std::shared_ptr<TChannel>& channel);   // holds the sound where it is
void ResumeChannel(const std::shared_ptr<TChannel>& channel);  // goes on from where it was held
void StopChannel(const std::shared_ptr<TChannel>&
                     channel);  // ends the sound; an allocated channel stays allocated
bool ChannelPlaying(
    const std::shared_ptr<TChannel>& channel);  // a sound is on the channel and not paused

// ---- Device ----
bool AudioOpen();  // opens audio when not tried yet; true when sound is heard (false: silent)
// Stops every sound and closes the device, after any background decoding has finished; existing
// handles go inert; the next call opens again.
void CloseAudio();

}  // namespace platform
