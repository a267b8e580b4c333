/*
 * Synthesises the game's sound effects and two music loops from seeded noise, oscillators and a
 * small state-variable filter, and encodes them as 16-bit mono WAV or Ogg Vorbis bytes. Each
 * effect builds a float buffer at kSampleRate, shapes it with envelopes, then runs Normalise and
 * Fade. Music is summed into a fixed-length mix buffer by AddTone and AddDrum, which wrap indices
 * modulo the buffer length so tails land at the start and the piece loops. MakeSoundEffects and
 * MakeMusic are the entry points. MakeMusic renders the battle theme on a second thread while the
 * main thread renders the theme tune.
 */
#include "tools/assetmaker/sound.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "tools/assetmaker/noise.h"
#include "tools/assetmaker/dmath.h"

namespace assetmaker {

namespace {

// A float copy of the rate, so that per-sample time and phase maths stays in float.
constexpr float kRate = static_cast<float>(kSampleRate);

using Samples = std::vector<float>;

// The length is truncated to whole samples; every generator sizes its buffer here and indexes only
// within it.
Samples Silence(float seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }

// Scales so the loudest sample reaches `peak` (below full scale: nothing clips).
void Normalise(Samples& s, float peak = 0.89f) {
  // Finds the peak magnitude. A buffer that is empty or all zero leaves m at 0 and is left
  // untouched, which avoids dividing by zero.
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
}

// Short fades at both ends so a one-shot starts and stops without a click.
void Fade(Samples& s, float in = 0.002f, float out = 0.02f) {
  // Sample i of the fade-in is scaled by i/ni, so the first sample becomes 0. The fade-out mirrors
  // this from the end, so the last sample becomes 0. The size checks keep a buffer shorter than
  // the fade in range.
  const size_t ni = static_cast<size_t>(in * kRate), no = static_cast<size_t>(out * kRate);
  for (size_t i = 0; i < ni && i < s.size(); ++i) s[i] *= static_cast<float>(i) / ni;
  for (size_t i = 0; i < no && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / no;
}

// Chamberlin state-variable filter: low, band and high outputs at a cutoff that may change per
// sample.
struct Svf {
  // q is the damping term fed back from band. Smaller values give a sharper, more resonant peak:
  // Cast uses 0.15 and Chop uses 0.06.
  float low = 0, band = 0, q = 0.5f;
  // Returns the band-pass output; low and high are kept in the fields.
  float Step(float in, float cutoff) {
    // The cutoff is capped at 0.22 of the rate, which keeps the coefficient f small enough for
    // this recursion to stay stable.
    const float f = 2 * Sin(kPi * std::min(cutoff, kRate * 0.22f) / kRate);
    // The order matters. low uses the previous band, high uses the new low, and band uses the new
    // high.
    low += f * band;
    const float high = in - low - q * band;
    band += f * high;
    lastHigh = high;
    return band;
  }
  float lastHigh = 0;
};

// Shifts and doubles rng.Real() so the noise centres on zero when Real spans 0 to 1.
float Noise(Rng& rng) { return rng.Real() * 2 - 1; }

Samples Swing() {  // a whoosh: band-passed noise sweeping up and down
  Samples s = Silence(0.32f);
  Rng rng(101);
  Svf f;
  f.q = 0.35f;
  for (size_t i = 0; i < s.size(); ++i) {
    // p runs from 0 to 1 over the sound. The envelope rises and falls as sin(pi p), with a decay
    // on top. The cutoff sweeps 500 Hz, then 3100 Hz at p = 0.5, then back to 500 Hz.
    const float t = i / kRate, p = t / 0.32f;
    const float env = Sin(std::min(1.0f, p) * kPi) * Exp(-p * 1.5f);
    const float cutoff = 500 + 2600 * Sin(p * kPi);
    s[i] = f.Step(Noise(rng), cutoff) * env;
  }
  Normalise(s);
  Fade(s);
  return s;
}

Samples Thud(float pitch, float length, float crunch, uint32_t seed) {  // a hit
  Samples s = Silence(length);
  Rng rng(seed);
  Svf f;
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / kRate;
    // The pitch starts at `pitch` and slides toward half of it. For example, Thud(90, ...) falls
    // from 90 Hz toward 45 Hz within a few tens of milliseconds.
    const float freq = pitch * (0.5f + 0.5f * Exp(-t * 25));
    phase += 2 * kPi * freq / kRate;
    const float body = Sin(phase) * Exp(-t * 9);
    // crunch sets both the noise filter's cutoff (400 Hz at 0, 2200 Hz at 1) and, in the next
    // line, how much noise is mixed in.
    const float noise = f.Step(Noise(rng), 1800 * crunch + 400) * Exp(-t * 28) * 1.6f;
    // Tanh soft-clips the sum, so the hit saturates instead of overshooting before normalising.
    s[i] = Tanh((body + noise * crunch) * 1.5f);
  }
  Normalise(s);
  Fade(s);
  return s;
}

Samples Clang() {  // shield block: inharmonic metal partials
  Samples s = Silence(0.7f);
  Rng rng(103);
  const float partials[] = {523, 1247, 1873, 2661, 3310};
  const float decays[] = {5, 7, 9, 12, 16};
  const float amps[] = {1, 0.7f, 0.5f, 0.35f, 0.25f};
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / kRate;
    float v = 0;
    // Five fixed partials, with higher ones decaying faster, so the tone darkens as it rings.
    for (int k = 0; k < 5; ++k) v += amps[k] * Sin(2 * kPi * partials[k] * t) * Exp(-t * decays[k]);
    // A very short noise burst gives the strike transient.
    v += Noise(rng) * Exp(-t * 60) * 0.8f;
    s[i] = v;
  }
  Normalise(s);
  Fade(s);
  return s;
}

Samples Roll() {  // a tumble: low rustling noise in three bumps
  Samples s = Silence(0.45f);
  Rng rng(104);
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / kRate;
    float env = 0;
    for (int b = 0; b < 3; ++b) {
      // Three Gaussian bumps centred at 0.06, 0.19 and 0.32 s, weighted 1, 0.8 and 0.6.
      const float c = 0.06f + b * 0.13f;
      env += Exp(-Square((t - c) / 0.045f)) * (1 - b * 0.2f);
    }
    // The cutoff rises with the envelope, so each bump is brighter at its peak.
    s[i] = f.Step(Noise(rng), 600 + 300 * env) * env;
    (void)f.low;
  }
  Normalise(s);
  Fade(s);
  return s;
}

