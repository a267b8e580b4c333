// Deterministic random numbers and noise for the asset maker: the same seed always gives the same
// art, on every machine and build type (integer hashing only; no library generator).
#pragma once

#include <cmath>
#include <cstdint>

namespace assetmaker {

// 32-bit integer hash of a few values (a lowbias32-style mixer).
inline uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0) {
  uint32_t h = a * 0x9E3779B9u ^ (b + 0x7F4A7C15u) * 0x85EBCA6Bu ^ (c + 0x165667B1u) * 0xC2B2AE35u ^
               (d + 0x27D4EB2Fu) * 0x2545F491u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Hash as a real in [0, 1).
inline float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0) {
  return static_cast<float>(Hash(a, b, c, d) >> 8) / 16777216.0f;
}

// A small sequential generator (splitmix32) for scattering things.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    uint32_t z = (state_ += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
  }
  float Real() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Real(); }
  int Int(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
  }  // both included

 private:
  uint32_t state_;
};

// Smooth value noise in [0, 1) at (x, y) with lattice period `period` (so it tiles when the
// picture side is a multiple of the period times the cell size).
inline float ValueNoise(float x, float y, uint32_t seed, int period = 1 << 20) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto at = [&](int i, int j) {
    const int pi = ((i % period) + period) % period, pj = ((j % period) + period) % period;
    return Hash01(static_cast<uint32_t>(pi), static_cast<uint32_t>(pj), seed);
  };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// Two octaves of value noise, period in cells of the first octave.
inline float Fractal(float x, float y, uint32_t seed, int period = 1 << 20) {
  return (ValueNoise(x, y, seed, period) * 2 + ValueNoise(x * 2, y * 2, seed + 1, period * 2)) / 3;
}

}  // namespace assetmaker
