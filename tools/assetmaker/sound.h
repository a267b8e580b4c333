// The sound effects and ambience (16-bit mono PCM WAV at 22050 Hz) and the two music loops (Ogg
// Vorbis through libvorbisenc), synthesised from fixed seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetmaker {

struct NamedBytes {
  std::string name;  // file name under sfx/
  std::vector<uint8_t> bytes;
};

constexpr int kSampleRate = 22050;

// WAV file bytes of mono samples in -1..1 (clipped), 16-bit PCM.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate);
// Ogg Vorbis bytes of mono samples, deterministic (fixed stream serial number); empty on failure.
std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int rate);

std::vector<NamedBytes> MakeSoundEffects();  // the nine effects and Ambience1.wav
std::vector<NamedBytes> MakeMusic();         // themetune.ogg and battletheme.ogg

}  // namespace assetmaker
