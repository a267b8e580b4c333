// Trees, props, pots, plants, the mud patch, the lever and the torch.
#include "tools/assetmaker/scenery.h"

#include <algorithm>
#include <cmath>

#include "tools/assetmaker/noise.h"
#include "tools/assetmaker/dmath.h"

namespace assetmaker {

namespace {

const Rgba kInk = Opaque(22, 24, 22);  // outlines: dark, never pure black (the sheets are masked)

// A shaded ball of foliage or stone: light from the upper left, four tones, textured by noise.
void ShadedBall(Canvas& c, float cx, float cy, float rx, float ry, Rgba base, uint32_t seed,
                float texture = 0.25f) {
  // Scans the bounding box grown by one pixel; dx and dy are normalised to the radii, so d2 <= 1
  // selects the ellipse.
  for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
    for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      const float d2 = dx * dx + dy * dy;
      if (d2 > 1) continue;
      const float nz = std::sqrt(1 - d2);
      // Lambert-style light on the sphere normal (dx, dy, nz), with the light toward the upper
      // left and the viewer. At the centre (nz = 1) this gives 0.58.
      const float light = std::max(0.0f, -0.55f * dx - 0.6f * dy + 0.58f * nz);
      // Grain is sampled on 2 by 2 pixel blocks, so the texture is coarser than single pixels.
      const float grain =
          Hash01(static_cast<uint32_t>(x / 2), static_cast<uint32_t>(y / 2), seed) - 0.5f;
      float v = 0.55f + 0.6f * light + texture * grain;
      // For example, v = 0.9 gives floor(3.6) / 4 + 0.12 = 0.87. Every v inside one quarter step
      // maps to the same tone.
      v = std::floor(v * 4) / 4 + 0.12f;  // a few flat tones read better than smooth shading
      c.Set(x, y, Shade(base, std::clamp(v, 0.4f, 1.35f)));
    }
}

// Tapers from half-width w1 at top to w0 at bottom and shades each row lighter on the left.
void Trunk(Canvas& c, float x, float bottom, float top, float w0, float w1, Rgba bark,
           uint32_t seed) {
  for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y) {
    // t runs from 0 at the top row to 1 at the bottom. The max guards against a division by zero
    // when top equals bottom.
    const float t = (y - top) / std::max(1.0f, bottom - top);
    const float hw = w1 + (w0 - w1) * t;
    for (int px = static_cast<int>(x - hw); px <= static_cast<int>(x + hw); ++px) {
      // u goes from about 0 at the left edge to 1 at the right, so v falls from 1.2 to 0.7 across
      // the trunk.
      const float u = (px + 0.5f - (x - hw)) / (2 * hw);
      float v = 0.7f + 0.5f * (1 - u);
      // Runs of three rows share one hash per column, which gives short vertical bark streaks
      // darkened to 75%.
      if (Hash01(static_cast<uint32_t>(px), static_cast<uint32_t>(y / 3), seed) < 0.18f) v *= 0.75f;
      c.Set(px, y, Shade(bark, v));
    }
  }
  // Roots.
  c.Line(x - w0, bottom, x - w0 - 3, bottom + 1, 2, Shade(bark, 0.8f));
  c.Line(x + w0, bottom, x + w0 + 3, bottom + 1, 2, Shade(bark, 0.7f));
}

// Draws one limb, then two children from its tip. A call at depth d draws 2^(d+1) - 1 segments, so
// depth 3 gives 15.
void Branch(Canvas& c, float x, float y, float angle, float len, float width, int depth, Rgba bark,
            Rng& rng) {
  // The angle is in degrees clockwise from straight up. y grows downward, so the tip is at y - cos
  // * len.
  const float a = Rad(angle);
  const float ex = x + Sin(a) * len, ey = y - Cos(a) * len;
  c.Line(x, y, ex, ey, width, bark);
  if (depth <= 0) return;
  const int kids = 2;
  for (int i = 0; i < kids; ++i) {
    // One child bends left and one right by 18 to 38 degrees. Each is 60 to 80% as long and 65% as
    // wide, never under 1 pixel.
    const float spread = rng.Range(18, 38) * (i == 0 ? -1.0f : 1.0f);
    // The recursion shares one Rng, so the order of these calls decides every later random draw
    // and therefore the tree's shape.
    Branch(c, ex, ey, angle + spread, len * rng.Range(0.6f, 0.8f), std::max(1.0f, width * 0.65f),
           depth - 1, bark, rng);
  }
}

// Foliage is 16 shaded balls scattered around (64, 50) above a trunk with two short side limbs,
// then outlined.
Canvas Oak(uint32_t seed, Rgba leaf, Rgba bark, float size) {
  Canvas c(128, 128);
  Rng rng(seed);
  Trunk(c, 64, 124, 70, 7, 4.5f, bark, seed);
  c.Line(64, 86, 48, 70, 3, bark);
  c.Line(64, 80, 80, 66, 3, bark);
  // Clusters from the back (top) to the front (bottom).
  struct Blob {
    float x, y, r;
  };
  std::vector<Blob> blobs;
  for (int i = 0; i < 16; ++i) {
    // The square root of a uniform draw spreads the centres evenly over the disc's area instead of
    // crowding them at its middle.
    const float a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Range(0, 1)) * 30 * size;
    // The disc is stretched 1.25 times sideways and squashed to 0.8 vertically, which gives a wide
    // crown.
    blobs.push_back({64 + Cos(a) * d * 1.25f, 50 + Sin(a) * d * 0.8f, rng.Range(13, 19) * size});
  }
  // Sorting by y paints upper clusters first, so lower ones overlap them and read as nearer.
  std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.y < b.y; });
  for (size_t i = 0; i < blobs.size(); ++i)
    ShadedBall(c, blobs[i].x, blobs[i].y, blobs[i].r, blobs[i].r * 0.9f, leaf,
               seed + static_cast<uint32_t>(i));
  c.Outline(kInk);
  return c;
}

