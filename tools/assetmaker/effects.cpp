// Spells, arrows, hit flashes, sparkles, the casting cylinder, glows, shadows and the portal
// marker.
#include "tools/assetmaker/effects.h"

#include <algorithm>
#include <cmath>

#include "tools/assetmaker/noise.h"
#include "tools/assetmaker/dmath.h"

namespace assetmaker {

namespace {

// Sets a glowing pixel: colour c at intensity v (0-1) as alpha, keeping the stronger of what is
// already there.
void Glow(Canvas& c, int x, int y, Rgba col, float v) {
  if (v <= 0.02f || !c.Inside(x, y)) return;
  const int a = static_cast<int>(std::min(1.0f, v) * 255);
  if (c.Get(x, y).a >= a) return;
  c.Set(x, y, WithAlpha(col.r, col.g, col.b, a));
}

// Colour ramp from rim colour to white-hot core by t in 0-1.
Rgba Hot(Rgba rim, float t) {
  return Mix(rim, WithAlpha(255, 255, 255, 255), std::clamp(t, 0.0f, 1.0f));
}

Canvas NegativeBeam() {
  Canvas sheet(64, 64);
  const Rgba purple = WithAlpha(150, 60, 230, 255);
  for (int i = 0; i < 16; ++i) {
    const float a = Rad(90 + 22.5f * i);
    const float dx = Sin(a), dy = -Cos(a);
    const int ox = (i % 4) * 16, oy = (i / 4) * 16;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const float rx = x + 0.5f - 8, ry = y + 0.5f - 8;
        const float u = rx * dx + ry * dy, w = rx * -dy + ry * dx;
        // A bolt with a bright head and a tapering tail.
        if (u < -7 || u > 6) continue;
        const float width = u > 3 ? 2.6f * (6 - u) / 3 : 2.6f * (0.45f + 0.55f * (u + 7) / 10);
        const float wobble = 0.6f * Sin(u * 1.7f + i);
        const float d = std::fabs(w - wobble * 0.5f);
        if (d > width) continue;
        const float core = 1 - d / width;
        Glow(sheet, ox + x, oy + y, Hot(purple, core * core * 1.2f), 0.35f + 0.75f * core);
      }
  }
  return sheet;
}

Canvas NegativeBall() {
  Canvas sheet(32, 32);
  for (int f = 0; f < 4; ++f) {
    const int ox = (f % 2) * 16, oy = (f / 2) * 16;
    const float spin = Rad(f * 22.5f);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const float rx = x + 0.5f - 8, ry = y + 0.5f - 8;
        const float r = Hypot(rx, ry), ang = Atan2(ry, rx) + spin;
        // Cross-shaped rays around a dark-hearted orb.
        const float ray = Pow(std::fabs(Cos(2 * ang)), 12.0f) * std::max(0.0f, 1 - r / 7.5f);
        const float orb = std::max(0.0f, 1 - r / 4.5f);
        float v = std::max(ray * 1.2f, orb > 0 ? 0.55f + orb * 0.5f : 0.0f);
        Rgba col = r < 2.0f ? WithAlpha(70, 10, 110, 255)
                            : Hot(WithAlpha(160, 70, 240, 255), (1 - r / 4.5f) * 0.8f + ray * 0.6f);
        if (r < 2.0f) v = 1;
        Glow(sheet, ox + x, oy + y, col, v);
      }
  }
  return sheet;
}

Canvas Arrow() {
  Canvas sheet(32, 32);
  Canvas right(16, 16);
  const Rgba shaft = Opaque(150, 108, 60), head = Opaque(200, 206, 216),
             fletch = Opaque(230, 230, 220), red = Opaque(200, 50, 40);
  right.Line(2, 8, 12, 8, 1, shaft);
  right.FillPolygon({11, 6.5f, 15, 8, 11, 9.5f}, head);
  right.Line(1, 6.6f, 4, 7.6f, 1, fletch);
  right.Line(1, 9.4f, 4, 8.4f, 1, fletch);
  right.Set(3, 8, red);
  right.Outline(Opaque(30, 24, 30));
  // 0 right, 1 down, 2 up, 3 left.
  const Canvas down = right.Rotated(90, 8, 8), up = right.Rotated(-90, 8, 8),
               left = right.MirroredX();
  sheet.Paste(right, 0, 0);
  sheet.Paste(down, 16, 0);
  sheet.Paste(up, 0, 16);
  sheet.Paste(left, 16, 16);
  sheet.ClearTransparent();
  return sheet;
}

void Star(Canvas& c, int ox, int oy, float s, Rgba col, float strength);

