/*
 * Checks the world's audio against the expected behaviour: music and ambience get separate
 * channels that stop by pausing, both draw on one cache of loaded sounds, a full cache still plays
 * new names, and a missing device leaves the game silent with a single console line. Each test
 * starts from a reset world state with the audio device closed and three square-wave files in a
 * temporary folder. Assertions read World's public fields (channels, current sounds, the song list
 * and count) to check the outcome. `linesWith` counts matching console lines so a message can be
 * checked to appear exactly once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/sound.h"
#include "tests/support/temp_folder.h"
#include "tests/support/environment.h"
#include "tests/support/fresh_state.h"
#include "tests/support/wav_files.h"
#include "world/world.h"
#include "world/world_state.h"

namespace {

using platform::ChannelPlaying;

// Each test starts with no channels, an empty cache and the audio device closed.
class WorldAudio : public FreshState<resetWorldState> {
 protected:
  // The reset runs first and the device is closed afterwards, so each test decides for itself when
  // the device opens through `World::initAudio`.
  void SetUp() override {
    FreshState::SetUp();
    platform::CloseAudio();
    // The dummy driver lets the device open without sound hardware; the overwrite flag 1 replaces
    // any value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* name : {"theme.wav", "battle.wav", "wind.wav"})
      testfiles::writeSquareWav(folder.file(name), 2000, 6000);
  }
  void TearDown() override {
    FreshState::TearDown();
    // Closing after the reset keeps a device opened in one test from carrying over into the next.
    platform::CloseAudio();
  }
  // Counts captured console lines that contain the fragment anywhere, so a test can check that a
  // message appeared exactly once rather than merely at all.
  static int linesWith(const platform::ConsoleCapture& console, const std::string& fragment) {
    const auto lines = console.lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(fragment) != std::string::npos;
    }));
  }
  // Restores the variable when the fixture is destroyed, so the change made in SetUp, or the one a
  // test makes, does not leak into later tests.
  testsupport::SavedEnvironment environment_{"SDL_AUDIODRIVER"};  // a test may choose another
  testsupport::TempFolder folder;
};

TEST_F(WorldAudio, MusicAndAmbiencePlayOnTheirOwnChannelsAndStopByPausing) {
  World::initAudio();
  ASSERT_TRUE(platform::AudioOpen());
  ASSERT_NE(World::musicChannel, nullptr);
  ASSERT_NE(World::ambienceChannel, World::musicChannel);
  World::PlayMusic(folder.file("theme.wav"), 1.0f);
  World::PlayAmbience(folder.file("wind.wav"), 1.0f);
  EXPECT_TRUE(ChannelPlaying(World::musicChannel));
  EXPECT_TRUE(ChannelPlaying(World::ambienceChannel));
  ASSERT_NE(World::music, nullptr);
  EXPECT_TRUE(World::music->Looping());

  // Pausing the music channel must leave the ambience channel running.
  World::StopMusic();
  EXPECT_FALSE(ChannelPlaying(World::musicChannel));
  EXPECT_TRUE(ChannelPlaying(World::ambienceChannel)) << "stopping one channel leaves the other";
  // Stopping an already paused channel must neither fail nor resume it.
  World::StopMusic();  // a channel already held stays held
  EXPECT_FALSE(ChannelPlaying(World::musicChannel));

  // Playing again (the battle theme, then the title tune) starts the channel anew.
  World::PlayMusic(folder.file("battle.wav"), 0.8f);
  EXPECT_TRUE(ChannelPlaying(World::musicChannel));
  // Switching back to a name played before must make the music channel play that sound again.
  World::PlayMusic(folder.file("theme.wav"), 1.0f);
  EXPECT_TRUE(ChannelPlaying(World::musicChannel));
  EXPECT_EQ(World::music->Path(), folder.file("theme.wav"));
  World::StopAmbience();
  EXPECT_FALSE(ChannelPlaying(World::ambienceChannel));
}

TEST_F(WorldAudio, BothChannelsShareOneCacheOfLoadedSounds) {
  World::initAudio();
  platform::ConsoleCapture console;
  World::PlayMusic(folder.file("theme.wav"), 1.0f);
  const auto theme = World::music;
  World::PlayAmbience(folder.file("theme.wav"), 1.0f);
  World::PlayMusic(folder.file("battle.wav"), 1.0f);
  World::PlayMusic(folder.file("theme.wav"), 1.0f);
  // Theme is counted once even though both channels and two music calls asked for it, and battle
  // is the second entry, so the count is 2.
  EXPECT_EQ(World::songCount, 2);
  EXPECT_EQ(World::music, theme) << "the same name plays the sound loaded before";
  EXPECT_EQ(World::ambience, theme);
  // The song list is sized to `MAX_SONGS` up front and filled in order of first request; `tSounds`
  // holds the loaded sound at the same index.
  ASSERT_EQ(World::songs.size(), size_t(World::MAX_SONGS));
  EXPECT_EQ(World::songs[0], folder.file("theme.wav"));
  EXPECT_EQ(World::songs[1], folder.file("battle.wav"));
  EXPECT_EQ(World::tSounds[0], theme);

  // A missing file is cached as nothing: one console line however often it is asked for.
  for (int i = 0; i < 3; ++i) World::PlayAmbience(folder.file("missing.ogg"), 1.0f);
  EXPECT_EQ(World::ambience, nullptr);
  EXPECT_EQ(linesWith(console, "missing.ogg"), 1);
  // The count rises from 2 to 3, so the missing name takes one cache slot however often it is
  // requested.
  EXPECT_EQ(World::songCount, 3);
}

TEST_F(WorldAudio, AFullCacheStillPlaysNewNames) {
  World::initAudio();
  // The "#" and index suffix makes `MAX_SONGS` distinct names, which fill every slot of the cache.
  for (int i = 0; i < World::MAX_SONGS; ++i)
    World::PlayAmbience(folder.file("wind.wav#") + std::to_string(i), 1.0f);
  ASSERT_EQ(World::songCount, World::MAX_SONGS);
  // Battle is a new name while the cache is full, so the count must stay at `MAX_SONGS` while the
  // sound still loads and plays.
  World::PlayMusic(folder.file("battle.wav"), 1.0f);
  EXPECT_EQ(World::songCount, World::MAX_SONGS);
  ASSERT_NE(World::music, nullptr);
  EXPECT_TRUE(ChannelPlaying(World::musicChannel));
}

// With no audio device the game goes on silent, and says so once.
TEST_F(WorldAudio, WithoutAnAudioDeviceTheGameRunsSilentWithOneLine) {
  // A driver name SDL cannot find makes the device fail to open.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::ConsoleCapture console;
  World::initAudio();
  World::PlayMusic(folder.file("theme.wav"), 1.0f);
  World::PlayAmbience(folder.file("wind.wav"), 1.0f);
  World::StopMusic();
  World::PlayMusic(folder.file("battle.wav"), 0.8f);
  World::StopAmbience();
  EXPECT_FALSE(ChannelPlaying(World::musicChannel));
  EXPECT_NE(World::music, nullptr) << "sounds still load";
  // None of the play and stop calls after the failed open may print anything beyond the one
  // "playing silent" line.
  EXPECT_EQ(console.lines().size(), 1u);
  EXPECT_EQ(linesWith(console, "playing silent"), 1);
}

// Before the channels exist nothing plays (and nothing is left playing on a channel of its own).
TEST_F(WorldAudio, PlayingBeforeTheChannelsExistPlaysNothing) {
  // The device is open but `initAudio` has not run, so the channels are still null.
  ASSERT_TRUE(platform::AudioOpen());
  World::PlayMusic(folder.file("theme.wav"), 1.0f);
  EXPECT_NE(World::music, nullptr);
  EXPECT_EQ(World::musicChannel, nullptr);
  // Stopping with a null channel must not fail.
  World::StopMusic();
}

}  // namespace