Samples Cast() {  // a rising, detuned buzz through a resonant filter, then a zap
  Samples s = Silence(0.85f);
  Rng rng(105);
  Svf f;
  f.q = 0.15f;
  float p1 = 0, p2 = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / kRate, p = t / 0.85f;
    // The pitch rises quadratically from 110 Hz to 440 Hz at the end.
    const float freq = 110 + 330 * p * p;
    // Two phase accumulators in cycles, one detuned by 1.3%. Each fractional part maps to a -1..1
    // sawtooth, and their sum is halved in the next step.
    p1 += freq / kRate;
    p2 += freq * 1.013f / kRate;
    const float saw = (p1 - std::floor(p1)) * 2 - 1 + (p2 - std::floor(p2)) * 2 - 1;
    // An 80 ms linear attack, then a hold until p = 0.7, then a fast exponential release.
    const float env = std::min(1.0f, t / 0.08f) * (p < 0.7f ? 1.0f : Exp(-(p - 0.7f) * 12));
    float v = f.Step(saw * 0.5f, 300 + 3000 * p) * env;
    // From p = 0.62 a decaying noise burst adds the zap over the tail.
    if (p > 0.62f) v += Noise(rng) * Exp(-(p - 0.62f) * 30) * 0.6f;
    s[i] = v;
  }
  Normalise(s);
  Fade(s);
  return s;
}

