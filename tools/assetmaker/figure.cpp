/*
 * Draws one 32 by 32 figure frame from a Pose, and maps sheet frame numbers to the poses and
 * facings that build them. PaintFigure places joints in the body's own 3D frame: pelvis and neck
 * from crouch, lean and twist, legs by a two-bone reach and arms by pitch and sideways angles. A
 * Projector carries each point to a picture position and depth. Each body piece becomes a Part
 * holding a depth and a painting closure. The parts are sorted far to near and painted into a
 * Painter, which also records which pixels armour set last, so overlayOnly can keep only armour
 * pixels.
 */
#include "tools/assetmaker/figure.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetmaker/dmath.h"

namespace assetmaker {

namespace {

// A point at world height h and depth 0 lands on picture row 30 - h, so the pelvis at 8.8 sits
// near row 21.
constexpr float kGroundY = 30.0f;  // picture row of the feet
// Each unit of world depth lifts the point by 0.3 rows: a point 10 units farther away appears 3
// rows higher.
constexpr float kTilt = 0.3f;      // how much farther things appear higher (the camera looks down)
constexpr float kScale = 1.1f;     // body size against the 32-pixel frame
// Full leg reach is 4.4 + 4.62 = 9.02 units; PaintFigure pulls foot targets in to just under this
// so the knee solve stays real.
constexpr float kUpperArm = 4.0f * kScale, kForearm = 3.6f * kScale, kThigh = 4.0f * kScale,
                kShin = 4.2f * kScale;
// Scaled, these give a pelvis height of 8.8, a torso of 7.7 and a head radius of 4.95.
constexpr float kPelvisHeight = 8.0f * kScale, kTorsoLength = 7.0f * kScale,
                kHeadRadius = 4.5f * kScale;

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// A near-zero vector returns straight up rather than dividing by its length, so a leg pointing
// exactly forward still gets a usable knee direction.
Vec3 Normalised(Vec3 a) {
  const float l = Length(a);
  return l > 1e-6f ? a * (1 / l) : Vec3{0, 1, 0};
}

// An orthonormal frame: x right, y up, z forward.
struct Frame {
  Vec3 r{1, 0, 0}, u{0, 1, 0}, f{0, 0, 1};
  // Maps frame coordinates into the parent space: each component weights the matching axis, so (0,
  // 0, 1) returns f itself.
  Vec3 Apply(Vec3 v) const { return r * v.x + u * v.y + f * v.z; }
};

// Where a point of the body's own frame lands on the picture, and how far from the viewer.
struct Projector {
  Frame world;  // the body's axes in world space (X east, Y up, Z north, away from the viewer)
  bool curled = false;
  // tumble and spin are in degrees; tumble only applies when curled, spin rotates the finished
  // picture about the foot point (16, kGroundY), and the shifts move the result afterwards.
  float tumble = 0, tumbleY = 6, spin = 0, shiftX = 0, shiftY = 0;
  Vec3 pivot;  // centre of the tumble in the body's frame; it is carried to (0, tumbleY, 0)