// Five triangular tiers stacked down the trunk, each wider than the one above, shaded lighter on
// the left and near its tip.
Canvas Pine(uint32_t seed, Rgba leaf, Rgba bark, float size) {
  Canvas c(128, 128);
  Trunk(c, 64, 124, 96, 5, 4, bark, seed);
  const int tiers = 5;
  for (int t = 0; t < tiers; ++t) {
    // At size 1 the tier tops are 8, 25, 42, 59 and 76, each 34 pixels tall, so tiers overlap. A
    // smaller size shifts every tier down by (1 - size) * 40, for example 6 pixels at 0.85, so the
    // crown stays on the trunk.
    const float top = 8 + t * 17 * size + (1 - size) * 40, bottom = top + 34 * size;
    const float half = (14 + t * 7) * size;
    for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y) {
      const float f = (y - top) / (bottom - top);
      // The half-width grows linearly from 0 at the tier top to `half` at its bottom, which makes
      // the triangle.
      const float hw = half * f;
      for (int x = static_cast<int>(64 - hw); x <= static_cast<int>(64 + hw); ++x) {
        const float u = (x + 0.5f - 64) / std::max(1.0f, hw);
        float v = 0.95f - 0.35f * u + 0.2f * (1 - f);
        // Drooping branch edges: jagged bottom line of each tier.
        if (f > 0.85f &&
            Hash01(static_cast<uint32_t>(x / 3), static_cast<uint32_t>(t), seed) < 0.5f)
          continue;
        if (Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 5) < 0.12f) v *= 0.8f;
        v = std::floor(v * 4) / 4 + 0.1f;
        c.Set(x, y, Shade(leaf, v));
      }
    }
  }
  c.Outline(kInk);
  return c;
}

// A bare trunk with three recursive branches of depth 3, 2 and 2 from heights 64, 80 and 88.
// Branch draws on its random choices, so the seed varies the shape.
Canvas DeadTree(uint32_t seed) {
  Canvas c(128, 128);
  Rng rng(seed);
  const Rgba bark = Opaque(104, 86, 74);
  Trunk(c, 64, 124, 60, 6, 3, bark, seed);
  Branch(c, 64, 64, -10, 26, 4, 3, bark, rng);
  Branch(c, 64, 80, 40, 20, 3, 2, bark, rng);
  Branch(c, 64, 88, -50, 16, 3, 2, bark, rng);
  c.Outline(kInk);
  return c;
}

// Three overlapping stone balls, drawn largest first, with random cracks and a moss patch.
Canvas Boulders(uint32_t seed, Rgba stone) {
  Canvas c(128, 128);
  Rng rng(seed);
  ShadedBall(c, 56, 96, 34, 26, stone, seed, 0.35f);
  ShadedBall(c, 86, 106, 22, 17, Shade(stone, 0.95f), seed + 1, 0.35f);
  ShadedBall(c, 38, 110, 16, 12, Shade(stone, 1.05f), seed + 2, 0.35f);
  // Cracks and moss.
  for (int i = 0; i < 4; ++i) {
    const float x = rng.Range(36, 80), y = rng.Range(80, 110);
    c.Line(x, y, x + rng.Range(-6, 6), y + rng.Range(3, 8), 1, Shade(stone, 0.55f));
  }
  // Moss only replaces painted pixels (non-zero alpha), so it never spills onto the transparent
  // background.
  for (int y = 70; y < 90; ++y)
    for (int x = 30; x < 80; ++x)
      if (c.Get(x, y).a &&
          Hash01(static_cast<uint32_t>(x / 2), static_cast<uint32_t>(y / 2), seed) < 0.25f)
        c.Set(x, y, Opaque(86, 130, 60));
  c.Outline(kInk);
  return c;
}

// A trunk curved by a sine, drawn as 61 shrinking circles, with seven fronds fanned from its top
// and two coconuts.
Canvas Palm(uint32_t seed) {
  Canvas c(128, 128);
  const Rgba bark = Opaque(150, 118, 76), leaf = Opaque(70, 150, 60);
  // A curved, ringed trunk.
  for (int i = 0; i <= 60; ++i) {
    const float t = i / 60.0f;
    const float x = 64 + 10 * Sin(t * 1.6f), y = 124 - t * 82;
    // Two of every six steps are darker, which gives the trunk its rings.
    c.FillCircle(x, y, 4.5f - t * 1.5f, Shade(bark, (i % 6 < 2) ? 0.75f : 1.0f));
  }
  // Matches the trunk's last circle: t = 1 gives x = 64 + 10 sin(1.6) and y = 124 - 82 = 42.
  const float tx = 64 + 10 * Sin(1.6f), ty = 42;
  for (int k = 0; k < 7; ++k) {
    // Fronds point from -150 to 150 degrees in 50-degree steps. The t * t * 18 term bends each one
    // downward toward its tip.
    const float a = Rad(-150 + k * 50);
    for (int s = 0; s < 30; ++s) {
      const float t = s / 30.0f;
      const float x = tx + Cos(a) * t * 36, y = ty + Sin(a) * t * 20 + t * t * 18;
      c.FillCircle(x, y, 3.2f * (1 - t) + 0.8f, Shade(leaf, 0.8f + 0.4f * (1 - t)));
    }
  }
  ShadedBall(c, tx - 2, ty + 4, 3, 3, Opaque(120, 84, 40), seed);
  ShadedBall(c, tx + 3, ty + 5, 3, 3, Opaque(120, 84, 40), seed + 1);
  c.Outline(kInk);
  return c;
}