Canvas Impacts() {
  Canvas sheet(128, 128);
  const Rgba colours[4] = {WithAlpha(255, 214, 60, 255), WithAlpha(240, 60, 40, 255),
                           WithAlpha(70, 140, 255, 255), WithAlpha(240, 244, 255, 255)};
  for (int kind = 0; kind < 4; ++kind)
    for (int t = 0; t < 6; ++t) {
      const int ox = t * 16, oy = kind * 16;
      const float radius = 1.5f + t * 1.2f, fade = 1 - t / 6.5f;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const float rx = x + 0.5f - 8, ry = y + 0.5f - 8;
          const float r = Hypot(rx, ry), ang = Atan2(ry, rx);
          // A ring that grows and thins, eight rays, a hot centre early on.
          const float ring = std::max(0.0f, 1 - std::fabs(r - radius) / (1.6f - t * 0.15f));
          const float rays = Pow(std::fabs(Cos(4 * ang + kind)), 10.0f) *
                             std::max(0.0f, 1 - std::fabs(r - radius * 0.8f) / 3.0f);
          const float centre = t < 2 ? std::max(0.0f, 1 - r / (3.5f - t)) : 0.0f;
          const float v = std::max({ring, rays * 0.9f, centre}) * fade;
          Glow(sheet, ox + x, oy + y, Hot(colours[kind], centre + ring * 0.3f), v);
        }
      // The first frames flash a star over the ring.
      if (t < 3) Star(sheet, ox, oy, 7.5f - t * 1.5f, colours[kind], 1.0f - t * 0.2f);
    }
  return sheet;
}

// A four-pointed star of size s (pixels) at the centre of the frame at (ox, oy).
void Star(Canvas& c, int ox, int oy, float s, Rgba col, float strength) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Distances from the middle two rows and columns, so the arms are two pixels thick.
      const float rx = std::max(0.0f, std::fabs(x + 0.5f - 8) - 0.5f),
                  ry = std::max(0.0f, std::fabs(y + 0.5f - 8) - 0.5f);
      const float arm = std::max(0.0f, 1 - (rx * ry) / (s * 0.25f) - (rx + ry) / (s * 1.1f));
      const float core = std::max(0.0f, 1 - Hypot(rx, ry) / (s * 0.4f));
      Glow(c, ox + x, oy + y, Hot(col, core), std::max(arm, core) * strength);
    }
}

Canvas Sparkles() {
  Canvas sheet(128, 128);
  auto at = [](int frame, int& ox, int& oy) {
    ox = (frame % 8) * 16;
    oy = (frame / 8) * 16;
  };
  int ox, oy;
  // 0-3 negative: purple stars, large to small.
  for (int i = 0; i < 4; ++i) {
    at(i, ox, oy);
    Star(sheet, ox, oy, 7.0f - i * 1.4f, WithAlpha(170, 70, 240, 255), 1);
  }
  // 4-7 healing: green-gold plus signs, growing then fading.
  for (int i = 0; i < 4; ++i) {
    at(4 + i, ox, oy);
    const float s = 2 + i, fade = i < 3 ? 1.0f : 0.6f;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const float rx = std::fabs(x + 0.5f - 8), ry = std::fabs(y + 0.5f - 8);
        const bool plus = (rx < 1.1f && ry < s) || (ry < 1.1f && rx < s);
        const bool halo = !plus && ((rx < 2.1f && ry < s + 1) || (ry < 2.1f && rx < s + 1));
        if (plus)
          Glow(sheet, ox + x, oy + y, WithAlpha(190, 255, 150, 255), fade);
        else if (halo)
          Glow(sheet, ox + x, oy + y, WithAlpha(60, 200, 80, 255), 0.55f * fade);
      }
  }
  // Physical sparks in four colours: frames 9-11, 17-19, 25-27, 33-35.
  const Rgba sparks[4] = {WithAlpha(255, 200, 60, 255), WithAlpha(255, 90, 50, 255),
                          WithAlpha(90, 160, 255, 255), WithAlpha(240, 240, 255, 255)};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 3; ++i) {
      at(9 + 8 * k + i, ox, oy);
      Star(sheet, ox, oy, 6.0f - i * 1.5f, sparks[k], 1 - i * 0.15f);
    }
  // 12-15 running dust and 20-23 landing dust: soft puffs that grow and fade.
  for (int wide = 0; wide < 2; ++wide)
    for (int i = 0; i < 4; ++i) {
      at((wide ? 20 : 12) + i, ox, oy);
      const float rx = 2.5f + i * 1.1f + wide * 2.0f, ry = 2.0f + i * 0.8f - wide * 0.3f;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const float dx = (x + 0.5f - 8) / rx, dy = (y + 0.5f - 10 + (wide ? 0 : i * 0.5f)) / ry;
          const float d = dx * dx + dy * dy;
          const float lump =
              0.85f + 0.3f * Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 77u + i);
          const float v = std::max(0.0f, 1 - d) * lump * (0.85f - i * 0.17f);
          Glow(sheet, ox + x, oy + y, WithAlpha(190, 170, 140, 255), v);
        }
    }
  return sheet;
}

