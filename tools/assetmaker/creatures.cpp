/*
 * Turns body and armour sheet names into colour and shape parameters, then paints the full 512 by
 * 512 sheet through `PaintFigure`. Each of the 256 frames takes its facing, pose and mirroring
 * from `SheetCellSource`. Each facing and pose pair is painted once and reused, flipped where a
 * cell is mirrored. Body sheets pass no armour, while armour sheets paint the Western body wearing
 * it. Unrecognised names fall back to the Western look or the leather armour branch.
 */
#include "tools/assetmaker/creatures.h"

#include <map>
#include <utility>

#include "tools/assetmaker/figure.h"

namespace assetmaker {

namespace {

// Any name not matched below, Western included, takes the final return; of these looks, only Stone
// sets `bald`.
Look LookFor(const std::string& name) {
  if (name == "BaseHumanMaleEastern") {
    Look l{Opaque(242, 206, 162), Opaque(38, 32, 42), Opaque(30, 24, 22), Opaque(96, 60, 56)};
    l.hairStyle = 1;
    return l;
  }
  if (name == "BaseHumanMaleSouthern") {
    Look l{Opaque(150, 98, 64), Opaque(42, 30, 28), Opaque(28, 20, 20), Opaque(70, 90, 80)};
    l.hairStyle = 2;
    return l;
  }
  if (name == "BaseHumanMaleStone") {
    Look l{Opaque(134, 140, 128), Opaque(92, 96, 88), Opaque(240, 60, 30), Opaque(72, 64, 56)};
    l.bald = true;
    return l;
  }
  return {Opaque(238, 190, 150), Opaque(128, 76, 38), Opaque(36, 48, 96),
          Opaque(80, 76, 110)};  // Western
}

// Player colours for the numbered sets: 1 blue, 2 red, 3 green, 4 gold.
Rgba PlayerColour(int player) {
  // Any player number other than 2 to 4, including 0 and 1, gets blue.
  switch (player) {
    case 2:
      return Opaque(206, 52, 52);
    case 3:
      return Opaque(60, 168, 72);
    case 4:
      return Opaque(226, 192, 56);
    default:
      return Opaque(60, 96, 214);
  }
}

Armour ArmourFor(const std::string& name) {
  Armour a;
  // The player comes from the final character: a digit from 2 to 4 gives that number, and anything
  // else gives 1. For example, "MageRobe3" gives 3 and "KnightArmour" ends in 'r' and gives 1.
  const char last = name.empty() ? '1' : name.back();
  const int player = (last >= '2' && last <= '4') ? last - '0' : 1;
  if (name == "loincloth") {
    a.main = Opaque(156, 116, 72);
    a.dark = Opaque(104, 74, 44);
    a.accent = a.dark;
    a.loincloth = true;
    a.skirt = 2.0f;
    return a;
  }
  // `rfind` at position 0 is a prefix test. "RedKnightArmour" lacks the prefix and so is named
  // separately, and its accent is fixed rather than the player colour.
  if (name.rfind("KnightArmour", 0) == 0 || name == "RedKnightArmour") {
    const bool red = name == "RedKnightArmour";
    a.main = red ? Opaque(142, 58, 58) : Opaque(178, 184, 198);
    a.dark = red ? Opaque(84, 32, 36) : Opaque(104, 110, 126);
    a.accent = red ? Opaque(52, 46, 54) : PlayerColour(player);
    a.chest = a.sleeves = a.forearms = a.gloves = a.thighs = a.shins = a.boots = true;
    a.helmet = 1;
    a.skirt = 2.5f;
    return a;
  }
  if (name.rfind("MageRobe", 0) == 0 || name == "BlueMageRobe") {
    const Rgba robes[] = {Opaque(112, 58, 150), Opaque(150, 40, 62), Opaque(46, 112, 70),
                          Opaque(178, 136, 48)};
    // `player` is always from 1 to 4, so `player - 1` stays within the four robes.
    a.main = name == "BlueMageRobe" ? Opaque(44, 64, 156) : robes[player - 1];
    a.dark = Shade(a.main, 0.62f);
    a.accent = name == "BlueMageRobe" ? Opaque(210, 214, 226) : Opaque(232, 196, 80);
    a.chest = a.sleeves = a.forearms = a.thighs = a.boots = true;
    a.helmet = 2;
    a.skirt = 6.5f;
    return a;
  }
  // Leather armours.
  const bool grey = name == "GreyLeatherArmour";
  // Every name not matched above reaches this branch, including the BrownLeatherArmour names and
  // any unknown name.
  a.main = grey ? Opaque(124, 126, 120) : Opaque(172, 124, 74);
  a.dark = grey ? Opaque(62, 64, 60) : Opaque(78, 48, 28);
  a.accent = grey ? Opaque(170, 40, 40) : PlayerColour(player);
  a.chest = a.sleeves = a.gloves = a.boots = true;
  a.strap = true;
  a.helmet = 3;
  a.skirt = 2.0f;
  return a;
}

// Paints all 256 frames, each as SheetCellSource says; a pose seen from one facing is painted once.
Canvas PaintSheet(const Look& look, const Armour* armour) {
  // Sixteen 32-pixel cells per row, so frame k lands at x = (k % 16)·32, y = (k / 16)·32; frame
  // 37, for instance, lands at (160, 64).
  Canvas sheet(512, 512);
  std::map<std::pair<int, int>, Canvas> painted;
  for (int k = 0; k < 256; ++k) {
    const SheetCell cell = SheetCellSource(k);
    // `operator[]` inserts an empty canvas of width 0 for a new key, and that empty width marks
    // the figure as not yet painted.
    Canvas& figure = painted[{cell.facing, cell.pose}];
    if (figure.width() == 0)
      figure =
          PaintFigure(PoseForFrame(cell.pose), cell.facing, look, armour, armour != nullptr).frame;
    // Mirrored cells reuse the unmirrored figure flipped. `Paste` copies transparent pixels too,
    // which is harmless on the fresh sheet.
    sheet.Paste(cell.mirrored ? figure.MirroredX() : figure, (k % 16) * 32, (k / 16) * 32);
  }
  return sheet;
}

}  // namespace

const std::vector<std::string>& BodyNames() {
  // Function-local static, built on the first call, so the returned reference stays valid for the
  // rest of the program.
  static const std::vector<std::string> names = {"BaseHumanMaleWestern", "BaseHumanMaleEastern",
                                                 "BaseHumanMaleStone", "BaseHumanMaleSouthern"};
  return names;
}

const std::vector<std::string>& ArmourNames() {
  static const std::vector<std::string> names = {
      "loincloth",           "KnightArmour",       "KnightArmour2",       "KnightArmour3",
      "KnightArmour4",       "MageRobe",           "MageRobe2",           "MageRobe3",
      "MageRobe4",           "BrownLeatherArmour", "BrownLeatherArmour2", "BrownLeatherArmour3",
      "BrownLeatherArmour4", "RedKnightArmour",    "BlueMageRobe",        "GreyLeatherArmour"};
  return names;
}

// Passing a null armour also passes false as the last argument to `PaintFigure`.
Canvas MakeBodySheet(const std::string& name) { return PaintSheet(LookFor(name), nullptr); }

Canvas MakeArmourSheet(const std::string& name) {
  const Armour armour = ArmourFor(name);
  // The overlay is cut from the armoured figure of the Western body; every body shares the
  // skeleton, so it fits them all.
  return PaintSheet(LookFor("BaseHumanMaleWestern"), &armour);
}

}  // namespace assetmaker