// A standing stone polygon, reshaded per pixel and marked with a spiral of 40 single pixels.
Canvas Menhir(uint32_t seed) {
  Canvas c(128, 128);
  const Rgba stone = Opaque(140, 138, 146);
  c.FillPolygon({48, 124, 80, 124, 76, 40, 66, 26, 54, 34}, stone);
  for (int y = 20; y < 125; ++y)
    for (int x = 40; x < 90; ++x)
      if (c.Get(x, y).a) {
        // Pixels left of x = 62 get the lit side (1.15), the rest the shaded side (0.9), minus up
        // to 0.1 of noise on 2 by 3 blocks.
        const float v = (x < 62 ? 1.15f : 0.9f) - 0.1f * Hash01(static_cast<uint32_t>(x / 2),
                                                                static_cast<uint32_t>(y / 3), seed);
        c.Set(x, y, Shade(stone, v));
      }
  // Carved spiral.
  for (int i = 0; i < 40; ++i) {
    // Each step turns 0.4 radians and grows the radius by 0.22, reaching about 9.6 pixels at step
    // 39.
    const float a = i * 0.4f, r = 1 + i * 0.22f;
    c.Set(static_cast<int>(64 + Cos(a) * r), static_cast<int>(72 + Sin(a) * r),
          Opaque(80, 200, 220));
  }
  c.Outline(kInk);
  return c;
}

// Sixteen 128-pixel frames on a 4 by 4 grid. Frame i goes to column i % 4, row i / 4, so frame 5
// lands at (128, 128). Each frame has its own seed, so every tree differs.
Canvas Trees() {
  Canvas sheet(512, 512);
  const Rgba green = Opaque(70, 140, 56), darkGreen = Opaque(46, 104, 52),
             bark = Opaque(116, 80, 50);
  const Canvas frames[16] = {
      Oak(1, green, bark, 1.0f),
      Oak(2, Opaque(84, 150, 60), bark, 0.9f),
      Oak(3, darkGreen, bark, 1.05f),
      Oak(4, Opaque(96, 160, 70), bark, 0.8f),
      Pine(5, Opaque(40, 110, 70), bark, 1.0f),
      Pine(6, Opaque(46, 120, 76), bark, 0.9f),
      Pine(7, Opaque(36, 96, 64), bark, 1.0f),
      Pine(8, Opaque(200, 220, 230), bark, 0.85f),  // snowy
      DeadTree(9),
      DeadTree(10),
      Boulders(11, Opaque(130, 126, 120)),
      Boulders(12, Opaque(150, 130, 110)),
      Palm(13),
      Oak(14, Opaque(150, 196, 90), Opaque(226, 224, 214), 0.85f),
      Oak(15, Opaque(210, 120, 40), bark, 0.95f),
      Menhir(16),
  };
  for (int i = 0; i < 16; ++i) sheet.Paste(frames[i], (i % 4) * 128, (i / 4) * 128);
  return sheet;
}

// --- Medium scenery, 64 by 64 frames ----------------------------------------------------------

Canvas Bush(uint32_t seed, Rgba leaf, bool berries) {
  // Seven leaf balls clustered around (32, 44), each with its own seed, optionally dotted with
  // berries.
  Canvas c(64, 64);
  Rng rng(seed);
  for (int i = 0; i < 7; ++i)
    ShadedBall(c, 32 + rng.Range(-14, 14), 44 + rng.Range(-10, 6), rng.Range(8, 12),
               rng.Range(7, 10), leaf, seed + static_cast<uint32_t>(i));
  if (berries)
    for (int i = 0; i < 14; ++i) {
      const int x = static_cast<int>(rng.Range(16, 48)), y = static_cast<int>(rng.Range(32, 54));
      // A berry is only placed on painted pixels. The random draws are taken either way, so its
      // position depends on the seed alone.
      if (c.Get(x, y).a) {
        c.Set(x, y, Opaque(210, 40, 60));
        c.Set(x + 1, y, Opaque(150, 20, 40));
      }
    }
  c.Outline(kInk);
  return c;
}

// A large and a small stone ball with an optional moss patch over the upper part.
Canvas Rock(uint32_t seed, Rgba stone, bool moss) {
  Canvas c(64, 64);
  ShadedBall(c, 30, 46, 18, 14, stone, seed, 0.35f);
  ShadedBall(c, 44, 52, 10, 8, Shade(stone, 0.95f), seed + 1, 0.35f);
  if (moss)
    for (int y = 30; y < 44; ++y)
      for (int x = 12; x < 50; ++x)
        if (c.Get(x, y).a &&
            Hash01(static_cast<uint32_t>(x / 2), static_cast<uint32_t>(y / 2), seed) < 0.45f)
          c.Set(x, y, Opaque(90, 140, 60));
  c.Outline(kInk);
  return c;
}

// A barrel body bulging to 13.5 pixels half-width at mid-height, with staves, two metal hoops and
// an elliptical lid.
Canvas Barrel(uint32_t seed) {
  Canvas c(64, 64);
  for (int y = 30; y < 60; ++y) {
    const float t = (y - 30) / 30.0f, bulge = 11 + 2.5f * Sin(t * kPi);
    for (int x = static_cast<int>(32 - bulge); x <= static_cast<int>(32 + bulge); ++x) {
      const float u = (x + 0.5f - 32) / bulge;
      Rgba col = Shade(Opaque(150, 98, 54), 1.05f - 0.35f * u);
      // Darkens every fifth column, counting from x = 20, as the gaps between staves.
      if ((x - 20) % 5 == 0) col = Shade(col, 0.8f);
      // Rows 35-36 and 53-54 are painted as metal hoops over the staves.
      if (y == 35 || y == 36 || y == 53 || y == 54)
        col = Shade(Opaque(120, 120, 130), 1.1f - 0.4f * u);
      c.Set(x, y, col);
    }
  }
  c.FillEllipse(32, 30, 11, 3.5f, Opaque(120, 80, 44));
  c.FillEllipse(32, 30, 9, 2.5f, Opaque(96, 62, 34));
  (void)seed;
  c.Outline(kInk);
  return c;
}

// Three square crates with lit tops, dark sides and a diagonal brace. The one drawn last, at (20,
// 16), covers the others where they overlap.
Canvas Crates(uint32_t seed) {
  Canvas c(64, 64);
  auto crate = [&](int x, int y, int s) {
    const Rgba wood = Opaque(170, 120, 70);
    c.FillRect(x, y, s, s, wood);
    c.FillRect(x, y, s, 2, Shade(wood, 1.2f));
    c.FillRect(x, y, 2, s, Shade(wood, 0.8f));
    c.FillRect(x + s - 2, y, 2, s, Shade(wood, 0.8f));
    c.FillRect(x, y + s - 2, s, 2, Shade(wood, 0.7f));
    c.Line(x + 2, y + 2, x + s - 2, y + s - 2, 2, Shade(wood, 0.75f));
  };
  crate(10, 36, 22);
  crate(32, 40, 20);
  crate(20, 16, 20);
  (void)seed;
  c.Outline(kInk);
  return c;
}