Samples Chop() {  // blade on wood or stone: a sharp knock with a woody ring
  Samples s = Silence(0.35f);
  Rng rng(106);
  Svf low, mid;
  low.q = 0.1f;
  mid.q = 0.06f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / kRate;
    const float knock = Noise(rng) * Exp(-t * 70);
    // A hollow body resonance under a brighter crack, with a short second bounce.
    const float bounce = t > 0.06f ? Noise(rng) * Exp(-(t - 0.06f) * 120) * 0.35f : 0.0f;
    // The knock excites two resonant band-passes (320 Hz and 760 Hz), plus a decaying 180 Hz sine
    // for the body.
    const float ring = low.Step(knock + bounce, 320) * 2.5f + mid.Step(knock + bounce, 760) * 2.0f +
                       Sin(2 * kPi * 180 * t) * Exp(-t * 22) * 0.5f;
    s[i] = knock * 0.5f + ring;
  }
  Normalise(s);
  Fade(s);
  return s;
}

Samples CutGrass() {  // a quick high rustle: two swishes of bright noise
  Samples s = Silence(0.3f);
  Rng rng(107);
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / kRate;
    // Two swishes centred at 50 ms and 150 ms, the second at 0.7 of the first's level.
    const float env = Exp(-Square((t - 0.05f) / 0.03f)) + 0.7f * Exp(-Square((t - 0.15f) / 0.04f));
    // The band output is discarded; the high-pass output read next gives the bright rustle.
    f.Step(Noise(rng), 4000);
    s[i] = f.lastHigh * env;
  }
  Normalise(s);
  Fade(s);
  return s;
}

Samples Chime() {  // loot swap and harvest: a bell arpeggio
  Samples s = Silence(1.0f);
  const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
  for (int n = 0; n < 4; ++n) {
    // The notes enter 80 ms apart (the fourth at 0.24 s), and each rings on to the end of the
    // buffer.
    const size_t start = static_cast<size_t>(n * 0.08f * kRate);
    for (size_t i = start; i < s.size(); ++i) {
      const float t = (i - start) / kRate;
      // A 3 ms attack avoids a click at each entry. The added partial at 2.76 times the note makes
      // it bell-like.
      const float env = Exp(-t * 5) * std::min(1.0f, t / 0.003f);
      s[i] +=
          (Sin(2 * kPi * notes[n] * t) + 0.4f * Sin(2 * kPi * notes[n] * 2.76f * t) * Exp(-t * 6)) *
          env;
    }
  }
  // The four notes overlap, so this uses a lower peak than the default.
  Normalise(s, 0.8f);
  Fade(s);
  return s;
}

