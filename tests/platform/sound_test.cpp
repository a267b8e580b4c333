#include "platform/sound.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_files.h"
#include "tests/support/environment.h"
#include "tests/support/missing.h"

namespace {

using platform::ChannelPlaying;
using testfiles::writeSquareWav;

// Polls until the condition holds or the time runs out.
bool within(int milliseconds, const std::function<bool()>& condition) {
  for (int start = platform::MilliSecs(); platform::MilliSecs() - start < milliseconds;
       platform::Delay(5))
    if (condition()) return true;
  return condition();
}

class Sound : public testing::Test {
 protected:
  void SetUp() override {
    platform::CloseAudio();  // each test opens the device with its own driver
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override { platform::CloseAudio(); }
  // The drivers and files the tests choose, put back after each.
  testsupport::SavedEnvironment environment_{"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE",
                                             "SDL_DISKAUDIODELAY"};
  testsupport::TempFolder folder;
};

TEST_F(Sound, PlaysPausesResumesAndStopsOnFreshAndAllocatedChannels) {
  writeSquareWav(folder.file("tone.wav"), 3000, 8000);  // long enough to outlast a slow machine
  auto tone = platform::LoadSound(folder.file("tone.wav"));
  ASSERT_NE(tone, nullptr);
  ASSERT_TRUE(platform::AudioOpen()) << "the dummy driver opens";
  EXPECT_FALSE(tone->Looping());

  auto fresh = platform::PlaySound(tone);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->Allocated());
  EXPECT_TRUE(ChannelPlaying(fresh));
  platform::SetChannelVolume(fresh, 0.25f);
  platform::PauseChannel(fresh);
  EXPECT_FALSE(ChannelPlaying(fresh));
  platform::ResumeChannel(fresh);
  EXPECT_TRUE(ChannelPlaying(fresh));
  platform::StopChannel(fresh);
  EXPECT_FALSE(ChannelPlaying(fresh));

  // Two fresh plays at once take two channels.
  auto a = platform::PlaySound(tone), b = platform::PlaySound(tone);
  platform::StopChannel(a);
  EXPECT_FALSE(ChannelPlaying(a));
  EXPECT_TRUE(ChannelPlaying(b));

  // An allocated channel: a cued sound waits paused; playing again restarts it, paused or not.
  auto music = platform::AllocChannel();
  EXPECT_TRUE(music->Allocated());
  EXPECT_FALSE(ChannelPlaying(music));
  EXPECT_EQ(platform::CueSound(tone, music), music);
  EXPECT_FALSE(ChannelPlaying(music));
  platform::ResumeChannel(music);
  EXPECT_TRUE(ChannelPlaying(music));
  platform::PauseChannel(music);
  EXPECT_EQ(platform::PlaySound(tone, music), music);
  EXPECT_TRUE(ChannelPlaying(music)) << "a new sound on a paused channel plays";
  platform::StopChannel(music);
  EXPECT_FALSE(ChannelPlaying(music));
  EXPECT_TRUE(music->Allocated());
}

TEST_F(Sound, OneShotsEndLoopsRepeatAndFinishedFreshHandlesGoInert) {
  writeSquareWav(folder.file("blip.wav"), 40, 8000);
  auto blip = platform::LoadSound(folder.file("blip.wav"));
  auto loop = platform::LoadSound(folder.file("blip.wav"), platform::SOUND_LOOP);
  ASSERT_NE(blip, nullptr);
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->Looping());

  auto looping = platform::PlaySound(loop);
  auto once = platform::PlaySound(blip);
  EXPECT_TRUE(within(2000, [&] { return !ChannelPlaying(once); })) << "a one-shot ends by itself";
  EXPECT_TRUE(ChannelPlaying(looping)) << "a loop keeps going";

  // Its mixer channel now free, the next fresh play may take it: the old handle must not reach it.
  std::vector<std::shared_ptr<platform::TChannel>> others;
  for (int i = 0; i < 40; ++i)
    others.push_back(platform::PlaySound(loop));  // more than the first 32 channels
  for (auto& other : others) EXPECT_TRUE(ChannelPlaying(other));
  platform::PauseChannel(once);
  platform::StopChannel(once);
  platform::SetChannelVolume(once, 0);
  EXPECT_FALSE(ChannelPlaying(once));
  for (auto& other : others)
    EXPECT_TRUE(ChannelPlaying(other)) << "an old handle reached a new sound";
  EXPECT_TRUE(ChannelPlaying(looping));