// A post with two arrow boards pointing opposite ways, each with a row of dotted grain.
Canvas Signpost() {
  Canvas c(64, 64);
  const Rgba wood = Opaque(150, 104, 60);
  c.FillRect(30, 20, 4, 40, Shade(wood, 0.9f));
  c.FillPolygon({14, 18, 46, 18, 52, 23, 46, 28, 14, 28}, wood);
  c.FillPolygon({50, 32, 18, 32, 12, 37, 18, 42, 50, 42}, Shade(wood, 0.9f));
  for (int x = 18; x < 44; x += 3) c.Set(x, 23, Opaque(80, 54, 30));
  for (int x = 22; x < 48; x += 3) c.Set(x, 37, Opaque(80, 54, 30));
  c.Outline(kInk);
  return c;
}

// A brick well with dark water, two posts, a roof, a crossbar and a rope with a bucket.
Canvas Well() {
  Canvas c(64, 64);
  const Rgba stone = Opaque(140, 136, 130);
  for (int y = 38; y < 60; ++y)
    for (int x = 12; x < 52; ++x) {
      // Bricks are 8 by 4 pixels, and every other row is offset by 4, which staggers the joints.
      const int row = (y - 38) / 4, brick = (x + (row % 2) * 4) / 8;
      Rgba col = Shade(stone, 0.85f + 0.25f * Hash01(static_cast<uint32_t>(brick),
                                                     static_cast<uint32_t>(row), 3));
      // The last row and column of each brick become mortar. Each brick's tone comes from hashing
      // its column and row with a fixed seed.
      if ((y - 38) % 4 == 3 || (x + (row % 2) * 4) % 8 == 7) col = Opaque(80, 76, 72);
      c.Set(x, y, col);
    }
  c.FillEllipse(32, 38, 20, 5, Opaque(120, 116, 112));
  c.FillEllipse(32, 38, 16, 3.5f, Opaque(30, 44, 80));
  c.FillRect(13, 12, 3, 27, Opaque(120, 80, 44));
  c.FillRect(48, 12, 3, 27, Opaque(120, 80, 44));
  c.FillPolygon({8, 14, 32, 4, 56, 14}, Opaque(160, 60, 44));
  c.Line(15, 20, 49, 20, 2, Opaque(100, 66, 36));
  c.Line(32, 20, 32, 30, 1, Opaque(200, 190, 160));
  c.FillRect(29, 29, 7, 5, Opaque(130, 90, 50));
  c.Outline(kInk);
  return c;
}

// A stone lantern: base, pillar, a lit housing and a pointed cap.
Canvas Lamp() {
  Canvas c(64, 64);
  const Rgba stone = Opaque(150, 146, 150);
  c.FillRect(26, 50, 12, 10, Shade(stone, 0.9f));
  c.FillRect(29, 28, 6, 22, stone);
  c.FillRect(24, 18, 16, 10, Shade(stone, 0.95f));
  c.FillRect(27, 20, 10, 6, Opaque(250, 210, 110));
  c.FillPolygon({22, 18, 32, 10, 42, 18}, Shade(stone, 1.1f));
  c.Outline(kInk);
  return c;
}

// A round-topped headstone with a carved cross, a strip of earth and scattered moss specks on
// about 6% of its pixels.
Canvas Gravestone(uint32_t seed) {
  Canvas c(64, 64);
  const Rgba stone = Opaque(130, 132, 140);
  c.FillRect(20, 30, 24, 28, stone);
  c.FillEllipse(32, 30, 12, 9, stone);
  c.FillRect(22, 58, 20, 3, Opaque(96, 80, 60));
  c.FillRect(30, 30, 4, 16, Shade(stone, 0.7f));
  c.FillRect(25, 35, 14, 4, Shade(stone, 0.7f));
  for (int y = 20; y < 60; ++y)
    for (int x = 20; x < 44; ++x)
      if (c.Get(x, y).a && Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) < 0.06f)
        c.Set(x, y, Opaque(90, 130, 70));
  c.Outline(kInk);
  return c;
}

// Four pointed posts 16 pixels apart, joined by two rails.
Canvas Fence() {
  Canvas c(64, 64);
  const Rgba wood = Opaque(160, 116, 70);
  for (int i = 0; i < 4; ++i) {
    const int x = 6 + i * 16;
    c.FillRect(x, 28, 5, 32, Shade(wood, 0.95f));
    c.FillPolygon({static_cast<float>(x), 28, x + 2.5f, 24, static_cast<float>(x + 5), 28}, wood);
  }
  c.FillRect(4, 34, 56, 4, Shade(wood, 1.1f));
  c.FillRect(4, 48, 56, 4, Shade(wood, 0.85f));
  c.Outline(kInk);
  return c;
}

// A straw mound with 40 short diagonal strands placed by hashing the strand index with the seed.
Canvas Haystack(uint32_t seed) {
  Canvas c(64, 64);
  ShadedBall(c, 32, 44, 22, 16, Opaque(220, 190, 90), seed, 0.4f);
  for (int i = 0; i < 40; ++i) {
    const float x = 14 + Hash01(static_cast<uint32_t>(i), seed) * 36,
                y = 32 + Hash01(static_cast<uint32_t>(i), seed, 1) * 24;
    c.Line(x, y, x + 2, y + 3, 1, Opaque(170, 136, 50));
  }
  c.Outline(kInk);
  return c;
}