  // Only y and z are rotated by tumble, so the body turns about its right axis; a point equal to
  // the pivot comes out at (x, tumbleY, 0) before the facing frame is applied.
  Vec3 ToWorld(Vec3 local) const {
    if (curled) {
      // Rotate about the body's right axis through the pivot, landing the pivot at tumbleY.
      const float a = Rad(tumble), c = Cos(a), s = Sin(a);
      const float y = local.y - pivot.y, z = local.z - pivot.z;
      local = {local.x, y * c - z * s + tumbleY, y * s + z * c};
    }
    return world.Apply(local);
  }
  // Picture position (x, y) and depth (bigger is farther).
  Vec3 Project(Vec3 local) const {
    const Vec3 w = ToWorld(local);
    // Example: world (2, 8, 10) gives x 18 and y 30 - 8 - 3 = 19.
    float sx = 16.0f + w.x, sy = kGroundY - w.y - kTilt * w.z;
    // The spin is applied in picture space about the feet, so it does not change the returned
    // depth.
    if (spin != 0) {
      const float a = Rad(spin), c = Cos(a), s = Sin(a);
      const float dx = sx - 16.0f, dy = sy - kGroundY;
      sx = 16.0f + dx * c - dy * s;
      sy = kGroundY + dx * s + dy * c;
    }
    // Depth is the world z from before spin and shift, so sorting ignores those picture moves.
    return {sx + shiftX, sy + shiftY, w.z};
  }
};

// Facing up keeps the body axes as world axes, so the body faces away from the viewer. Facing
// right turns the body's forward to east and its right toward the viewer. Every other value turns
// the body to face the viewer.
Frame FacingFrame(Facing facing) {
  switch (facing) {
    case kFacingUp:
      return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    case kFacingRight:
      return {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    default:
      return {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
  }
}

// Put compares colours against this exact value, so only this colour gets the softened inner-line
// treatment.
const Rgba kOutline = Opaque(28, 22, 30);

// The painting target: colour plus a flag per pixel telling whether armour put it there.
struct Painter {
  Canvas canvas{32, 32};
  // One byte per pixel at y * 32 + x, rewritten by every Put, so it tells whether armour painted a
  // pixel last.
  std::vector<uint8_t> armourMask = std::vector<uint8_t>(32 * 32, 0);

  // kOutline over a part already painted becomes a darker shade of that part instead of near
  // black, so lines inside the figure stay soft and only its silhouette is dark.
  void Put(int x, int y, Rgba c, bool armour) {
    if (!canvas.Inside(x, y)) return;
    if (c == kOutline) {
      const Rgba under = canvas.Get(x, y);
      // Empty pixels and pixels already holding the outline keep the true outline colour; anything
      // else darkens to 60% of its own colour.
      if (under.a != 0 && !(under == kOutline)) c = Shade(under, 0.6f);
    }
    canvas.Set(x, y, c);
    armourMask[static_cast<size_t>(y) * 32 + x] = armour ? 1 : 0;
  }
  // A capsule between two picture points.
  void Capsule(float x0, float y0, float x1, float y1, float r, Rgba c, bool armour,
               bool lit = false) {
    // The box is the segment's extent padded by r and rounded outward, so every pixel whose centre
    // lies within r of the segment is tested.
    const int minx = static_cast<int>(std::floor(std::min(x0, x1) - r)),
              maxx = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    const int miny = static_cast<int>(std::floor(std::min(y0, y1) - r)),
              maxy = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = miny; y <= maxy; ++y)
      for (int x = minx; x <= maxx; ++x) {
        const float px = x + 0.5f - x0, py = y + 0.5f - y0;
        // t is the clamped projection of the pixel centre onto the segment. When both ends
        // coincide, len2 is 0 and the capsule becomes a disc, which is how hands, heads and the
        // hair knot are drawn.
        const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
        const float ex = px - t * dx, ey = py - t * dy;
        if (ex * ex + ey * ey > r * r) continue;
        // Lit limbs: lighter on the side toward the upper left, darker on the far side.
        const float side = lit && r > 0.8f ? (-ex - ey) / (r * 1.41f) : 0.0f;
        Put(x, y, side > 0.45f ? Shade(c, 1.13f) : side < -0.5f ? Shade(c, 0.84f) : c, armour);
      }
  }
  // The polygon's pixels on a 32 x 32 cell (alpha set where it covers), grown by one pixel when
  // `grow` is set.
  static Canvas PolygonMask(const std::vector<Vec3>& pts, bool grow = false) {
    // Only x and y are used; z is the depth that Project returns and plays no part in coverage.
    std::vector<float> xy;
    for (const Vec3& p : pts) {
      xy.push_back(p.x);
      xy.push_back(p.y);
    }
    Canvas mask(32, 32);
    mask.FillPolygon(xy, {255, 255, 255, 255});
    if (grow) mask.Outline({255, 255, 255, 255});
    return mask;
  }
  void PaintMask(const Canvas& mask, Rgba c, bool armour) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (mask.Get(x, y).a) Put(x, y, c, armour);
  }
  // Filled with c lit from the left: lighter on the left third, darker on the right.
  void ShadedPolygon(const std::vector<Vec3>& pts, Rgba c, bool armour) {
    float minx = 1e9f, maxx = -1e9f;
    for (const Vec3& p : pts) {
      minx = std::min(minx, p.x);
      maxx = std::max(maxx, p.x);
    }
    const Canvas mask = PolygonMask(pts);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (mask.Get(x, y).a) {
          // u is the pixel's fraction across the polygon's width; the floor of 1 on the width
          // avoids dividing by zero for a very narrow polygon. Example: minx 10 and width 10 put x
          // 12 at u 0.25, lightened by 1.12.
          const float u = (x + 0.5f - minx) / std::max(1.0f, maxx - minx);
          Put(x, y, Shade(c, u < 0.3f ? 1.12f : u > 0.72f ? 0.84f : 1.0f), armour);
        }
  }
  void Polygon(const std::vector<Vec3>& pts, Rgba c, bool armour) {
    PaintMask(PolygonMask(pts), c, armour);
  }
  // The polygon grown by one pixel (its outline ring), painted in c.
  void PolygonOutline(const std::vector<Vec3>& pts, Rgba c, bool armour) {
    PaintMask(PolygonMask(pts, true), c, armour);
  }
};

// Convex hull of picture points (gift wrapping), for the torso and skirt.
std::vector<Vec3> Hull(std::vector<Vec3> pts) {
  // Points are sorted by x, then y, and a lower chain and an upper chain are built with cross
  // products. A cross of zero or less pops the last point, so collinear points are dropped.
  std::sort(pts.begin(), pts.end(),
            [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](Vec3 o, Vec3 a, Vec3 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Twice the input size holds both chains; the last point pushed repeats the first one and is cut
  // off by the resize.
  std::vector<Vec3> h(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  h.resize(k > 0 ? k - 1 : 0);
  return h;
}

// One piece of a limb: a capsule in local space with its colour.
struct Segment {
  // Ends in the body's local frame; they are projected only when painted, with the Projector
  // copied into the part.
  Vec3 a, b;
  float radius;
  Rgba colour;
  bool armour;
};

// A part is painted whole (outline ring first, then fill) so that it reads against what lies
// behind it; parts are sorted far to near.
struct Part {
  // Sort key: larger depth is farther and painted earlier.
  float depth = 0;
  std::function<void(Painter&)> paint;
};

// Paints a limb's segments as one part: every outline ring first, so joints show no seams.
void PaintLimb(Painter& p, const std::vector<Segment>& segs, const Projector& proj) {
  for (const Segment& s : segs) {
    const Vec3 a = proj.Project(s.a), b = proj.Project(s.b);
    // Each fill capsule is one pixel thinner than its outline, so a one-pixel ring shows around
    // the whole limb.
    p.Capsule(a.x, a.y, b.x, b.y, s.radius + 1, kOutline, s.armour);
  }
  for (const Segment& s : segs) {
    const Vec3 a = proj.Project(s.a), b = proj.Project(s.b);
    p.Capsule(a.x, a.y, b.x, b.y, s.radius, s.colour, s.armour, true);
  }
}

// Pitch 0 points the limb down the torso, 90 points it forward and 180 points it up; `out` then
// swings it toward side * torso.r. Example: pitch 90 with out 0 gives exactly torso.f.
Vec3 ArmDirection(const Frame& torso, float pitch, float out, float side) {
  const float p = Rad(pitch), o = Rad(out);
  return torso.r * (side * Sin(o)) + (torso.u * -Cos(p) + torso.f * Sin(p)) * Cos(o);
}

}  // namespace

FigureResult PaintFigure(const Pose& pose, Facing facing, const Look& look, const Armour* armour,
                         bool overlayOnly) {
  // The projector is copied into every part's closure, so all of its settings must be filled in
  // before any Part is built.
  Projector proj;
  proj.world = FacingFrame(facing);
  proj.curled = pose.curled;
  proj.tumble = pose.tumble;
  proj.tumbleY = pose.tumbleY;
  proj.spin = pose.spin;
  proj.shiftX = pose.shiftX;
  proj.shiftY = pose.shiftY;

  // Torso frame: twist about up, then lean about the twisted right axis.
  Frame torso;
  {
    // Twist turns right and forward about world up. Lean then tips up toward forward and forward
    // downward, so a positive lean bends the chest forward: at lean 90, up equals the twisted
    // forward and forward points straight down.
    const float t = Rad(pose.twist), l = Rad(pose.lean);
    const Vec3 r{Cos(t), 0, Sin(t)}, f{-Sin(t), 0, Cos(t)};
    torso.r = r;
    torso.u = Vec3{0, Cos(l), 0} + f * Sin(l);
    torso.f = f * Cos(l) - Vec3{0, 1, 0} * Sin(l);
  }
  // Crouch lowers the pelvis and moves it forward by 0.4 per unit. Example: crouch 1 gives a
  // pelvis at (0, 7.8, 0.4).
  const Vec3 pelvis{0, kPelvisHeight - pose.crouch, 0.4f * pose.crouch};
  const Vec3 neck = pelvis + torso.u * kTorsoLength;
  const Vec3 head = neck + torso.u * (kHeadRadius - 0.2f) + torso.f * 0.3f;
  // The pivot sits at the centre of the y-z box of pelvis, neck, head and feet, so the tumble
  // turns the body round its own middle. Its x is 0.
  if (pose.curled) {
    // Tumble about the middle of the curled body: the box round its head, hips and feet.
    float y0 = 1e9f, y1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    auto grow = [&](Vec3 p, float r) {
      y0 = std::min(y0, p.y - r);
      y1 = std::max(y1, p.y + r);
      z0 = std::min(z0, p.z - r);
      z1 = std::max(z1, p.z + r);
    };
    grow(pelvis, 2.5f);
    grow(neck, 2.0f);
    grow(head, kHeadRadius);
    grow(Vec3{0, 0.9f + pose.rightFoot.y, pose.rightFoot.z}, 1.5f);
    grow(Vec3{0, 0.9f + pose.leftFoot.y, pose.leftFoot.z}, 1.5f);
    proj.pivot = Vec3{0, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f};
  }

  const bool armed = armour != nullptr;
  // Any flag reads false when no armour is given, so every armoured branch below falls back to
  // skin or shorts.
  auto has = [&](bool Armour::*flag) { return armed && armour->*flag; };
  const Rgba skin = look.skin, skinDark = Shade(look.skin, 0.8f);
  const Rgba clothMain = armed ? armour->main : look.shorts;

  std::vector<Part> parts;

  // Legs: two-bone reach from hip to the foot target, knee bending forward.
  for (int side = -1; side <= 1; side += 2) {
    const FootPose& fp = side > 0 ? pose.rightFoot : pose.leftFoot;
    const Vec3 hip = pelvis + Vec3{side * 1.9f * kScale, -0.5f, 0};
    // Foot height 0.9 + fp.y keeps the ankle capsule (radius 1.2 to 1.25) on the ground row when
    // fp.y is 0. The side factor also flips fp.x, so a positive x moves either foot outward.
    Vec3 foot{side * 2.0f * kScale + side * fp.x, 0.9f + fp.y, fp.z};
    Vec3 d = foot - hip;
    float len = Length(d);
    // Targets out of reach are pulled in along the hip-to-foot line to 8.97, so the leg goes
    // almost straight instead of failing the square root below.
    if (len > kThigh + kShin - 0.05f) {
      d = d * ((kThigh + kShin - 0.05f) / len);
      foot = hip + d;
      len = Length(d);
    }
    const Vec3 dn = Normalised(d);
    // Perpendicular in the leg's vertical plane, toward the front.
    Vec3 perp = Vec3{0, 0, 1} - dn * Dot(Vec3{0, 0, 1}, dn);
    perp = Normalised(perp);
    // Law of cosines: how far along the hip-foot line the knee sits. Example: len 8 gives along
    // (19.36 - 21.34 + 64) / 16 = 3.88 and up = sqrt(19.36 - 15.02) = 2.08.
    const float along = (kThigh * kThigh - kShin * kShin + len * len) / (2 * len);
    // Clamping at zero guards against rounding when the leg is fully stretched.
    const float up = std::sqrt(std::max(0.0f, kThigh * kThigh - along * along));
    const Vec3 knee = hip + dn * along + perp * up;
    const Vec3 toe = foot + Vec3{0, -0.3f, 1.3f};
    // Only when facing right is the left leg on the far side, so only then is it darkened to 78%.
    const bool far = side < 0 ? facing == kFacingRight : false;
    const float tone = far ? 0.78f : 1.0f;
    std::vector<Segment> segs;
    const bool thighArm = has(&Armour::thighs), shinArm = has(&Armour::shins),
               bootArm = has(&Armour::boots);
    segs.push_back(
        {hip, knee, 1.45f, Shade(thighArm ? armour->main : look.shorts, tone), thighArm});
    segs.push_back({knee, foot, 1.25f, Shade(shinArm ? armour->main : skin, tone), shinArm});
    segs.push_back(
        {foot, toe, 1.2f, Shade(bootArm ? armour->dark : Shade(look.shorts, 0.7f), tone), bootArm});
    // The +20 sorts legs ahead of (behind) the torso and arms in nearly every pose, so the torso
    // and skirt paint over the hips.
    const float depth =
        (proj.Project(knee).z + proj.Project(foot).z) * 0.5f + 20.0f;  // legs under the torso
    // segs and proj are captured by value because the closure runs after this loop iteration has
    // ended.
    parts.push_back({depth, [segs, proj](Painter& p) { PaintLimb(p, segs, proj); }});
  }

  // Torso: a tapered box from the hips to the shoulders.
  {
    std::vector<Vec3> corners;
    for (int top = 0; top <= 1; ++top)
      for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2) {
          // The bottom ring is narrower and shallower than the shoulders; the eight projected
          // corners go through Hull to give the torso's silhouette.
          const float w = (top ? 3.7f : 2.9f) * kScale, dz = (top ? 2.9f : 2.5f) * kScale;
          const Vec3 base = top ? neck - torso.u * 0.6f : pelvis - torso.u * 0.3f;
          corners.push_back(proj.Project(base + torso.r * (sx * w) + torso.f * (sz * dz)));
        }
    const std::vector<Vec3> hull = Hull(corners);
    const bool chest = has(&Armour::chest);
    const Rgba body = chest ? armour->main : skin;
    const Rgba shortsC = look.shorts;
    const Vec3 beltL = proj.Project(pelvis + torso.u * 0.9f - torso.r * 2.8f - torso.f * 1.7f);
    const Vec3 beltR = proj.Project(pelvis + torso.u * 0.9f + torso.r * 2.8f - torso.f * 1.7f);
    const Vec3 beltLb = proj.Project(pelvis + torso.u * 0.9f - torso.r * 2.8f + torso.f * 1.7f);
    const Vec3 beltRb = proj.Project(pelvis + torso.u * 0.9f + torso.r * 2.8f + torso.f * 1.7f);
    // The world z of the torso's forward axis: below -0.3 the chest faces the viewer, above 0.3
    // the back does, and a side view sets neither flag.
    const bool frontVisible = proj.ToWorld(torso.f).z < -0.3f;
    const bool backVisible = proj.ToWorld(torso.f).z > 0.3f;
    // The side of the torso facing the viewer (front unless the back is turned to the viewer).
    const float near = backVisible ? -1.0f : 1.0f;
    const Vec3 frontTop = proj.Project(neck - torso.u * 0.8f + torso.f * (near * 2.2f * kScale));
    const Vec3 frontBottom =
        proj.Project(pelvis + torso.u * 1.5f + torso.f * (near * 2.0f * kScale));
    const Rgba accent = armed ? armour->accent : Rgba{};
    // A tabard only goes with chest armour and helmet kind 1; a robe stripe only goes with a skirt
    // longer than 4.
    const bool tabard = armed && chest && armour->helmet == 1;
    const bool robe = armed && armour->skirt > 4;
    const bool strap = armed && armour->strap && (frontVisible || backVisible);
    const Vec3 strapA = proj.Project(neck - torso.u * 0.9f + torso.r * (2.6f * kScale) +
                                     torso.f * (near * 2.3f * kScale));
    const Vec3 strapB = proj.Project(pelvis + torso.u * 1.2f - torso.r * (2.4f * kScale) +
                                     torso.f * (near * 2.1f * kScale));
    // Skirt or robe below the waist, drawn with the torso (over the legs).
    std::vector<Vec3> skirt;
    if (armed && armour->skirt > 0) {
      const float len = armour->skirt;
      for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2) {
          skirt.push_back(proj.Project(pelvis + torso.u * 1.0f + torso.r * (sx * 2.9f) +
                                       torso.f * (sz * 1.8f)));
          // The lower ring is dropped straight down by len in body space and flared with length.
          // Example: skirt 4 gives a hem half-width of 4.0 and half-depth of 2.4, four units below
          // the pelvis.
          skirt.push_back(proj.Project(pelvis - Vec3{0, len, 0} +
                                       torso.r * (sx * (3.0f + len * 0.25f)) +
                                       torso.f * (sz * (1.8f + len * 0.15f))));
        }
      skirt = Hull(skirt);
    }
    std::vector<Vec3> loin;
    if (armed && armour->loincloth) {
      for (int sx = -1; sx <= 1; sx += 2) {
        loin.push_back(proj.Project(pelvis + torso.u * 0.6f + torso.r * (sx * 1.6f) +
                                    torso.f * (near * 2.2f)));
        loin.push_back(proj.Project(pelvis - Vec3{0, 3.2f, 0} + torso.r * (sx * 1.1f) +
                                    torso.f * (near * 2.5f)));
      }
      loin = Hull(loin);
    }
    // The torso sorts by a point 3.5 up its axis, near its middle.
    const float depth = proj.Project(pelvis + torso.u * 3.5f).z;
    parts.push_back({depth, [=](Painter& p) {
                       // Both outlines are laid before either fill, so neither outline ring cuts
                       // across the other's fill. armour->main is read only when a skirt exists,
                       // which needs armour.
                       if (!skirt.empty()) p.PolygonOutline(skirt, kOutline, true);
                       p.PolygonOutline(hull, kOutline, chest);
                       if (!skirt.empty()) p.ShadedPolygon(skirt, Shade(armour->main, 0.88f), true);
                       p.ShadedPolygon(hull, body, chest);
                       // Shorts under the belt when the chest is bare.
                       if (!chest) {
                         // The belt quad plus every hull corner below the belt, hulled, covers the
                         // torso area under the belt in the shorts colour.
                         std::vector<Vec3> lower{beltL, beltR, beltRb, beltLb};
                         for (const Vec3& c : hull)
                           if (c.y > std::max(beltL.y, beltR.y)) lower.push_back(c);
                         p.Polygon(Hull(lower), shortsC, false);
                       }
                       const Rgba beltColour = armed ? armour->dark : Shade(look.shorts, 0.6f);
                       // The belt counts as armour only when chest armour or a skirt is present,
                       // so only then does overlayOnly keep it.
                       const bool beltArmour = armed && (chest || !skirt.empty());
                       p.Capsule(beltL.x, beltL.y + 0.5f, beltR.x, beltR.y + 0.5f, 0.5f, beltColour,
                                 beltArmour);
                       if (tabard && frontVisible)
                         p.Capsule(frontTop.x, frontTop.y, frontBottom.x, frontBottom.y, 0.8f,
                                   accent, true);
                       if (tabard && backVisible) {
                         // With the back turned, the tabard shows as a 4-pixel vertical bar
                         // centred one row above the middle of the front line.
                         const Vec3 c = {(frontTop.x + frontBottom.x) / 2,
                                         (frontTop.y + frontBottom.y) / 2 - 1, 0};
                         p.Capsule(c.x, c.y - 2, c.x, c.y + 2, 0.8f, accent, true);
                       }
                       if (strap)
                         p.Capsule(strapA.x, strapA.y, strapB.x, strapB.y, 0.6f, accent, true);
                       if (robe && frontVisible)
                         p.Capsule(frontTop.x, frontTop.y, frontBottom.x, frontBottom.y + 3, 0.5f,
                                   accent, true);
                       if (!loin.empty()) {
                         p.PolygonOutline(loin, kOutline, true);
                         p.Polygon(loin, armour->main, true);
                       }
                     }});
  }

  // Arms.
  HandResult hands[2];
  for (int side = -1; side <= 1; side += 2) {
    const ArmPose& ap = side > 0 ? pose.right : pose.left;
    const Vec3 shoulder = neck - torso.u * 1.1f + torso.r * (side * 3.6f * kScale) - torso.f * 0.3f;
    // The forearm keeps the upper arm's sideways angle and adds the elbow bend to the pitch.
    const Vec3 upper = ArmDirection(torso, ap.pitch, ap.out, static_cast<float>(side));
    const Vec3 elbow = shoulder + upper * kUpperArm;
    const Vec3 fore = ArmDirection(torso, ap.pitch + ap.elbow, ap.out, static_cast<float>(side));
    const Vec3 hand = elbow + fore * kForearm;
    Vec3 item = ap.item;
    // With no item vector given, the item continues the forearm, bent further by the wrist angle;
    // otherwise the vector is read in the torso's frame.
    if (Length(item) < 0.01f)
      item = ArmDirection(torso, ap.pitch + ap.elbow + ap.wrist, ap.out, static_cast<float>(side));
    else
      item = torso.Apply(item);
    item = Normalised(item);

    const Vec3 ph = proj.Project(hand);
    // The item tip is probed 4 units out, so its projected length over 4 tells how far it lies in
    // the picture plane.
    const Vec3 pt = proj.Project(hand + item * 4.0f);
    const float dx = pt.x - ph.x, dy = pt.y - ph.y;
    // Slot 0 holds the right hand and slot 1 the left, as copied into the result.
    HandResult& hr = hands[side > 0 ? 0 : 1];
    hr.x = ph.x;
    hr.y = ph.y;
    hr.length = std::clamp(Hypot(dx, dy) / 4.0f, 0.0f, 1.0f);
    // The angle runs clockwise from picture up, in degrees from 0 to 360. Example: a tip 4 pixels
    // to the right gives Atan2(4, 0) = 90; a tip straight down gives 180.
    hr.angle = std::fmod(Atan2(dx, -dy) * 180.0f / kPi + 360.0f, 360.0f);
    const float torsoDepth = proj.Project(pelvis + torso.u * 4).z;
    // The item counts as behind when a point 2.5 along it is more than 0.6 deeper than the middle
    // of the torso.
    hr.behind = proj.Project(hand + item * 2.5f).z > torsoDepth + 0.6f;
    // Positive when the chest is turned toward the viewer and negative when the back is.
    hr.facingCamera = -proj.ToWorld(torso.f).z;

    const bool far = side < 0 ? facing == kFacingRight : false;
    const float tone = far ? 0.78f : 1.0f;
    std::vector<Segment> segs;
    const bool sleeve = has(&Armour::sleeves), foreArm = has(&Armour::forearms),
               glove = has(&Armour::gloves);
    segs.push_back({shoulder, elbow, sleeve ? 1.35f : 1.1f,
                    Shade(sleeve ? armour->main : skin, tone), sleeve});
    segs.push_back(
        {elbow, hand, foreArm ? 1.25f : 1.0f, Shade(foreArm ? armour->main : skin, tone), foreArm});
    // Equal ends make a disc for the hand.
    segs.push_back({hand, hand, 1.3f, Shade(glove ? armour->dark : skinDark, tone), glove});
    if (sleeve)
      segs.push_back(
          {shoulder, shoulder + upper * 0.5f, 1.7f, Shade(armour->dark, tone), true});  // pauldron
    // Arms in front of the body unless clearly behind it.
    const float depth = std::min(proj.Project(elbow).z, proj.Project(hand).z) - 0.2f;
    parts.push_back({depth, [segs, proj](Painter& p) { PaintLimb(p, segs, proj); }});
  }

  // Head: a shaded sphere with hair, eyes and optional headgear, painted pixel by pixel.
  {
    const Vec3 c = proj.Project(head);
    const int helmet = armed ? armour->helmet : 0;
    const Frame facingFrame = proj.world;
    const Rgba hair = look.hair, eyes = look.eyes;
    const bool bald = look.bald;
    const Armour arm = armed ? *armour : Armour{};
    const bool closed = pose.eyesClosed;
    // Eye and visor points in the head's frame.
    std::vector<Vec3> eyePts;
    for (int side = -1; side <= 1; side += 2) {
      // Eye offsets scale to about 4.2 units. An eye is kept only when its offset points at least
      // 0.8 toward the viewer, so a face turned away shows no eyes.
      const Vec3 local = (torso.r * (side * 1.7f) + torso.u * 0.1f + torso.f * 3.4f) * kScale;
      const Vec3 w = proj.ToWorld(head + local) - proj.ToWorld(head);
      if (w.z < -0.8f) eyePts.push_back(proj.Project(head + local));
    }
    // A nose that sticks out of the face's outline when the head is seen from the side.
    const Vec3 noseLocal = (torso.u * -0.4f + torso.f * 4.9f) * kScale;
    // The nose shows only when the torso faces mostly sideways (depth part of forward under 0.7)
    // and the eyes are open.
    const bool showNose = std::fabs(proj.ToWorld(torso.f).z) < 0.7f && !pose.eyesClosed;
    const Vec3 nose = proj.Project(head + noseLocal);
    // Mouth below the eyes when the face is turned to the viewer; a knot of hair on top.
    const Vec3 mouthLocal = (torso.u * -2.0f + torso.f * 3.9f) * kScale;
    // The mouth needs its offset, about 4.8 long, to point more than 2.5 toward the viewer, which
    // is a stricter front view than the eyes need.
    const bool showMouth = (proj.ToWorld(head + mouthLocal) - proj.ToWorld(head)).z < -2.5f;
    const Vec3 mouth = proj.Project(head + mouthLocal);
    const Vec3 knot = proj.Project(head + (torso.u * 4.6f - torso.f * 1.2f) * kScale);
    // The head turns with the torso; these copies are captured by value along with the projector.
    const Frame headFrame = torso;
    const Projector pr = proj;
    parts.push_back(
        {c.z - 1.0f, [=](Painter& p) {
           const float r = kHeadRadius;
           // Helmet crest or hood tip above the head.
           if (helmet == 2) {
             const Vec3 tip = pr.Project(head + headFrame.u * 6.5f - headFrame.f * 1.5f);
             // Helmet kind 2 adds a cone from two points 1.5 rows above the head centre to a tip
             // high and behind.
             std::vector<Vec3> cone{{c.x - 3.2f, c.y - 1.5f, 0}, {c.x + 3.2f, c.y - 1.5f, 0}, tip};
             p.PolygonOutline(cone, kOutline, true);
             p.Polygon(cone, arm.main, true);
           }
           if (look.hairStyle == 1 && helmet == 0) {
             p.Capsule(knot.x, knot.y, knot.x, knot.y, 2.2f, kOutline, false);
             p.Capsule(knot.x, knot.y, knot.x, knot.y, 1.3f, look.hair, false);
           }
           // The one-pixel outline disc is flagged as armour when any helmet is worn, so
           // overlayOnly keeps the helmet's rim.
           p.Capsule(c.x, c.y, c.x, c.y, r + 1, kOutline, helmet != 0);
           for (int y = static_cast<int>(c.y - r - 1); y <= static_cast<int>(c.y + r + 1); ++y)
             for (int x = static_cast<int>(c.x - r - 1); x <= static_cast<int>(c.x + r + 1); ++x) {
               const float dx = (x + 0.5f - c.x) / r, dy = (y + 0.5f - c.y) / r;
               const float d2 = dx * dx + dy * dy;
               if (d2 > 1) continue;
               // Surface normal in world space (Z away from the viewer), then in the head's frame.
               const Vec3 n{dx, -dy, -std::sqrt(1 - d2)};
               // The head axes are carried into world space by the facing frame only; lx, ly and
               // lz are then the normal's right, up and forward parts.
               const Vec3 hr = facingFrame.Apply(headFrame.r), hu = facingFrame.Apply(headFrame.u),
                          hf = facingFrame.Apply(headFrame.f);
               const float lx = Dot(n, hr), ly = Dot(n, hu), lz = Dot(n, hf);
               // Light ranges from 0.78 to 1.10, brightest where the normal faces the upper left
               // and toward the viewer.
               const float light =
                   0.78f + 0.32f * std::max(0.0f, Dot(n, Normalised(Vec3{-0.5f, 0.7f, -0.5f})));
               // The hair covers a cap whose lower edge drops a little toward the forehead, plus
               // the back of the head. Style 2 is a smaller cap; style 0 adds a fringe across the
               // front top.
               bool hairZone = ly > 0.42f - 0.1f * lz || (lz < -0.25f && ly > -0.55f);
               if (look.hairStyle == 2)
                 hairZone = ly > 0.55f - 0.1f * lz || (lz < -0.45f && ly > -0.2f);
               if (look.hairStyle == 0 && lz > 0.3f && ly > 0.3f && std::fabs(lx) < 0.5f)
                 hairZone = true;  // fringe
               Rgba col = skin;
               bool isArmour = false;
               // Only the first matching branch applies. Helmet 1 covers the whole head apart from
               // a visor band and a crest. Helmet 2 leaves only a face opening. Helmet 3 covers
               // the top and back. Otherwise hair, or a darker scalp when bald.
               if (helmet == 1) {
                 col = arm.main;
                 isArmour = true;
                 if (lz > 0.45f && ly > -0.15f && ly < 0.25f)
                   col = Opaque(30, 28, 36);  // visor slit
                 else if (ly > 0.85f)
                   col = arm.accent;  // crest
               } else if (helmet == 2 && (hairZone || ly > 0.2f || lz < 0.35f)) {
                 col = arm.main;
                 isArmour = true;
               } else if (helmet == 3 && (ly > 0.3f || (lz < -0.3f && ly > -0.2f))) {
                 col = arm.strap ? arm.accent : arm.main;
                 isArmour = true;
               } else if (hairZone && !bald) {
                 col = hair;
               } else if (hairZone && bald) {
                 col = Shade(skin, 0.85f);
               }
               // Lighting is applied to whichever colour was chosen, and the armour flag keeps
               // helmet pixels in the overlay.
               p.Put(x, y, Shade(col, light), isArmour);
             }
           // Mouth and nose are single pixels at the floored projected point, hidden under the
           // closed helmet.
           if (showMouth && helmet != 1)
             p.Put(static_cast<int>(std::floor(mouth.x)), static_cast<int>(std::floor(mouth.y)),
                   Shade(skin, 0.72f), false);
           if (showNose && helmet != 1)
             p.Put(static_cast<int>(std::floor(nose.x)), static_cast<int>(std::floor(nose.y)),
                   Shade(skin, 0.9f), false);
           if (helmet != 1) {
             for (const Vec3& e : eyePts) {
               const int ex = static_cast<int>(std::floor(e.x)),
                         ey = static_cast<int>(std::floor(e.y));
               // Eyes under a hood stay visible; under a closed helm the slit covers them.
               if (closed)
                 p.Put(ex, ey, Shade(skin, 0.6f), false);
               else {
                 // An open eye is one pixel of eye colour with a darker skin pixel above it as a
                 // brow.
                 p.Put(ex, ey, eyes, false);
                 p.Put(ex, ey - 1, Shade(skin, 0.7f), false);
               }
             }
           }
         }});
  }

  // Descending depth paints far parts first. The stable sort keeps the push order (legs, torso,
  // arms, head) for equal depths.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Part& a, const Part& b) { return a.depth > b.depth; });
  Painter painter;
  for (const Part& part : parts) part.paint(painter);

  FigureResult result;
  result.right = hands[0];
  result.left = hands[1];
  result.frame = painter.canvas;
  // Every pixel whose last painter was not armour is cleared, including armour pixels later
  // covered by skin, so only visible armour remains.
  if (overlayOnly) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (!painter.armourMask[static_cast<size_t>(y) * 32 + x]) result.frame.Set(x, y, {});
  }
  (void)clothMain;
  return result;
}

namespace {

// The default Pose: standing straight, arms down, feet under the hips.
Pose Stand() { return Pose{}; }

// The forward foot stays on the ground while the back foot lifts 0.8. Each arm swings against its
// own leg: with s 1 the right foot steps forward and the right arm pitches back 24 degrees.
Pose Walk(bool second) {
  Pose p;
  const float s = second ? -1.0f : 1.0f;
  p.crouch = 0.6f;
  p.rightFoot = {0, s < 0 ? 0.8f : 0.0f, 2.8f * s};
  p.leftFoot = {0, s > 0 ? 0.8f : 0.0f, -2.8f * s};
  p.right.pitch = -24 * s;
  p.left.pitch = 24 * s;
  p.right.elbow = p.left.elbow = 30;
  return p;
}

// Step 0 is the stance; steps 1 and 2 shuffle the feet and keep the same arm poses.
Pose Guard(int step) {
  Pose p;
  p.crouch = 1;
  p.rightFoot = {0, 0, 1.5f};
  p.leftFoot = {0, 0, -1.5f};
  if (step == 1) {
    p.rightFoot = {0, 0.8f, 3};
    p.leftFoot = {0, 0, -2};
  } else if (step == 2) {
    p.rightFoot = {0, 0, -0.5f};
    p.leftFoot = {0, 0.8f, 2};
  }
  p.left = {72, 22, 60, 30, {}};
  p.left.item = {0, 1, 0.3f};
  p.right = {30, 20, 70, 60, {}};
  return p;
}

// A move of one hand; the pose is built for the right hand and mirrored for the left.
Pose Mirror(Pose p) {
  std::swap(p.right, p.left);
  p.right.item.x = -p.right.item.x;
  p.left.item.x = -p.left.item.x;
  std::swap(p.rightFoot, p.leftFoot);
  p.twist = -p.twist;
  return p;
}

// Overwrites both feet: the right steps forward by depth, and the left moves back by 0.6 of it,
// raised 0.3. Example: depth 3 puts the left foot at z -1.8 and raises crouch to at least 1.35.
Pose Lunge(Pose p, float depth) {
  p.rightFoot = {0, 0, depth};
  p.leftFoot = {0, 0.3f, -depth * 0.6f};
  p.crouch = std::max(p.crouch, depth * 0.45f);
  return p;
}

// The off hand during a swing holds its item at guard.
Pose WithOffGuard(Pose p) {
  p.left = {45, 25, 60, 30, {0, 1, 0.3f}};
  return p;
}

// The phases step the item from raised behind the head, through upright, to pointing down and
// forward, with the lunge deepening to 3 and easing back to 2. Values other than 0 to 2 give the
// last pose.
Pose Chop(int phase) {
  Pose p = WithOffGuard(Pose{});
  switch (phase) {
    case 0:
      p.right = {150, 15, 40, 40, {0, 0.55f, -0.85f}};
      p.twist = -15;
      p.lean = -5;
      p = Lunge(p, 1);
      break;
    case 1:
      p.right = {175, 10, 15, 20, {0, 0.95f, -0.3f}};
      p.lean = -8;
      p = Lunge(p, 1.5f);
      break;
    case 2:
      p.right = {95, 5, 0, 30, {0, -0.55f, 0.85f}};
      p.lean = 15;
      p.twist = 15;
      p = Lunge(p, 3);
      break;
    default:
      p.right = {40, 10, 20, 40, {0, -0.3f, 0.95f}};
      p.lean = 8;
      p = Lunge(p, 2);
      break;
  }
  return p;
}

// The twist goes from -35 and -45 through 0 to 40 while the item direction sweeps across, so the
// torso turns with the blade. Values other than 0 to 2 give the last pose.
Pose Slash(int phase) {
  Pose p = WithOffGuard(Pose{});
  switch (phase) {
    case 0:
      p.right = {80, 80, 30, 0, {0.6f, 0.2f, -0.8f}};
      p.twist = -35;
      p = Lunge(p, 1);
      break;
    case 1:
      p.right = {85, 80, 40, 0, {0.3f, 0.3f, -0.9f}};
      p.twist = -45;
      p = Lunge(p, 1);
      break;
    case 2:
      p.right = {90, 30, 10, 0, {0.5f, 0.0f, 0.85f}};
      p.twist = 0;
      p = Lunge(p, 2.5f);
      break;  // mid sweep
    default:
      p.right = {90, -35, 15, 0, {-0.8f, -0.1f, 0.6f}};
      p.twist = 40;
      p.lean = 8;
      p = Lunge(p, 3);
      break;
  }
  return p;
}

// Starts low (crouch 2, leaning forward) with the item pointing down and back, and ends with it
// raised overhead while leaning back.
Pose Rising(int phase) {
  Pose p = WithOffGuard(Pose{});
  switch (phase) {
    case 0:
      p.right = {-35, 20, 10, 0, {0.2f, -0.6f, -0.8f}};
      p.crouch = 2;
      p.lean = 15;
      p = Lunge(p, 1);
      break;
    case 1:
      p.right = {40, 15, 10, 0, {0.1f, -0.3f, 0.95f}};
      p.lean = 10;
      p = Lunge(p, 2);
      break;
    default:
      p.right = {150, 15, 10, 0, {0.1f, 0.95f, 0.3f}};
      p.lean = -10;
      p = Lunge(p, 2.5f);
      break;
  }
  return p;
}

// Phase 0 draws the arm back with the torso twisted away; any other phase extends it straight
// forward on a deep lunge of 4.
Pose Thrust(int phase) {
  Pose p = WithOffGuard(Pose{});
  if (phase == 0) {
    p.right = {40, 25, 110, 0, {0, 0.1f, 1}};
    p.twist = -25;
    p.lean = -3;
    p = Lunge(p, 1);
  } else {
    p.right = {88, 0, 0, 0, {0, 0, 1}};
    p.twist = 25;
    p.lean = 12;
    p = Lunge(p, 4);
  }
  return p;
}

// Each phase turns the curled body a further 90 degrees about its middle, lifted to height 10, so
// phases 0 to 3 make one full turn. The eyes are shut only on phase 2.
Pose Roll(int phase) {
  Pose p;
  p.crouch = 5.0f;
  p.lean = 70;
  p.rightFoot = {0, 3.0f, 3.5f};
  p.leftFoot = {0, 3.0f, 3.0f};
  p.right = {30, 10, 120, 60, {}};
  p.left = {30, 10, 120, 60, {}};
  p.curled = true;
  p.tumble = 90.0f * phase;
  p.tumbleY = 10.0f;
  p.eyesClosed = phase == 2;
  return p;
}

// Strength 0 leans back slightly, 1 throws the arms up and shuts the eyes, and any other value
// adds a raised right foot and a -25 degree picture spin.
Pose Recoil(int strength) {
  Pose p;
  p.crouch = 0.8f;
  p.rightFoot = {0.5f, 0, -1};
  p.leftFoot = {0.5f, 0, 1};
  switch (strength) {
    case 0:
      p.lean = -12;
      p.right = {-20, 30, 40, 60, {}};
      p.left = {-20, 30, 40, 60, {}};
      break;
    case 1:
      p.lean = -22;
      p.right = {140, 40, 30, 40, {}};
      p.left = {140, 40, 30, 40, {}};
      p.eyesClosed = true;
      break;
    default:
      p.lean = -25;
      p.right = {150, 50, 20, 40, {}};
      p.left = {150, 50, 20, 40, {}};
      p.rightFoot = {0, 2, 2};
      p.spin = -25;
      p.eyesClosed = true;
      break;
  }
  return p;
}

// The spin turns the body about the feet, and the shifts pull it back into the frame. Example:
// with spin -90, a point 20 rows above the feet goes to x -4 on the ground row, and shiftX 13 with
// shiftY -3 moves it to (9, 27).
Pose Dead(int phase) {
  Pose p;
  p.eyesClosed = true;
  p.right = {phase ? 150.0f : 110.0f, 30, 20, 40, {}};
  p.left = {phase ? 160.0f : 120.0f, 40, 20, 40, {}};
  if (phase == 0) {
    p.crouch = 2;
    p.rightFoot = {0, 0, 2};
    p.leftFoot = {0, 1, 1};
    p.spin = -55;
    p.shiftX = 8;
    p.shiftY = -1;
  } else {
    p.rightFoot = {0, 0, 0.5f};
    p.leftFoot = {0, 0, -0.5f};
    p.spin = -90;
    p.shiftX = 13;
    p.shiftY = -3;
  }
  return p;
}

}  // namespace

// k splits into a group of 64 and a frame number n; groups 0 to 2 cast straight to a Facing. k 48
// and 49 are frames 0 and 1 facing right with the flag false, and 176 and 177 are the same with
// the flag true. Group 3 reuses facing right with the flag true. Example: k 200 gives facing
// right, frame 8, flag true.
SheetCell SheetCellSource(int k) {
  const int group = k / 64, n = k % 64;
  // The standing frames 0 and 1 lowered by 16 from the right group (64) and the left one (192).
  if (k == 48 || k == 49) return {kFacingRight, k - 48, false};
  if (k == 176 || k == 177) return {kFacingRight, k - 176, true};
  if (group == 3) return {kFacingRight, n, true};
  return {static_cast<Facing>(group), n, false};
}

// The same frame set that PoseForFrame builds through Mirror: Chop at 24 to 27, Slash at 42 to 44
// and 58, Thrust at 46 and 47, Rising at 56, 57 and 59.
bool LeftHandMoveFrame(int n) {
  return (n >= 24 && n <= 27) || (n >= 42 && n <= 44) || n == 46 || n == 47 || (n >= 56 && n <= 59);
}

// Phases do not follow frame order: Slash uses frames 36, 37, 54 and 38 for phases 0 to 3, and
// Rising uses 53, 55 and 52. Any frame not listed falls back to standing.
Pose PoseForFrame(int n) {
  switch (n) {
    case 0:
    case 48:
      return Stand();
    case 1:
    case 49: {
      Pose p = Stand();
      p.eyesClosed = true;
      return p;
    }
    case 2:
      return Walk(false);
    case 3:
      return Walk(true);
    case 4:
      return Guard(0);
    case 5:
      return Guard(1);
    case 6:
      return Guard(2);
    case 7: {  // bow drawn; a punch pulling back
      Pose p = Guard(0);
      p.left = {88, 5, 0, 90, {0, 0, 1}};
      p.right = {85, -10, 140, 0, {0, 0, 1}};
      p.twist = -25;
      return p;
    }
    case 8: {  // punch landing; the bow's string let go
      // Lunge is applied to the guard stance before the arms are set, so only the feet and crouch
      // come from it.
      Pose p = Lunge(Guard(0), 3);
      p.right = {90, -5, 5, 0, {0, 0, 1}};
      p.left = {80, 10, 20, 90, {0, 0, 1}};
      p.twist = 25;
      p.lean = 10;
      return p;
    }
    case 16:
    case 17:
    case 18:
    case 19:
      return Roll(n - 16);
    case 20:
    case 21:
    case 22:
      return Chop(n - 20);
    case 23:
      return Chop(3);
    case 24:
    case 25:
    case 26:
      return Mirror(Chop(n - 24));
    case 27:
      return Mirror(Chop(3));
    case 32:
      return Recoil(0);
    case 33:
      return Recoil(1);
    case 51:
      return Recoil(2);
    case 34:
      return Dead(0);
    case 35:
      return Dead(1);
    case 36:
      return Slash(0);
    case 37:
      return Slash(1);
    case 38:
      return Slash(3);
    case 54:
      return Slash(2);
    case 42:
      return Mirror(Slash(0));
    case 43:
      return Mirror(Slash(1));
    case 44:
      return Mirror(Slash(3));
    case 58:
      return Mirror(Slash(2));
    case 53:
      return Rising(0);
    case 55:
      return Rising(1);
    case 52:
      return Rising(2);
    case 57:
      return Mirror(Rising(0));
    case 59:
      return Mirror(Rising(1));
    case 56:
      return Mirror(Rising(2));
    case 40:
      return Thrust(0);
    case 41:
      return Thrust(1);
    case 46:
      return Mirror(Thrust(0));
    case 47:
      return Mirror(Thrust(1));
    default:
      return Stand();
  }
}

}  // namespace assetmaker