  // An allocated channel is never taken by fresh plays.
  auto held = platform::AllocChannel();
  for (int i = 0; i < 10; ++i) platform::PlaySound(blip);
  EXPECT_FALSE(ChannelPlaying(held));
}

TEST_F(Sound, MissingOrBrokenSoundIsSilentAndSaysSo) {
  platform::ConsoleCapture console;
  EXPECT_EQ(platform::LoadSound(folder.file("sfx/missing.wav")), nullptr);
  EXPECT_TRUE(console.contains("missing.wav"));
  ASSERT_TRUE(platform::SaveTextAtomic(folder.file("broken.ogg"), "OggS but not really"));
  EXPECT_EQ(platform::LoadSound(folder.file("broken.ogg")), nullptr);
  EXPECT_TRUE(console.contains("broken.ogg"));

  EXPECT_EQ(platform::PlaySound(nullptr), nullptr);
  auto channel = platform::AllocChannel();
  EXPECT_EQ(platform::PlaySound(nullptr, channel), nullptr);
  EXPECT_EQ(platform::CueSound(nullptr, channel), nullptr);
  platform::SetChannelVolume(nullptr, 1);
  platform::PauseChannel(nullptr);
  platform::ResumeChannel(nullptr);
  platform::StopChannel(nullptr);
  EXPECT_FALSE(ChannelPlaying(nullptr));
  EXPECT_FALSE(ChannelPlaying(channel));
}

// The mixer allocates a WAV chunk's stated length before reading it: a chunk that claims more
// bytes than the file holds is refused first, with a line, instead of asking for gigabytes.
TEST_F(Sound, WavChunkLongerThanTheFileIsRefusedBeforeDecoding) {
  writeSquareWav(folder.file("tone.wav"), 20, 8000);
  const auto good = platform::LoadFile(folder.file("tone.wav")).value();
  const auto patched = [&](size_t at, uint32_t value) {
    auto bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* line;
  };
  const Case cases[] = {
      {"data.wav", patched(40, 0xFFFFFFF0u), "\"data\" chunk claims 4294967280 bytes"},
      {"fmt.wav", patched(16, 1000000000u), "\"fmt \" chunk claims 1000000000 bytes"},
      {"cut.wav", std::vector<uint8_t>(good.begin(), good.begin() + 36), "no samples"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::SaveFileAtomic(folder.file(c.name), c.bytes));
    platform::ConsoleCapture console;
    EXPECT_EQ(platform::LoadSound(folder.file(c.name)), nullptr) << c.name;
    EXPECT_TRUE(console.contains(c.line)) << c.name;
  }
  EXPECT_NE(platform::LoadSound(folder.file("tone.wav")), nullptr);
}

// A file too short for the mixer to recognise is refused without leaking the stream it was read
// through (the leak checker runs here, in the sanitizer build).
TEST_F(Sound, TinyUnknownFileIsRefusedWithoutALeak) {
  for (const char* text : {"", "x", "abcde", "RIFF", "RIFF1234WAV"}) {
    const std::string path = folder.file("tiny.wav");
    ASSERT_TRUE(platform::SaveTextAtomic(path, text));
    platform::ConsoleCapture console;
    EXPECT_EQ(platform::LoadSound(path), nullptr) << '"' << text << '"';
    EXPECT_TRUE(console.contains("tiny.wav")) << '"' << text << '"';
  }
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "see the leak report above";
#endif
}

TEST_F(Sound, WithoutAnAudioDeviceEverythingRunsSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  writeSquareWav(folder.file("tone.wav"), 100, 8000);
  platform::ConsoleCapture console;
  auto tone = platform::LoadSound(folder.file("tone.wav"));
  EXPECT_NE(tone, nullptr) << "a sound that exists still loads";
  EXPECT_FALSE(platform::AudioOpen());
  EXPECT_TRUE(console.contains("playing silent"));
  auto channel = platform::AllocChannel();
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(platform::PlaySound(tone, channel), channel);
  EXPECT_NE(platform::PlaySound(tone), nullptr);
  platform::SetChannelVolume(channel, 0.5f);
  platform::PauseChannel(channel);
  platform::ResumeChannel(channel);
  EXPECT_FALSE(ChannelPlaying(channel));
  EXPECT_EQ(platform::LoadSound(folder.file("missing.wav")), nullptr);
}