// A short wide trunk whose top is covered by two ellipses showing the cut rings.
Canvas Stump(uint32_t seed) {
  Canvas c(64, 64);
  Trunk(c, 32, 58, 40, 11, 10, Opaque(120, 84, 52), seed);
  c.FillEllipse(32, 40, 10.5f, 3.5f, Opaque(200, 160, 110));
  c.FillEllipse(32, 40, 6, 2, Opaque(170, 130, 86));
  c.Outline(kInk);
  return c;
}

Canvas Statue() {
  Canvas c(64, 64);
  const Rgba stone = Opaque(176, 172, 164);
  // Plinth, robed body, head and raised sword arm; then light from the left over all of it.
  c.FillRect(18, 52, 28, 8, Shade(stone, 0.85f));
  c.FillRect(20, 49, 24, 3, Shade(stone, 0.95f));
  c.FillPolygon({26, 26, 38, 26, 41, 49, 23, 49}, stone);
  c.FillCircle(32, 20, 6, stone);
  c.Line(27, 30, 21, 41, 3, stone);
  c.Line(37, 30, 44, 17, 3, stone);
  c.Line(44, 17, 47, 4, 2, Shade(stone, 1.1f));
  c.Line(41, 14, 47, 16, 1.5f, Shade(stone, 0.9f));
  // Lights the whole figure in one pass: pixels within two of a transparent pixel on the left
  // brighten, those on the right darken. Below y = 44, pixels in 2 by 2 blocks with a hash under
  // 0.2 turn to moss.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const Rgba p = c.Get(x, y);
      if (!p.a) continue;
      // The left test comes first, so a part thin enough to touch both edges counts as lit.
      const bool leftEdge = !c.Get(x - 1, y).a || !c.Get(x - 2, y).a;
      const bool rightEdge = !c.Get(x + 1, y).a || !c.Get(x + 2, y).a;
      float f = leftEdge ? 1.15f : rightEdge ? 0.78f : 1.0f;
      if (Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 91) < 0.08f) f *= 0.9f;
      if (y > 44 && Hash01(static_cast<uint32_t>(x / 2), static_cast<uint32_t>(y / 2), 92) < 0.2f)
        c.Set(x, y, Opaque(100, 140, 70));
      else
        c.Set(x, y, Shade(p, f));
    }
  c.Outline(kInk);
  return c;
}

// Sixteen 64-pixel frames on a 4 by 4 grid of a 256 by 256 sheet, in the same column i % 4, row i
// / 4 layout as Trees.
Canvas MedScenery() {
  Canvas sheet(256, 256);
  const Canvas frames[16] = {
      Bush(21, Opaque(66, 140, 56), false),
      Bush(22, Opaque(56, 120, 60), true),
      Rock(23, Opaque(136, 130, 124), false),
      Rock(24, Opaque(120, 124, 118), true),
      Barrel(25),
      Crates(26),
      Signpost(),
      Well(),
      Bush(33, Opaque(200, 110, 50), true),
      Lamp(),
      Gravestone(28),
      Fence(),
      Haystack(29),
      Stump(30),
      Rock(31, Opaque(110, 100, 130), false),
      Statue(),
  };
  for (int i = 0; i < 16; ++i) sheet.Paste(frames[i], (i % 4) * 64, (i / 4) * 64);
  return sheet;
}

// --- Small destructible scenery ----------------------------------------------------------------

// Scatters the pieces of an intact picture into a few chips: frame k (0-2) keeps a different
// handful of its pixel clusters, shrunk toward the middle.
Canvas Chips(const Canvas& whole, int k, uint32_t seed) {
  // piece is an eighth of the side, 2 pixels for a 16-pixel picture.
  const int s = whole.width();
  Canvas c(s, s);
  const int piece = s / 8;
  // For each of three chips, picks a source square in the whole picture and copies its round
  // middle to a fixed spot near the bottom.
  for (int n = 0; n < 3; ++n) {
    // For s = 16 the modulus is 12, so sx falls in 1-12 and sy in 2-13, and a 4 by 4 source block
    // stays inside the picture.
    const int sx = static_cast<int>(Hash(static_cast<uint32_t>(n), static_cast<uint32_t>(k), seed) %
                                    static_cast<uint32_t>(s - 2 * piece)) +
                   piece / 2;
    const int sy =
        static_cast<int>(Hash(static_cast<uint32_t>(n), static_cast<uint32_t>(k), seed + 1) %
                         static_cast<uint32_t>(s - 2 * piece)) +
        piece;
    // For s = 16, dx is 2, 6 and 10 for n = 0, 1 and 2, and dy alternates between 10 and 12,
    // giving a row of chips on the ground.
    const int dx = s / 2 - piece + (n - 1) * piece * 2, dy = s - piece * 3 + (n % 2) * piece;
    for (int y = 0; y < piece * 2; ++y)
      for (int x = 0; x < piece * 2; ++x) {
        const Rgba p = whole.Get(sx + x, sy + y);
        // Keeps only the disc of radius piece around the block centre, and only opaque source
        // pixels.
        if (p.a && (x - piece) * (x - piece) + (y - piece) * (y - piece) <= piece * piece)
          c.Set(dx + x, dy + y, p);
      }
  }
  return c;
}

// The broken look: the lower part of the intact picture, with a jagged top edge.
Canvas Broken(const Canvas& whole, uint32_t seed) {
  const int s = whole.width();
  Canvas c(s, s);
  for (int x = 0; x < s; ++x) {
    // For s = 16 the edge row is 10 plus 0-2 (the modulus is 3). Pairs of columns share one hash,
    // so the break is jagged in 2-pixel steps.
    const int edge = s * 5 / 8 + static_cast<int>(Hash(static_cast<uint32_t>(x / 2), seed) %
                                                  static_cast<uint32_t>(s / 6 + 1));
    for (int y = edge; y < s; ++y) c.Set(x, y, whole.Get(x, y));
  }
  // Re-outline the broken top.
  Canvas solid = c;
  solid.Outline(kInk);
  return solid;
}