// Wind and distant birds, 12 seconds, made to loop without a seam (the tail is folded over the
// head).
Samples Ambience() {
  const float length = 12.0f;
  // One second more than the loop is rendered; it is folded back over the head below.
  Samples s = Silence(length + 1.0f);
  Rng rng(108);
  Svf f;
  f.q = 0.7f;
  for (size_t i = 0; i < s.size(); ++i) {
    // gust multiplies sines of 2 and 3 cycles per 12 s, so it repeats exactly at the loop length
    // and stays within 0.1..1.
    const float t = i / kRate;
    const float gust =
        0.55f + 0.45f * Sin(2 * kPi * t / length * 2) * Sin(2 * kPi * t / length * 3 + 1);
    // Both the cutoff and the level follow the gust.
    s[i] = f.Step(Noise(rng), 300 + 500 * gust) * (0.35f + 0.65f * gust) * 0.6f;
  }
  // Birds: short chirps of falling whistles.
  for (int b = 0; b < 7; ++b) {
    // Seven birds, about 1.63 s apart. Each gets a random offset and base pitch from rng, drawn
    // after the wind noise.
    const float at = 0.7f + b * 1.63f + rng.Range(0, 0.5f), base = rng.Range(2400, 3600);
    for (int c = 0; c < 3; ++c) {
      // Each bird makes three chirps 0.12 s apart.
      const size_t start = static_cast<size_t>((at + c * 0.12f) * kRate);
      float phase = 0;
      // Each chirp lasts 70 ms and stops at the buffer's end.
      for (size_t i = 0; i < static_cast<size_t>(0.07f * kRate) && start + i < s.size(); ++i) {
        const float t = i / kRate;
        // The frequency falls from 1.2 to 0.92 times base over the chirp, and the sine window that
        // follows shapes its loudness.
        phase += 2 * kPi * base * (1.2f - t * 4) / kRate;
        s[start + i] += Sin(phase) * Sin(kPi * t / 0.07f) * 0.18f;
      }
    }
  }
  // The crossfade blends the extra tail into the head. At i = 0, loop[0] equals s[n], the sample
  // that naturally follows loop[n-1], so the wrap has no seam. By i = fold the head is at full
  // weight.
  const size_t n = static_cast<size_t>(length * kRate);
  Samples loop(s.begin(), s.begin() + static_cast<long>(n));
  const size_t fold = s.size() - n;
  for (size_t i = 0; i < fold; ++i) {
    const float w = static_cast<float>(i) / fold;
    loop[i] = loop[i] * w + s[n + i] * (1 - w);
  }
  // There is no Fade here, since zeroed ends would make the loop dip.
  Normalise(loop, 0.6f);
  return loop;
}

// --- Music -------------------------------------------------------------------------------------

float Midi(int note) { return 440.0f * Pow(2.0f, (note - 69) / 12.0f); }

// A melody step. A rest still advances time in Play.
struct Note {
  int pitch;    // MIDI note, 0 a rest
  float beats;  // length
};

// Adds a voice to the mix buffer (wrapping past the end, so loops are seamless).
void AddTone(Samples& mix, float startSeconds, float seconds, float freq, float gain, int wave,
             float attack, float decay) {
  // The voice runs three decay constants past its nominal length, which keeps the release tail
  // down to about 5% before it is cut.
  const size_t start = static_cast<size_t>(startSeconds * kRate);
  const size_t len = static_cast<size_t>((seconds + decay * 3) * kRate);
  float phase = 0;
  for (size_t i = 0; i < len; ++i) {
    const float t = i / kRate;
    // Vibrato applies only to the square lead: 0.4% depth at 5.5 Hz, faded in over a third of a
    // second.
    const float vib =
        wave == 1 ? 1 + 0.004f * Sin(2 * kPi * 5.5f * t) * std::min(1.0f, t * 3) : 1.0f;
    // Phase is kept in cycles within [0, 1), so it never grows large enough to lose float
    // precision.
    phase += freq * vib / kRate;
    phase -= std::floor(phase);
    float v;
    switch (wave) {
      case 0:
        v = Sin(2 * kPi * phase);
        break;  // sine
      case 1:
        v = phase < 0.5f ? 0.6f : -0.6f;
        break;  // square lead
      case 2:
        v = 1 - 4 * std::fabs(phase - 0.5f);
        break;  // triangle
      default:
        v = Sin(2 * kPi * phase) + 0.3f * Sin(4 * kPi * phase);
        break;  // soft organ
    }
    // A linear attack, then an exponential release once the nominal length has passed.
    float env = std::min(1.0f, t / attack);
    if (t > seconds) env *= Exp(-(t - seconds) / decay);
    // The modulo wrap sends anything past the end to the start of the buffer.
    mix[(start + i) % mix.size()] += v * env * gain;
  }
}

