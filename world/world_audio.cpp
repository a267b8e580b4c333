// Music and ambience: two channels of their own and the cache of loaded sounds they share.
#include "platform/sound.h"
#include "world/world.h"

namespace {

using platform::TChannel;
using platform::TSound;

// The cached sound named `name`, loaded as a looping sound on its first use. Music takes hundreds
// of milliseconds to decode, so it is decoded on a worker thread while the frames go on.
std::shared_ptr<TSound> cachedSound(const std::string& name) {
  if (World::songs.empty()) {
    World::songs.assign(World::MAX_SONGS, std::string());
    World::tSounds.assign(World::MAX_SONGS, nullptr);
  }
  for (int i = 0; i < World::songCount; ++i)
    if (World::songs[size_t(i)] == name) return World::tSounds[size_t(i)];
  auto sound = platform::LoadSoundInBackground(name, platform::SOUND_LOOP);
  // The game plays three names; should a full cache ever meet a new one, it still plays.
  if (World::songCount < World::MAX_SONGS) {
    World::songs[size_t(World::songCount)] = name;
    World::tSounds[size_t(World::songCount)] = sound;
    ++World::songCount;
  }
  return sound;
}

// Plays `sound` from its beginning on `channel`. Without the channel nothing plays: a fresh
// channel would outlive every later stop.
void playOn(const std::shared_ptr<TChannel>& channel, const std::shared_ptr<TSound>& sound,
            float volume) {
  if (!channel) return;
  platform::SetChannelVolume(channel, volume);
  platform::PlaySound(sound, channel);
}

void pauseIfPlaying(const std::shared_ptr<TChannel>& channel) {
  if (platform::ChannelPlaying(channel)) platform::PauseChannel(channel);
}

}  // namespace

void World::initAudio() {
  musicChannel = platform::AllocChannel();
  ambienceChannel = platform::AllocChannel();
}

void World::PlayMusic(const std::string& name, float volume) {
  music = cachedSound(name);
  playOn(musicChannel, music, volume);
}

void World::PlayAmbience(const std::string& name, float volume) {
  ambience = cachedSound(name);
  playOn(ambienceChannel, ambience, volume);
}

void World::StopMusic() { pauseIfPlaying(musicChannel); }
void World::StopAmbience() { pauseIfPlaying(ambienceChannel); }