// ---- Real samples through SDL's disk driver ----

// Plays through the disk driver into a raw file (signed 16-bit stereo) and answers the peak
// sample of what was written.
int peakOfPlay(const std::string& rawPath, const std::function<void()>& play) {
  platform::CloseAudio();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", rawPath.c_str(), 1);
  unsetenv("SDL_DISKAUDIODELAY");  // real-time pace, so the file stays small
  if (!platform::AudioOpen()) return -1;
  play();
  platform::CloseAudio();
  auto bytes = platform::LoadFile(rawPath);
  if (!bytes) return -1;
  int peak = 0;
  for (size_t i = 0; i + 1 < bytes->size(); i += 2) {
    int16_t sample;
    std::memcpy(&sample, bytes->data() + i, 2);
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  return peak;
}

TEST_F(Sound, VolumeAndPauseShapeTheSamplesThatReachTheDevice) {
  writeSquareWav(folder.file("tone.wav"), 150, 8000);
  auto playFor = [&](float volume, bool cue) {
    return [&, volume, cue] {
      auto tone = platform::LoadSound(folder.file("tone.wav"));
      auto channel = platform::AllocChannel();
      platform::SetChannelVolume(channel, volume);
      if (cue)
        platform::CueSound(tone, channel);
      else
        platform::PlaySound(tone, channel);
      within(cue ? 200 : 2000, [&] { return !ChannelPlaying(channel); });
      platform::Delay(50);
    };
  };
  int full = peakOfPlay(folder.file("full.raw"), playFor(1.0f, false));
  if (full < 0) GF_MISSING("no disk audio driver");
  int half = peakOfPlay(folder.file("half.raw"), playFor(0.5f, false));
  int muted = peakOfPlay(folder.file("muted.raw"), playFor(0.0f, false));
  int cued = peakOfPlay(folder.file("cued.raw"), playFor(1.0f, true));
  EXPECT_NEAR(full, 8000, 800);
  EXPECT_NEAR(half, 4000, 400);
  EXPECT_EQ(muted, 0);
  EXPECT_EQ(cued, 0) << "a cued sound is not heard before it is resumed";
}

// The music the asset maker writes into the data folder.
std::string dataOgg() { return (testsupport::DataFolder() / "sfx" / "battletheme.ogg").string(); }

TEST_F(Sound, OggVorbisDecodes) {
  const std::string path = dataOgg();
  GF_REQUIRE_DATA_FILE(path);
  int peak = peakOfPlay(folder.file("ogg.raw"), [&] {
    auto music = platform::LoadSound(path, platform::SOUND_LOOP);
    ASSERT_NE(music, nullptr);
    auto channel = platform::AllocChannel();
    platform::PlaySound(music, channel);
    EXPECT_TRUE(ChannelPlaying(channel));
    platform::Delay(150);
  });
  if (peak < 0) GF_MISSING("no disk audio driver");
  EXPECT_GT(peak, 100) << "decoded Ogg samples reached the device";
}

// ---- Sounds decoded in the background ----

// Music decoded on a worker, played on an allocated channel before its samples are there: the
// channel counts as playing while it waits, and what happened to the channel meanwhile decides
// what reaches the device once the samples arrive.
TEST_F(Sound, ASoundDecodedInTheBackgroundWaitsOnItsChannelUntilItsSamplesArrive) {
  const std::string music = dataOgg();
  GF_REQUIRE_DATA_FILE(music);
  writeSquareWav(folder.file("quiet.wav"), 3000, 500);
  using Channel = std::shared_ptr<platform::TChannel>;
  struct Case {
    const char* what;
    std::function<void(const Channel&, const std::shared_ptr<platform::TSound>&)> meanwhile;
    bool playing;  // ChannelPlaying once the samples are there
    int peak;      // -1: the music's own (loud), else this peak within 10%
  };
  const Case cases[] = {
      {"left alone", [](const Channel&, const auto&) {}, true, -1},
      {"paused", [](const Channel& c, const auto&) { platform::PauseChannel(c); }, false, 0},
      {"paused and resumed",
       [](const Channel& c, const auto&) {
         platform::PauseChannel(c);
         EXPECT_FALSE(ChannelPlaying(c));
         platform::ResumeChannel(c);
       },
       true, -1},
      {"stopped", [](const Channel& c, const auto&) { platform::StopChannel(c); }, false, 0},
      {"given another sound",
       [](const Channel& c, const auto& other) { platform::PlaySound(other, c); }, true, 500},
  };
  for (const Case& c : cases) {
    // A decoding that ends before the case has looked proves nothing: tried again, a few times.
    bool waited = false;
    int peak = -1;
    for (int attempt = 0; attempt < 3 && !waited; ++attempt) {
      peak = peakOfPlay(folder.file("bg.raw"), [&] {
        const auto other = platform::LoadSound(folder.file("quiet.wav"));
        const auto theme = platform::LoadSoundInBackground(music, platform::SOUND_LOOP);
        ASSERT_NE(theme, nullptr);
        const auto channel = platform::AllocChannel();
        EXPECT_EQ(platform::PlaySound(theme, channel), channel);
        EXPECT_TRUE(ChannelPlaying(channel)) << c.what << ": waiting counts as playing";
        c.meanwhile(channel, other);
        waited = !theme->Ready();
        if (!waited) return;
        ASSERT_TRUE(within(20000, [&] { return theme->Ready(); })) << c.what;
        platform::ServiceSounds();
        EXPECT_EQ(ChannelPlaying(channel), c.playing) << c.what;
        platform::Delay(150);
      });
      if (peak < 0) GF_MISSING("no disk audio driver");
    }
    ASSERT_TRUE(waited) << c.what << ": the decoding always ended first";
    if (c.peak < 0)
      EXPECT_GT(peak, 1000) << c.what << ": the music reached the device";
    else
      EXPECT_NEAR(peak, c.peak, c.peak / 10 + 1) << c.what;
  }
}

TEST_F(Sound, ABackgroundSoundOnAFreshChannelIsWaitedForAndAFaultComesOnceItIsFound) {
  writeSquareWav(folder.file("tone.wav"), 3000, 8000);
  ASSERT_TRUE(platform::SaveTextAtomic(folder.file("broken.ogg"), "OggS but not really"));
  platform::ConsoleCapture console;
  EXPECT_EQ(platform::LoadSoundInBackground(folder.file("missing.ogg")), nullptr);
  EXPECT_EQ(console.lines().size(), 1u) << "a missing file is said at once";

  auto tone = platform::LoadSoundInBackground(folder.file("tone.wav"));
  ASSERT_NE(tone, nullptr);
  auto fresh = platform::PlaySound(tone);
  EXPECT_TRUE(tone->Ready()) << "a fresh channel waits for the samples";
  EXPECT_TRUE(ChannelPlaying(fresh));

  auto broken = platform::LoadSoundInBackground(folder.file("broken.ogg"), platform::SOUND_LOOP);
  ASSERT_NE(broken, nullptr) << "the fault is only found by decoding";
  auto channel = platform::AllocChannel();
  platform::PlaySound(broken, channel);
  ASSERT_TRUE(within(5000, [&] {
    platform::ServiceSounds();
    return broken->Ready();
  }));
  platform::ServiceSounds();
  EXPECT_FALSE(ChannelPlaying(channel));
  EXPECT_EQ(console.lines().size(), 2u);
  EXPECT_TRUE(console.contains("[" + folder.file("broken.ogg") + "] could not be decoded"));
  broken->Ready();
  EXPECT_EQ(console.lines().size(), 2u) << "the fault is said once";
}

// A sound let go while it decodes, and a device closed under a decoding, wait for the worker
// (the sanitizers watch for use after free and leaks here).
TEST_F(Sound, BackgroundDecodingsOutlivedByNothingTheyUse) {
  writeSquareWav(folder.file("tone.wav"), 3000, 8000);
  auto dropped = platform::LoadSoundInBackground(folder.file("tone.wav"));
  auto channel = platform::AllocChannel();
  platform::PlaySound(dropped, channel);
  dropped = nullptr;  // the channel's wait keeps it
  platform::StopChannel(channel);
  auto kept = platform::LoadSoundInBackground(folder.file("tone.wav"));
  platform::PlaySound(kept, channel);
  platform::CloseAudio();
  EXPECT_FALSE(ChannelPlaying(channel));
  EXPECT_TRUE(kept->Ready());
  platform::ServiceSounds();
  EXPECT_FALSE(ChannelPlaying(channel)) << "a closed device's channel stays inert";
  auto discarded = platform::LoadSoundInBackground(folder.file("tone.wav"));
  discarded = nullptr;
}

}  // namespace