// A clay pot or vase, widening and narrowing along a sine, with a dark rim and mouth.
Canvas Pot16(Rgba clay, bool vase) {
  Canvas c(16, 16);
  for (int y = 4; y < 16; ++y) {
    const float t = (y - 4) / 12.0f;
    // The vase swells from 2.5 to 5.5 pixels half-width. The pot is wider (3.5 to about 6) and,
    // with the 0.9 factor, is still wider than its mouth at the bottom.
    const float hw = vase ? 2.5f + 3.0f * Sin(t * kPi) : 3.5f + 2.5f * Sin(t * kPi * 0.9f);
    // Spans 8 - hw to 7 + hw around the centre at 7.5; hw = 3.5 covers x from 4 to 10.
    for (int x = static_cast<int>(8 - hw); x <= static_cast<int>(7 + hw); ++x) {
      const float u = (x + 0.5f - 8) / hw;
      Rgba col = Shade(clay, 1.1f - 0.4f * u);
      if (y == 9 && !vase) col = Shade(clay, 0.7f);
      c.Set(x, y, col);
    }
  }
  c.FillRect(5, 3, 6, 2, Shade(clay, 0.8f));
  c.Set(7, 3, Opaque(40, 26, 20));
  c.Set(8, 3, Opaque(40, 26, 20));
  c.Outline(kInk);
  return c;
}

// Nine blades of grass behind a leafy ball, with three single-pixel flowers when asked.
Canvas Tuft16(uint32_t seed, Rgba leaf, bool flowers) {
  Canvas c(16, 16);
  Rng rng(seed);
  for (int i = 0; i < 9; ++i) {
    const float x = 8 + rng.Range(-5, 5);
    c.Line(x, 15, x + rng.Range(-3, 3), rng.Range(4, 9), 1, Shade(leaf, rng.Range(0.8f, 1.2f)));
  }
  ShadedBall(c, 8, 11, 5, 4, leaf, seed);
  if (flowers) {
    c.Set(5, 7, Opaque(240, 220, 80));
    c.Set(10, 6, Opaque(230, 90, 140));
    c.Set(8, 9, Opaque(240, 240, 240));
  }
  c.Outline(kInk);
  return c;
}

Canvas Crate16() {
  Canvas c(16, 16);
  const Rgba wood = Opaque(176, 124, 72);
  c.FillRect(3, 5, 10, 10, wood);
  c.FillRect(3, 5, 10, 1, Shade(wood, 1.2f));
  c.Line(3, 5, 12, 14, 1, Shade(wood, 0.7f));
  c.FillRect(3, 14, 10, 1, Shade(wood, 0.7f));
  c.Outline(kInk);
  return c;
}

Canvas Mushrooms16(uint32_t seed) {
  Canvas c(16, 16);
  (void)seed;
  c.FillRect(5, 10, 2, 5, Opaque(230, 220, 200));
  c.FillEllipse(6, 10, 3.5f, 2.2f, Opaque(200, 50, 40));
  c.FillRect(10, 11, 2, 4, Opaque(230, 220, 200));
  c.FillEllipse(11, 11, 2.5f, 1.8f, Opaque(200, 50, 40));
  c.Set(5, 9, Opaque(250, 250, 250));
  c.Set(11, 10, Opaque(250, 250, 250));
  c.Outline(kInk);
  return c;
}

// Stubble left after cutting a plant.
Canvas Stubble16(Rgba leaf) {
  // Stalks at x = 4, 6, 8 and 10. Those at multiples of 4 stop one pixel higher (the bool counts
  // as 1), so heights alternate.
  Canvas c(16, 16);
  for (int x = 4; x < 12; x += 2)
    c.Line(x + 0.5f, 15, x + 0.5f, 12.5f - (x % 4 == 0), 1, Shade(leaf, 0.85f));
  c.Outline(kInk);
  return c;
}

// Variant with intact, broken and three chip frames, placed at frame f of a sheet of s-pixel
// frames.
void PutVariant(Canvas& sheet, int f, const Canvas& whole, const Canvas& broken, uint32_t seed) {
  // per is the number of frames in a sheet row; a 128-pixel sheet of 16-pixel frames gives 8, so
  // frame 12 lands at column 4, row 1.
  const int s = whole.width(), per = sheet.width() / s;
  auto put = [&](int frame, const Canvas& c) {
    sheet.Paste(c, (frame % per) * s, (frame / per) * s);
  };
  // Takes five consecutive frames from f: intact, broken, then three chips, each chip made with a
  // different k.
  put(f, whole);
  put(f + 1, broken);
  for (int k = 0; k < 3; ++k) put(f + 2 + k, Chips(whole, k, seed));
}

Canvas SmallDestructible() {
  Canvas sheet(128, 128);
  const Canvas pot = Pot16(Opaque(184, 100, 60), false);
  // The sheet holds 8 by 8 frames of 16 pixels. Variants start at 0, 10, 15, 20, 25 and 30, each
  // taking five frames. The mushrooms run to frame 34 on row 4.
  PutVariant(sheet, 0, pot, Broken(pot, 41), 41);
  // 5-6 a small rock, whole and cracked.
  Canvas rock(16, 16);
  ShadedBall(rock, 8, 11, 6, 4.5f, Opaque(140, 136, 130), 42, 0.35f);
  rock.Outline(kInk);
  sheet.Paste(rock, 5 * 16, 0);
  Canvas cracked = rock;
  cracked.Line(6, 8, 9, 14, 1, Opaque(70, 66, 64));
  sheet.Paste(cracked, 6 * 16, 0);
  // 7-9 grass clippings.
  for (int k = 0; k < 3; ++k) {
    Canvas bits(16, 16);
    Rng rng(50 + k);
    for (int i = 0; i < 4; ++i) {
      const float x = rng.Range(4, 12), y = rng.Range(6, 13);
      bits.Line(x, y, x + rng.Range(-2, 2), y + rng.Range(-2, 2), 1, Opaque(90 + 20 * k, 160, 60));
    }
    // The modulo and division wrap the frame number onto the grid, so frames 8 and 9 go to row 1,
    // columns 0 and 1.
    sheet.Paste(bits, ((7 + k) % 8) * 16, ((7 + k) / 8) * 16);
  }
  const Rgba green = Opaque(76, 150, 56);
  const Canvas tuft = Tuft16(43, green, false);
  // A plant's broken frame is stubble rather than a cut-up picture. The flower tuft at 25 reuses
  // the same green stubble.
  PutVariant(sheet, 10, tuft, Stubble16(green), 43);
  const Canvas crate = Crate16();
  PutVariant(sheet, 15, crate, Broken(crate, 44), 44);
  const Canvas vase = Pot16(Opaque(70, 110, 190), true);
  PutVariant(sheet, 20, vase, Broken(vase, 45), 45);
  const Canvas flowers = Tuft16(46, Opaque(90, 160, 70), true);
  PutVariant(sheet, 25, flowers, Stubble16(green), 46);
  const Canvas shrooms = Mushrooms16(47);
  PutVariant(sheet, 30, shrooms, Broken(shrooms, 47), 47);
  return sheet;
}