void AddDrum(Samples& mix, float at, int kind, Rng& rng) {
  const size_t start = static_cast<size_t>(at * kRate);
  // Lengths: kick 0.25 s, snare 0.18 s, hat 0.05 s.
  const float len = kind == 0 ? 0.25f : kind == 1 ? 0.18f : 0.05f;
  Svf f;
  float phase = 0;
  for (size_t i = 0; i < static_cast<size_t>(len * kRate); ++i) {
    const float t = i / kRate;
    float v;
    if (kind == 0) {  // kick
      // The kick's pitch sweeps from 170 Hz down to 50 Hz.
      phase += (50 + 120 * Exp(-t * 30)) / kRate;
      v = Sin(2 * kPi * phase) * Exp(-t * 14) * 0.9f;
    } else if (kind == 1) {  // snare
      v = (f.Step(Noise(rng), 2500) * 1.5f + Sin(2 * kPi * 190 * t) * 0.4f) * Exp(-t * 20) * 0.5f;
    } else {  // hat
      f.Step(Noise(rng), 7000);
      // The hat uses the high-pass output of noise, as CutGrass does.
      v = f.lastHigh * Exp(-t * 70) * 0.18f;
    }
    mix[(start + i) % mix.size()] += v;
  }
}

// Plays a melody line from a start time; answers the time it ends.
float Play(Samples& mix, const std::vector<Note>& line, float start, float beat, float gain,
           int wave, float attack, float decay, int transpose = 0) {
  // Each note sounds for 92% of its slot, which leaves a gap between repeated pitches.
  float t = start;
  for (const Note& n : line) {
    if (n.pitch > 0)
      AddTone(mix, t, n.beats * beat * 0.92f, Midi(n.pitch + transpose), gain, wave, attack, decay);
    t += n.beats * beat;
  }
  return t;
}

Samples ThemeTune() {
  // 32 beats of 2/3 s each make 21.3 s. The melody's note lengths also sum to exactly 32 beats.
  const float beat = 60.0f / 90.0f;  // 90 beats a minute, 8 bars of 4: about 21 seconds
  Samples mix = Silence(32 * beat);
  // Am F C G Am F G E
  const int roots[8] = {57, 53, 48, 55, 57, 53, 55, 52};
  const int chords[8][3] = {{69, 72, 76}, {65, 69, 72}, {64, 67, 72}, {62, 67, 71},
                            {69, 72, 76}, {65, 69, 72}, {62, 67, 71}, {64, 68, 71}};
  const std::vector<Note> melody = {
      {76, 1},    {72, 0.5f}, {74, 0.5f}, {76, 1},    {81, 1},    {79, 1.5f}, {77, 0.5f},
      {76, 1},    {72, 1},    {74, 1},    {76, 0.5f}, {74, 0.5f}, {72, 1},    {67, 1},
      {71, 1.5f}, {72, 0.5f}, {74, 2},    {76, 1},    {72, 0.5f}, {74, 0.5f}, {76, 1},
      {81, 1},    {84, 1.5f}, {83, 0.5f}, {81, 1},    {77, 1},    {79, 1},    {77, 0.5f},
      {76, 0.5f}, {74, 1},    {71, 1},    {71, 1},    {74, 0.5f}, {72, 0.5f}, {71, 2},
  };
  Play(mix, melody, 0, beat, 0.16f, 1, 0.02f, 0.12f);
  for (int bar = 0; bar < 8; ++bar) {
    const float t0 = bar * 4 * beat;
    // Triangle bass an octave below the root, on beats 1 and 3.
    AddTone(mix, t0, 1.8f * beat, Midi(roots[bar] - 12), 0.35f, 2, 0.01f, 0.2f);
    AddTone(mix, t0 + 2 * beat, 1.8f * beat, Midi(roots[bar] - 12), 0.3f, 2, 0.01f, 0.2f);
    // An organ pad holds each chord tone an octave down for almost the whole bar, with a slow 0.3
    // s attack.
    for (int k = 0; k < 3; ++k)
      AddTone(mix, t0, 3.9f * beat, Midi(chords[bar][k] - 12), 0.07f, 3, 0.3f, 0.4f);
    // A plucked arpeggio in eighths.
    for (int e = 0; e < 8; ++e) {
      // The first four eighths sit an octave below the chord and the last four at chord pitch. Bar
      // 0 gives MIDI notes 57, 60, 64, 57, 72, 76, 69, 72.
      const int note = chords[bar][e % 3] + (e >= 4 ? 12 : 0) - 12;
      // A 50 ms tone with a 0.25 s decay sounds as a pluck.
      AddTone(mix, t0 + e * beat / 2, 0.05f, Midi(note), 0.08f, 0, 0.003f, 0.25f);
    }
  }
  Normalise(mix, 0.85f);
  return mix;
}

