// Test helper shared by every suite: WAV files written byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace testfiles {

// A mono 16-bit 44.1 kHz WAV file: a square wave of the given amplitude and length.
inline void writeSquareWav(const std::string& path, int milliseconds, int amplitude) {
  const int rate = 44100, samples = rate * milliseconds / 1000;
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint32_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  u32(36 + samples * 2);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(samples * 2);
  for (int i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>((i / 50) % 2 ? amplitude : -amplitude)));
  ASSERT_TRUE(platform::SaveFileAtomic(path, out));
}

}  // namespace testfiles