// An iron tripod bowl with two layered flame polygons, orange under yellow.
Canvas Brazier32() {
  Canvas c(32, 32);
  const Rgba iron = Opaque(96, 90, 96);
  c.Line(10, 31, 14, 20, 2, iron);
  c.Line(22, 31, 18, 20, 2, iron);
  c.Line(16, 31, 16, 20, 2, Shade(iron, 0.8f));
  c.FillPolygon({8, 14, 24, 14, 21, 21, 11, 21}, iron);
  c.FillRect(8, 13, 16, 2, Shade(iron, 1.3f));
  // Flames.
  c.FillPolygon({10, 13, 13, 5, 15, 9, 17, 2, 19, 9, 21, 6, 22, 13}, Opaque(240, 120, 30));
  c.FillPolygon({12, 13, 15, 8, 17, 5, 19, 10, 20, 13}, Opaque(255, 210, 80));
  c.Outline(kInk);
  return c;
}

// A tall jar with a dark band and two handles.
Canvas Amphora32() {
  Canvas c(32, 32);
  const Rgba clay = Opaque(196, 120, 70);
  for (int y = 6; y < 31; ++y) {
    const float t = (y - 6) / 25.0f;
    // Scaling t by 1.15 and capping it at 1 ends the sine near t = 0.87, so the bottom rows keep
    // the 2.5-pixel foot width.
    const float hw = 2.5f + 6.5f * Sin(std::min(1.0f, t * 1.15f) * kPi);
    for (int x = static_cast<int>(16 - hw); x <= static_cast<int>(15 + hw); ++x) {
      Rgba col = Shade(clay, 1.1f - 0.4f * (x + 0.5f - 16) / hw);
      if (y == 15 || y == 16) col = Opaque(60, 40, 30);
      c.Set(x, y, col);
    }
  }
  c.Line(12, 8, 9, 14, 1.5f, Shade(clay, 0.8f));
  c.Line(20, 8, 23, 14, 1.5f, Shade(clay, 0.8f));
  c.Outline(kInk);
  return c;
}

// A stem topped by three leaf balls.
Canvas Sapling32(uint32_t seed) {
  Canvas c(32, 32);
  c.Line(16, 31, 16, 14, 2, Opaque(110, 76, 44));
  ShadedBall(c, 16, 12, 8, 8, Opaque(80, 150, 60), seed);
  ShadedBall(c, 12, 16, 5, 4, Opaque(70, 140, 56), seed + 1);
  ShadedBall(c, 20, 17, 5, 4, Opaque(70, 140, 56), seed + 2);
  c.Outline(kInk);
  return c;
}

// A 4 by 4 grid of 32-pixel frames: brazier at 0-4, amphora at 5-9, sapling at 10-14.
Canvas SmallTall() {
  Canvas sheet(128, 128);
  // Variant 0 glows while unbroken (the game draws a flame aura over frame 0): a lit brazier.
  const Canvas brazier = Brazier32();
  // The brazier's broken frame is a toppled, unlit stand drawn separately, not cut from the intact
  // picture.
  Canvas cold(32, 32);
  cold.Line(10, 31, 13, 24, 2, Opaque(96, 90, 96));
  cold.Line(22, 31, 19, 25, 2, Opaque(96, 90, 96));
  cold.FillPolygon({9, 26, 22, 22, 24, 27, 12, 30}, Opaque(80, 76, 82));
  cold.Outline(kInk);
  PutVariant(sheet, 0, brazier, cold, 61);
  const Canvas amphora = Amphora32();
  PutVariant(sheet, 5, amphora, Broken(amphora, 62), 62);
  const Canvas sapling = Sapling32(63);
  Canvas stump(32, 32);
  stump.Line(16, 31, 16, 26, 2, Opaque(110, 76, 44));
  stump.Outline(kInk);
  PutVariant(sheet, 10, sapling, stump, 63);
  return sheet;
}

// Same 32-pixel layout: bush at 0-4, fence at 5-9, bench at 10-14.
Canvas SmallWide() {
  Canvas sheet(128, 128);
  Canvas bush(32, 32);
  // Five balls 5.5 pixels apart, alternating 3 pixels up and down, make a low hedge.
  for (int i = 0; i < 5; ++i)
    ShadedBall(bush, 5 + i * 5.5f, 22 - (i % 2) * 3, 6, 6, Opaque(70, 140, 56),
               71 + static_cast<uint32_t>(i));
  bush.Outline(kInk);
  Canvas cut(32, 32);
  for (int x = 3; x < 29; x += 3) cut.Line(x + 0.5f, 31, x + 0.5f, 27, 1, Opaque(60, 120, 50));
  cut.Outline(kInk);
  PutVariant(sheet, 0, bush, cut, 71);
  Canvas fence(32, 32);
  const Rgba wood = Opaque(160, 116, 70);
  for (int i = 0; i < 3; ++i) fence.FillRect(2 + i * 12, 14, 4, 17, Shade(wood, 0.9f));
  fence.FillRect(1, 18, 30, 3, Shade(wood, 1.1f));
  fence.FillRect(1, 25, 30, 3, Shade(wood, 0.85f));
  fence.Outline(kInk);
  PutVariant(sheet, 5, fence, Broken(fence, 72), 72);
  Canvas bench(32, 32);
  bench.FillRect(2, 18, 28, 4, wood);
  bench.FillRect(2, 18, 28, 1, Shade(wood, 1.25f));
  bench.FillRect(4, 22, 3, 9, Shade(wood, 0.8f));
  bench.FillRect(25, 22, 3, 9, Shade(wood, 0.8f));
  bench.Outline(kInk);
  PutVariant(sheet, 10, bench, Broken(bench, 73), 73);
  return sheet;
}