Samples BattleTheme() {
  const float beat = 60.0f / 150.0f;  // 150 beats a minute, 16 bars of 4: about 26 seconds
  // 64 beats of 0.4 s each make 25.6 s.
  Samples mix = Silence(64 * beat);
  Rng rng(201);
  const int roots[4] = {50, 46, 48, 45};  // Dm Bb C A
  const std::vector<Note> riffs[4] = {
      {{74, .5f}, {74, .5f}, {77, .5f}, {74, .5f}, {81, .5f}, {74, .5f}, {77, .5f}, {76, .5f}},
      {{74, .5f}, {74, .5f}, {77, .5f}, {74, .5f}, {82, .5f}, {74, .5f}, {77, .5f}, {74, .5f}},
      {{76, .5f}, {76, .5f}, {79, .5f}, {76, .5f}, {84, .5f}, {76, .5f}, {79, .5f}, {76, .5f}},
      {{73, .5f}, {76, .5f}, {81, .5f}, {76, .5f}, {73, .5f}, {76, .5f}, {69, .5f}, {73, .5f}},
  };
  const std::vector<Note> longLines[4] = {
      {{81, 2}, {77, 1}, {74, 1}},
      {{77, 2}, {74, 1}, {70, 1}},
      {{79, 2}, {76, 1}, {72, 1}},
      {{76, 2}, {73, 1}, {69, 1}},
  };
  for (int bar = 0; bar < 16; ++bar) {
    const float t0 = bar * 4 * beat;
    // The chord and line pattern cycle every four bars.
    const int c = bar % 4;
    // Bars 0 to 7 play eighth-note riffs, and bars 8 to 15 play long lines. Both kinds fill
    // exactly 4 beats.
    if (bar < 8)
      Play(mix, riffs[c], t0, beat, 0.11f, 1, 0.005f, 0.05f);
    else
      Play(mix, longLines[c], t0, beat, 0.15f, 1, 0.02f, 0.1f, bar >= 12 ? 0 : -12 + 12);
    // Eighth-note triangle bass on the root, an octave down.
    for (int e = 0; e < 8; ++e)
      AddTone(mix, t0 + e * beat / 2, beat * 0.4f, Midi(roots[c] - 12), 0.28f, 2, 0.005f, 0.05f);
    // Kick on beats 1 and 3, snare on 2 and 4, and a hat on every beat and off-beat.
    for (int b = 0; b < 4; ++b) {
      AddDrum(mix, t0 + b * beat, b % 2 == 0 ? 0 : 1, rng);
      AddDrum(mix, t0 + b * beat + beat / 2, 2, rng);
      AddDrum(mix, t0 + b * beat, 2, rng);
    }
    // Odd bars add a kick on the off-beat of beat 4.
    if (bar % 2 == 1) AddDrum(mix, t0 + 3.5f * beat, 0, rng);
  }
  // The drum hits' peaks would set the level: round them off so the tune itself is loud enough.
  Normalise(mix, 1.0f);
  // tanh(2v) compresses peaks more than quiet parts. A value of 1 becomes 0.96, while 0.25 becomes
  // 0.46.
  for (float& v : mix) v = Tanh(2.0f * v);
  Normalise(mix, 0.7f);  // lower than the theme: lossy coding overshoots dense peaks
  return mix;
}

}  // namespace