Canvas MagicCylinders() {
  Canvas sheet(32, 32);
  for (int f = 0; f < 4; ++f) {
    const int ox = (f % 2) * 16, oy = (f / 2) * 16;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Streaks that wrap across the frame's width (it repeats round the cylinder) and drift.
        const float phase = (x + f * 4) * 2 * kPi / 16;
        const float streak = 0.5f + 0.5f * Sin(phase + Sin((y + f * 3) * 0.6f));
        // Strongest low down, fading out toward the top and the very bottom edge.
        const float height = (y + 0.5f) / 16.0f;
        const float body =
            std::min(1.0f, (15 - y) / 2.0f) * (0.25f + 0.75f * height) * std::min(1.0f, y / 2.0f);
        const float v = (0.25f + 0.75f * Pow(streak, 3.0f)) * body;
        Glow(sheet, ox + x, oy + y, Hot(WithAlpha(130, 60, 230, 255), Pow(streak, 6.0f) * 0.7f), v);
      }
  }
  return sheet;
}

// White-to-black radial fall-off on black (masked: black is transparent; drawn additively).
Canvas Aura(float radius, float power) {
  Canvas c(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float r = Hypot(x + 0.5f - 64, y + 0.5f - 64);
      const float v = Pow(std::max(0.0f, 1 - r / radius), power);
      const int g = static_cast<int>(v * 255);
      if (g > 0) c.Set(x, y, Opaque(g, g, g));
    }
  return c;
}

constexpr float kShadowY = 29.0f;  // the feet's row in a 32-pixel creature frame

Canvas Shadows() {
  // Nine cells of 32 by 32; the game uses cell 4 (open ground and sea) and cell 5 (over a pit and
  // indoors). Dark grey, dithered toward the rim so it reads as a soft shadow once masked. The
  // shadow sprite is centred where the body sprite is, so the ellipse sits at the feet: the
  // bottom of the cell.
  Canvas sheet(96, 96);
  for (int cell = 0; cell < 9; ++cell) {
    const int ox = (cell % 3) * 32, oy = (cell / 3) * 32;
    const float rx = cell == 4   ? 8.5f
                     : cell == 5 ? 7.0f
                                 : 6.0f + (cell % 4) * 1.5f,
                ry = std::min(2.8f, rx * 0.36f);
    const Rgba tone = cell == 5 ? Opaque(58, 56, 64) : Opaque(40, 38, 46);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const float dx = (x + 0.5f - 16) / rx, dy = (y + 0.5f - kShadowY) / ry;
        const float d = dx * dx + dy * dy;
        if (d > 1) continue;
        if (d > 0.55f && (x + y) % 2) continue;
        sheet.Set(ox + x, oy + y, tone);
      }
  }
  return sheet;
}

Canvas Blank() {
  Canvas sheet(64, 32);
  // Frame 0: a swirling ring that marks a portal in edit mode; frame 1 stays empty.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float rx = x + 0.5f - 16, ry = (y + 0.5f - 16) * 1.15f;
      const float r = Hypot(rx, ry), ang = Atan2(ry, rx);
      const float ring = std::max(0.0f, 1 - std::fabs(r - 11) / 2.5f);
      const float swirl = 0.5f + 0.5f * Sin(ang * 3 + r * 0.6f);
      const float inner = r < 9 ? 0.25f + 0.35f * swirl * (r / 9) : 0.0f;
      const float v = std::max(ring * (0.6f + 0.4f * swirl), inner);
      Glow(sheet, x, y, Hot(WithAlpha(60, 200, 230, 255), ring * swirl * 0.7f), v);
    }
  return sheet;
}

}  // namespace

std::vector<NamedCanvas> MakeEffectSheets() {
  std::vector<NamedCanvas> out;
  out.push_back({"NegativeBeam", NegativeBeam()});
  out.push_back({"NegativeBall", NegativeBall()});
  out.push_back({"Arrow", Arrow()});
  out.push_back({"Impacts", Impacts()});
  out.push_back({"Sparkles", Sparkles()});
  out.push_back({"MagicCylinders", MagicCylinders()});
  out.push_back({"Aura", Aura(64, 2.0f)});
  out.push_back({"AuraInner", Aura(36, 2.5f)});
  out.push_back({"shadow1", Shadows()});
  out.push_back({"Blank", Blank()});
  return out;
}

}  // namespace assetmaker
