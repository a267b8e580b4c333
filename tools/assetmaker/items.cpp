#include "tools/assetmaker/items.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetmaker/figure.h"
#include "tools/assetmaker/noise.h"
#include "tools/assetmaker/dmath.h"

namespace assetmaker {

namespace {

constexpr float kStep = 11.25f;  // degrees between angle indices

const Rgba kSteel = Opaque(196, 202, 214), kSteelDark = Opaque(118, 126, 142),
           kSteelLight = Opaque(236, 240, 248);
const Rgba kWood = Opaque(128, 84, 44), kWoodDark = Opaque(84, 54, 30),
           kWoodLight = Opaque(168, 118, 70);
const Rgba kGold = Opaque(226, 184, 64), kGoldDark = Opaque(160, 120, 40),
           kLeather = Opaque(96, 60, 36);
const Rgba kItemOutline = Opaque(30, 24, 30);

// An item's look as a colour at (u, w): u along the item from the grip toward its tip, w across
// it (positive to the right of the tip direction). Alpha 0 is empty.
using Profile = std::function<Rgba(float u, float w, int variant)>;

float GripBack(ItemClass kind) {
  switch (kind) {
    case ItemClass::kMelee:
      return 4.5f;
    case ItemClass::kStaff:
      return 0.5f;
    default:
      return 0.0f;
  }
}

Rgba Blade(float u, float w, float from, float to, float half, float foreshorten) {
  const float len = from + (to - from) * foreshorten;
  if (u < from || u > len) return {};
  const float taper = u > len - 2.0f ? (len - u) / 2.0f : 1.0f;
  const float hw = half * std::max(0.25f, taper);
  if (std::fabs(w) > hw) return {};
  if (w < -hw + 0.8f) return kSteelLight;
  if (std::fabs(w) < 0.35f && u < len - 1.5f) return kSteelDark;  // fuller
  return kSteel;
}

Profile Sword(float handle, float guard, float length, float half) {
  return [=](float u, float w, int variant) -> Rgba {
    const float f = variant == 0 ? 1.0f : variant == 1 ? 0.6f : 0.3f;
    if (u >= -handle && u < 0 && std::fabs(w) <= 0.6f) return u < -handle + 1 ? kGold : kLeather;
    if (u >= 0 && u < 1.0f && std::fabs(w) <= guard)
      return std::fabs(w) > guard - 0.8f ? kGoldDark : kGold;
    return Blade(u, w, 1.0f, length, half, f);
  };
}

Profile Club(float head, float length, float radius, bool studs) {
  return [=](float u, float w, int variant) -> Rgba {
    const float f = variant == 0 ? 1.0f : variant == 1 ? 0.6f : 0.3f;
    const float len = length * f, hs = head * f;
    if (u < -2 || u > len) return {};
    const float r = u < hs ? 0.7f : 0.7f + (radius - 0.7f) * std::min(1.0f, (u - hs) / 2.0f);
    if (std::fabs(w) > r) return {};
    if (studs && u > hs + 1 && std::fmod(u, 2.0f) < 0.8f && std::fabs(std::fabs(w) - r) < 0.7f)
      return kSteelLight;
    if (w < -r + 0.8f) return kWoodLight;
    if (w > r - 0.7f) return kWoodDark;
    return kWood;
  };
}

Profile Axe() {
  return [](float u, float w, int variant) -> Rgba {
    const float f = variant == 0 ? 1.0f : variant == 1 ? 0.6f : 0.3f;
    const float len = 10.5f * f;
    // Head: a crescent on the right of the haft near its top.
    const float hu = 8.0f * f, du = u - hu;
    if (w > 0.3f && w < 4.5f && std::fabs(du) < 1.3f + w * 0.45f && f > 0.5f) {
      return w > 3.6f ? kSteelLight : kSteel;
    }
    if (w < -0.3f && w > -2.0f && std::fabs(du) < 0.9f && f > 0.5f)
      return kSteelDark;  // back spike
    if (u < -2.5f || u > len || std::fabs(w) > 0.6f) return {};
    return u > len - 1 ? kSteelDark : kWood;
  };
}

Profile Shield(bool steel) {
  return [=](float u, float w, int variant) -> Rgba {
    // u points up the shield, w across; the grip is the centre.
    const float half = variant == 1 ? 1.6f : 5.6f;
    if (steel) {
      // Kite: wide at the top, pointed at the bottom.
      const float top = 5.5f, bottom = -6.5f;
      if (u > top || u < bottom) return {};
      const float hw = u > 0 ? half : half * (u - bottom) / -bottom;
      if (std::fabs(w) > hw) return {};
      if (variant == 2) return std::fabs(u) < 0.8f ? kLeather : kSteelDark;
      const bool rim = std::fabs(w) > hw - 1.0f || u > top - 1.0f;
      if (rim) return kGold;
      if (variant == 1) return kSteel;
      if (std::fabs(w) < 0.8f || std::fabs(u - 1.5f) < 0.8f) return Opaque(60, 90, 190);  // cross
      return w < 0 ? kSteelLight : kSteel;
    }
    // Round wooden shield with a boss.
    const float ru = u / 6.0f, rw = w / half;
    const float d = std::sqrt(ru * ru + rw * rw);
    if (d > 1) return {};
    if (variant == 2) return std::fabs(u) < 0.8f ? kLeather : kWoodDark;
    if (d > 0.8f) return kSteelDark;
    if (variant != 1 && d < 0.25f) return kSteelLight;
    const int plank = static_cast<int>(std::floor((w + 6) / 2.4f));
    return plank % 2 ? kWood : kWoodLight;
  };
}

Profile Staff() {
  return [](float u, float w, int variant) -> Rgba {
    // Shaft from -7 to 5, a gold ring with a sun stone at the head (u 5-8).
    const float glow = static_cast<float>(std::min(variant, 4));
    const float cu = u - 6.3f, d = std::sqrt(cu * cu + w * w);
    if (d < 0.9f)
      return glow > 0 ? Mix(Opaque(255, 120, 40), Opaque(255, 250, 200), glow / 4)
                      : Opaque(230, 80, 40);
    if (d >= 1.4f && d < 2.3f && u > 4.6f) return kGold;
    if (glow > 0 && d < 2.3f + glow * 0.9f && d >= 2.3f) {
      const int a = static_cast<int>(200 - (d - 2.3f) / (glow * 0.9f) * 150);
      return WithAlpha(255, 210, 90, std::max(40, a));
    }
    if (u < -7.5f || u > 4.6f || std::fabs(w) > 0.6f) return {};
    return w < 0 ? kWoodLight : kWood;
  };
}

Profile Bow() {
  return [](float u, float w, int variant) -> Rgba {
    const bool drawn = variant == 1 || variant == 3;
    if (variant >= 2) {
      // Seen from the front or back: a straight stave; drawn, an arrow head in the middle.
      if (drawn && std::fabs(u) < 1.2f && std::fabs(w) < 1.2f) return kSteelLight;
      if (std::fabs(w) > 7 || std::fabs(u) > 0.6f) return {};
      return std::fabs(w) < 1 ? kLeather : kWood;
    }
    // Side view: limbs along w curving back toward -u at the tips, the string behind.
    const float tipBack = drawn ? 3.2f : 2.2f;
    const float limbU = -tipBack * (w / 7) * (w / 7) + 1.0f;
    if (std::fabs(w) <= 7 && std::fabs(u - limbU) < 0.75f)
      return std::fabs(w) < 1.2f ? kLeather : kWood;
    const float stringU = drawn ? -tipBack + 1.0f - 3.0f * (1 - std::fabs(w) / 7) : -tipBack + 1.0f;
    if (std::fabs(w) <= 7 && std::fabs(u - stringU) < 0.5f) return Opaque(230, 226, 210);
    if (drawn && std::fabs(w) < 0.5f && u > stringU && u < 6.5f)
      return u > 5 ? kSteelLight : Opaque(200, 170, 120);
    return {};
  };
}

Profile ProfileFor(const std::string& file) {
  if (file == "dagger") return Sword(2, 1.6f, 6.0f, 1.0f);
  if (file == "shortsword") return Sword(2.5f, 2.0f, 8.5f, 1.1f);
  if (file == "longsword") return Sword(3, 2.4f, 10.5f, 1.1f);
  if (file == "Claymore") return Sword(3.5f, 3.0f, 11.5f, 1.5f);
  if (file == "club") return Club(3, 9, 1.5f, false);
  if (file == "greatclub") return Club(4, 11, 2.3f, true);
  if (file == "battleaxe") return Axe();
  if (file == "steelshield") return Shield(true);
  if (file == "WoodenShield") return Shield(false);
  if (file == "StaffOfRa") return Staff();
  return Bow();
}

ItemClass ClassOf(const std::string& file) {
  for (const ItemInfo& i : HandItems())
    if (i.file == file) return i.kind;
  return ItemClass::kMelee;
}

// Paints the item into a 16 by 16 canvas with its grip at (gx, gy), pointing at angle degrees.
Canvas PaintItem(const Profile& profile, float angle, int variant, float gx, float gy) {
  Canvas c(16, 16);
  const float a = Rad(angle);
  const float dx = Sin(a), dy = -Cos(a);  // toward the tip
  const float px = -dy, py = dx;          // to the tip's right
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float rx = x + 0.5f - gx, ry = y + 0.5f - gy;
      const float u = rx * dx + ry * dy, w = rx * px + ry * py;
      const Rgba col = profile(u, w, variant);
      if (col.a > 0) c.Set(x, y, col);
    }
  // Outline only the solid parts (glows stay soft).
  Canvas solid(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (c.Get(x, y).a == 255) solid.Set(x, y, c.Get(x, y));
  solid.Outline(kItemOutline);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (c.Get(x, y).a == 0 && solid.Get(x, y).a == 255) c.Set(x, y, kItemOutline);
  c.ClearTransparent();
  return c;
}

}  // namespace

const std::vector<ItemInfo>& HandItems() {
  static const std::vector<ItemInfo> items = {
      {"club", ItemClass::kMelee},          {"greatclub", ItemClass::kMelee},
      {"battleaxe", ItemClass::kMelee},     {"dagger", ItemClass::kMelee},
      {"shortsword", ItemClass::kMelee},    {"longsword", ItemClass::kMelee},
      {"Claymore", ItemClass::kMelee},      {"steelshield", ItemClass::kShield},
      {"WoodenShield", ItemClass::kShield}, {"StaffOfRa", ItemClass::kStaff},
      {"longbow", ItemClass::kBow},
  };
  return items;
}

void ItemGrip(ItemClass kind, int angleIndex, float& gx, float& gy) {
  const float a = Rad(angleIndex * kStep);
  const float back = GripBack(kind);
  gx = 8.0f - Sin(a) * back;
  gy = 8.0f + Cos(a) * back;
}

Canvas MakeItemSheet(const std::string& file) {
  const ItemClass kind = ClassOf(file);
  const Profile profile = ProfileFor(file);
  Canvas sheet(256, 256);
  for (int frame = 0; frame < 256; ++frame) {
    const int angleIndex = frame / 8, variant = frame % 8;
    float gx, gy;
    ItemGrip(kind, angleIndex, gx, gy);
    sheet.Paste(PaintItem(profile, angleIndex * kStep, variant, gx, gy), (frame % 16) * 16,
                (frame / 16) * 16);
  }
  return sheet;
}

Canvas MakeLootSheet() {
  Canvas sheet(512, 512);
  // Icon number, sheet, angle and where the grip goes so the item sits in the middle.
  struct Icon {
    int index;
    const char* file;
    float angle;
  };
  const Icon icons[] = {{0, "dagger", 45},    {2, "shortsword", 45},  {3, "longsword", 45},
                        {4, "Claymore", 45},  {5, "WoodenShield", 0}, {6, "steelshield", 0},
                        {7, "StaffOfRa", 45}, {8, "greatclub", 45},   {9, "longbow", 90},
                        {10, "battleaxe", 45}};
  for (const Icon& icon : icons) {
    const ItemClass kind = ClassOf(icon.file);
    float back = GripBack(kind);
    if (std::string(icon.file) == "dagger") back = 2.0f;
    if (std::string(icon.file) == "shortsword") back = 3.0f;
    if (kind == ItemClass::kStaff) back = 0.0f;
    if (kind == ItemClass::kBow) back = -1.5f;
    const float a = Rad(icon.angle);
    const float gx = 8.0f - Sin(a) * back, gy = 8.0f + Cos(a) * back;
    Canvas c = PaintItem(ProfileFor(icon.file), icon.angle, 0, gx, gy);
    sheet.Paste(c, (icon.index % 32) * 16, (icon.index / 32) * 16);
  }
  return sheet;
}

std::vector<uint8_t> MakeAttachmentTable(ItemClass kind) {
  std::vector<uint8_t> bytes;
  bytes.reserve(4096);
  auto put = [&bytes](int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  };
  const Look look{Opaque(200, 160, 120), Opaque(80, 50, 30), Opaque(20, 20, 30),
                  Opaque(60, 60, 60)};
  for (int k = 0; k < 256; ++k) {
    // A mirrored cell takes the records of the cell it mirrors: the game mirrors the item and its
    // x offset itself.
    const SheetCell cell = SheetCellSource(k);
    const Facing facing = cell.facing;
    const int n = cell.pose;
    const Pose pose = PoseForFrame(n);
    const FigureResult fig = PaintFigure(pose, facing, look, nullptr, false);
    bool useLeft = kind == ItemClass::kShield || kind == ItemClass::kBow;
    if (kind == ItemClass::kMelee && LeftHandMoveFrame(n)) useLeft = true;
    const HandResult& h = useLeft ? fig.left : fig.right;
    float angle = h.angle;
    int variant = 0;
    switch (kind) {
      case ItemClass::kMelee:
        variant = h.length > 0.75f ? 0 : h.length > 0.4f ? 1 : 2;
        break;
      case ItemClass::kStaff:
        // Carried upright, swung or pointed only in the thrust, cast and recovery frames.
        if (!(n == 41 || n == 47 || n == 23 || (n >= 20 && n <= 27) || n == 36 || n == 37 ||
              n == 38 || (n >= 52 && n <= 59) || (n >= 42 && n <= 44)))
          angle = 0;
        if (h.length < 0.4f) angle = 0;
        break;
      case ItemClass::kShield:
        angle = 0;
        variant = h.facingCamera > 0.5f ? 0 : h.facingCamera < -0.5f ? 2 : 1;
        break;
      case ItemClass::kBow:
        variant = std::fabs(h.facingCamera) > 0.5f ? 2 : 0;
        if (variant == 2)
          angle = 90;  // the stave stands upright: limbs along the picture's vertical
        break;
    }
    const int angleIndex = static_cast<int>(std::lround(angle / kStep)) % 32;
    float gx, gy;
    ItemGrip(kind, angleIndex, gx, gy);
    const float hx = h.x;
    // The item's frame is drawn with its bottom centre at the body's bottom centre plus the
    // offsets, so its top-left lands at (8 + x offset, 16 + y offset) in the body's frame.
    const int xOffset = static_cast<int>(std::lround(hx - gx - 8.0f));
    const int yOffset = static_cast<int>(std::lround(h.y - gy - 16.0f));
    put(xOffset);
    put(yOffset);
    put(angleIndex * 8 + variant);
    put(h.behind ? 1 : 0);
  }
  return bytes;
}

}  // namespace assetmaker