// Builds a canonical 44-byte RIFF/WAVE header, then one little-endian 16-bit PCM sample per input
// value.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate) {
  std::vector<uint8_t> out;
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&out](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.reserve(44 + dataBytes);
  tag("RIFF");
  // The RIFF chunk size counts everything after its own 8 header bytes: 36 header bytes plus the
  // data.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  // Byte rate (rate × 2) and then block align (2) for mono 16-bit, followed by bits per sample.
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float v : samples) {
    const float c = std::clamp(v, -1.0f, 1.0f);
    // Input is clamped to [-1, 1], scaled and rounded, then cast through int16 so negative values
    // keep their two's-complement bits.
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return out;
}

// Returns an empty vector if the VBR encoder (quality 0.4) cannot be set up for this rate.
std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int rate) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x476C6D66);  // fixed serial number: the same input gives the same bytes
  ogg_packet header, comments, codebooks;
  // The three Vorbis header packets go in first and are flushed, so that audio begins on a fresh
  // page.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  auto append = [&out](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  while (ogg_stream_flush(&os, &page) != 0) append(page);

  // Pulls every completed block through analysis and bitrate management, and writes pages as they
  // fill.
  auto drain = [&]() {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) append(page);
      }
    }
  };
  constexpr size_t kChunk = 4096;
  // Feeds the samples in 4096-sample chunks, clamped, draining after each chunk so pages are
  // emitted as they fill.
  for (size_t pos = 0; pos < samples.size(); pos += kChunk) {
    const size_t n = std::min(kChunk, samples.size() - pos);
    float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[pos + i], -1.0f, 1.0f);
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    drain();
  }
  // Writing zero samples marks end of stream, so the final blocks and the end-of-stream packet
  // come out. The flush that follows emits the last partial page.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &page) != 0) append(page);

  // The encoder state is released in the reverse order of initialisation.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::vector<NamedBytes> MakeSoundEffects() {
  std::vector<NamedBytes> out;
  // All effects are emitted as WAV at the shared sample rate.
  out.push_back({"HeavyAttack1.wav", EncodeWav(Swing(), kSampleRate)});
  out.push_back({"HeavyImpact1.wav", EncodeWav(Thud(90, 0.35f, 0.6f, 102), kSampleRate)});
  out.push_back({"HeavyImpactPlayer1.wav", EncodeWav(Thud(140, 0.4f, 1.0f, 109), kSampleRate)});
  out.push_back({"ShieldImpact1.wav", EncodeWav(Clang(), kSampleRate)});
  out.push_back({"Roll1.wav", EncodeWav(Roll(), kSampleRate)});
  out.push_back({"castnegativebeam.wav", EncodeWav(Cast(), kSampleRate)});
  out.push_back({"cuttree.wav", EncodeWav(Chop(), kSampleRate)});
  out.push_back({"cutgrass.wav", EncodeWav(CutGrass(), kSampleRate)});
  out.push_back({"heal.wav", EncodeWav(Chime(), kSampleRate)});
  out.push_back({"Ambience1.wav", EncodeWav(Ambience(), kSampleRate)});
  return out;
}

std::vector<NamedBytes> MakeMusic() {
  // out is sized before the thread starts, so out[1] stays valid. The thread writes only out[1]
  // and the main thread only out[0], and join completes before out is returned.
  std::vector<NamedBytes> out{{"themetune.ogg", {}}, {"battletheme.ogg", {}}};
  // The two pieces are independent; encode them side by side.
  std::thread battle([&out] { out[1].bytes = EncodeOgg(BattleTheme(), kSampleRate); });
  out[0].bytes = EncodeOgg(ThemeTune(), kSampleRate);
  battle.join();
  return out;
}

}  // namespace assetmaker