// Sixteen-pixel frames, four per row: 0 bare mud, 1 cut shoots, 2 a sprout, 3 and 4 the same
// larger sprout, 5-7 the tall plant.
Canvas Seedling() {
  Canvas sheet(64, 64);
  auto put = [&](int frame, const Canvas& c) {
    sheet.Paste(c, (frame % 4) * 16, (frame / 4) * 16);
  };
  Canvas mud(16, 16);
  mud.FillEllipse(8, 11, 7, 4, Opaque(92, 64, 42));
  // The bool adds 1, so every third column of the furrow drops to row 11.
  for (int x = 3; x < 14; ++x) mud.Set(x, 10 + (x % 3 == 0), Opaque(70, 48, 32));
  for (int x = 4; x < 13; x += 2) mud.Set(x, 12, Opaque(116, 84, 56));
  put(0, mud);
  Canvas cut = mud;
  for (int x = 5; x < 12; x += 2) cut.Line(x + 0.5f, 11, x + 0.5f, 8, 1, Opaque(120, 150, 60));
  put(1, cut);
  Canvas grown = mud;
  grown.Line(8, 11, 8, 4, 1, Opaque(60, 130, 50));
  grown.FillEllipse(6, 6, 2.5f, 1.5f, Opaque(90, 170, 60));
  grown.FillEllipse(10, 5, 2.5f, 1.5f, Opaque(90, 170, 60));
  grown.Outline(kInk);
  put(2, grown);
  Canvas grown2 = grown;
  grown2.FillEllipse(8, 3, 2, 1.5f, Opaque(110, 190, 70));
  put(3, grown2);
  put(4, grown2);
  // Later stage: a tall flowering plant with a golden bloom, then fruiting.
  for (int k = 0; k < 3; ++k) {
    Canvas late = mud;
    late.Line(8, 11, 8, 1, 1, Opaque(50, 120, 46));
    late.FillEllipse(5, 7, 3, 1.5f, Opaque(80, 160, 60));
    late.FillEllipse(11, 5, 3, 1.5f, Opaque(80, 160, 60));
    // The bloom radius grows 1.5, 2.1, then 2.7. The last stage turns orange for the fruit.
    late.FillCircle(8, 2.5f, 1.5f + k * 0.6f, k == 2 ? Opaque(230, 120, 40) : Opaque(250, 210, 70));
    late.Outline(kInk);
    put(5 + k, late);
  }
  return sheet;
}

Canvas Interactive() {
  Canvas sheet(256, 256);
  // Sixteen 16-pixel frames per row of the 256-pixel sheet; only frames 0-3 and 5-8 are drawn.
  auto put = [&](int frame, const Canvas& c) {
    sheet.Paste(c, (frame % 16) * 16, (frame / 16) * 16);
  };
  const Rgba ink = Opaque(22, 24, 22);
  // 0 lever at rest (to the left), 1-3 the lever swinging across.
  const float angles[4] = {-40, -10, 15, 40};
  for (int f = 0; f < 4; ++f) {
    Canvas c(16, 16);
    const float a = Rad(angles[f]);
    c.Line(8, 12, 8 + Sin(a) * 8, 12 - Cos(a) * 8, 1.5f, Opaque(120, 120, 130));
    c.FillCircle(8 + Sin(a) * 8, 12 - Cos(a) * 8, 1.6f,
                 f == 0 ? Opaque(60, 120, 220) : Opaque(220, 60, 50));
    c.FillRect(3, 12, 10, 4, Opaque(120, 116, 110));
    c.FillRect(3, 12, 10, 1, Opaque(160, 156, 150));
    c.Outline(ink);
    put(f, c);
  }
  // 5-8 a wall torch, its flame flickering.
  for (int f = 0; f < 4; ++f) {
    Canvas c(16, 16);
    c.Line(8, 15, 8, 8, 2, Opaque(120, 80, 44));
    c.FillRect(6, 8, 4, 2, Opaque(110, 110, 120));
    // Frames 0-3 sway -0.7, +0.7, -1.2 and +1.2 pixels, and the flame tip sits at rows 1, 2, 3 and
    // 1.
    const float sway = (f % 2 ? 1.0f : -1.0f) * (f < 2 ? 0.7f : 1.2f);
    const float top = 1.0f + (f % 3);
    c.FillPolygon({5, 8, 8 + sway, top, 11, 8}, Opaque(240, 120, 30));
    c.FillPolygon({6.5f, 8, 8 + sway * 0.6f, top + 3, 9.5f, 8}, Opaque(255, 220, 90));
    c.Outline(ink);
    put(5 + f, c);
  }
  // Applied once to the whole sheet, after every frame has been pasted.
  sheet.ClearTransparent();
  return sheet;
}

}  // namespace

// Returns seven sheets, each painted fully here. The caller writes each name as a PNG under
// gfx/sprites.
std::vector<NamedCanvas> MakeScenerySheets() {
  std::vector<NamedCanvas> out;
  out.push_back({"Trees", Trees()});
  out.push_back({"MedScenery", MedScenery()});
  out.push_back({"SmallDestructibleScenery", SmallDestructible()});
  out.push_back({"SmallTallDestructibleScenery", SmallTall()});
  out.push_back({"SmallWideDestructibleScenery", SmallWide()});
  out.push_back({"Seedling", Seedling()});
  out.push_back({"SmallInteractiveScenery", Interactive()});
  return out;
}

}  // namespace assetmaker
